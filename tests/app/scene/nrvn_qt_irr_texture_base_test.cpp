#include "scene/nrvn_qt_irr_texture_base.h"

#include "support/app/null_engine.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

class BlankOverlay : public NrvnQtIrrTextureBase {
public:
    using NrvnQtIrrTextureBase::NrvnQtIrrTextureBase;

protected:
    void paint(QImage&) override {}
};

// The null driver's textures report no size, as a driver that cannot make one.
TEST(NrvnQtIrrTextureBase, a_driver_without_fitting_textures_leaves_no_image)
{
    pilotdeck::test::NullEngine engine;
    BlankOverlay overlay(engine.device(), "Test.Null", irr::core::dimension2du(256, 256));
    irr::video::IVideoDriver* driver = engine.device()->getVideoDriver();
    const irr::u32 textures = driver->getTextureCount();  // the GUI's built-in font
    EXPECT_EQ(overlay.create(QSize(300, 200)), -1);
    EXPECT_EQ(overlay.imageSize(), QSize(-1, -1));
    EXPECT_TRUE(overlay.tiles().empty());
    EXPECT_EQ(driver->getTextureCount(), textures);
    overlay.resize(QSize(400, 200));
    overlay.invalidate();
    overlay.draw();
    EXPECT_EQ(overlay.imageSize(), QSize(-1, -1));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
