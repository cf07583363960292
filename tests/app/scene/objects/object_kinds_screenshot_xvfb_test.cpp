/*
 * Builds one scene holding a sample of each object kind, draws it through OpenGL on an X display,
 * and saves the frame as a picture. The objects come from gallery(), the map layer shows them, and
 * a hook that runs during drawing copies the back buffer into the fixture's frame. Three points
 * are then projected to pixels with pixelOf() and their colours compared, so the remaining kinds
 * are covered only by the saved picture. The projection uses the camera as it stands after the
 * last frame, so it has to follow the drawing.
 */
#include "app/scene/front_end_fixture.h"

#include "core/pi.h"
#include "scene/objects/arrow_list3d_object.h"
#include "scene/objects/axis3d_container.h"
#include "scene/objects/flag3d_object.h"
#include "scene/objects/flat_arrow3d_object.h"
#include "scene/objects/home_dock_list3d_object.h"
#include "scene/objects/marker_map3d_object.h"
#include "scene/objects/mile_stone_list3d_object.h"
#include "scene/objects/rect_area_map3d_object.h"
#include "scene/objects/robot3d_object.h"
#include "scene/objects/uwb_map3d_object.h"
#include "support/app/engine_window.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/screenshot.h"

#include <QPainter>

#include <irrlicht/ISceneCollisionManager.h>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using vemo::kairon::pilot_deck::test::screenshotPath;

using vemo::core::pi;

// The fixture's 800 × 600 view on OpenGL.
class GalleryWindow : public pilotdeck::test::EngineWindow {
public:
    // The size has to agree with the readback and the size check in the test, which both use 800
    // by 600.
    GalleryWindow() : EngineWindow(800, 600) {}
};

class ObjectKinds : public test::FrontEndTestOn<GalleryWindow> {
protected:
    // Where a robot-frame point shows in the last frame.
    QPoint pixelOf(double x, double y, double z = 0)
    {
        irr::scene::ISceneManager* scene = engine.device()->getSceneManager();
        // The engine has Y pointing up, so robot (x, y, z) is passed as (x, z, y). The robot point
        // (-3.75, 1.5, 0.02) becomes (-3.75, 0.02, 1.5).
        const irr::core::position2di p = scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
            irr::core::vector3df(static_cast<float>(x), static_cast<float>(z), static_cast<float>(y)));
        return {p.X, p.Y};
    }

    std::vector<boost::shared_ptr<Object3DBase>> gallery()
    {
        Object3DManager* m = &frontEnd;
        const auto robot = Robot3DObject::create(m);
        robot->setSize(1.0f);
        // At size 1 the footprint spans y from -0.2 to 0.2 around the robot, while the disc
        // reaches 0.5. That leaves a strip of bare disc at y = -0.4 for the colour check.
        robot->setFootprint({true, 0.6f, 0.4f});
        robot->setZones({true, {{0.9f, 0.5f}, {0.5f, 0.4f}}});
        robot->setPose({-0.5, 0, 0, 0, 0, 0});

        const auto restricted = RectAreaMap3DObject::create(m, {0.01f, 0x99FF4040, 0.05f, 0.03f, 0xFFB02020});
        restricted->setAreas({RectangleArea({-5, 1.5f}, {-2.5f, 1.5f}, 0.6f, ArtifactUsage::RestrictedArea)});
        // The zero border sizes ask for a fill without a fence, in contrast to the restricted area
        // above.
        const auto coverage = RectAreaMap3DObject::create(m, {0.01f, 0x6640C040, 0, 0, 0});
        coverage->setAreas({RectangleArea({2, -3}, {4, -1.5f}, 0.5f, ArtifactUsage::CoverageArea)});

        const auto docks = HomeDockList3DObject::create(m);
        docks->setHomeDocks({{{5, 1.5, 0, pi, 0, 0}, 0.8, "dock"}, {{5, -0.5, 0, pi / 2, 0, 0}, 0.6, "spare"}},
                            0xFF20A0A0);
        const auto arrows = ArrowList3DObject::create(m);
        arrows->setColor(irr::video::SColor(0xFFFFD000));
        arrows->setArrowScale(1.5f, 1.5f, 1.2f);
        arrows->setArrows({{-5, -1.5, 0, 0, 0, 0}, {-4, -1.5, 0, pi / 4, 0, 0}, {-3, -1.5, 0, pi / 2, 0, 0}});
        const auto axes = Axis3DContainer::create(m);
        axes->setPosition({-4, -3.5, 0});

        const auto circles = MarkerMap3DObject::create(m);
        circles->setMarkerStyle(MarkerMap3DObject::circleShape, 0.25f);
        circles->setMarkers({{7, {1.5, 2.5, 0, 0, 0, 0}, 1400}, {8, {2.5, 2.5, 0, 0, 0, 0}, -1}});
        const auto squares = MarkerMap3DObject::create(m);
        squares->setColor(0xFFE07000);
        squares->setMarkerStyle(MarkerMap3DObject::squareShape, 0.4f);
        squares->setMarkers({{9, {3.8, 2.5, 0, pi / 6, 0, 0}, 3}});

        const auto milestones = MileStoneList3DObject::create(m);
        milestones->setMilestones({{1.2, 0, 0}, {2.2, 0.4, 0}, {3.2, 0.4, 0}});

        const auto uwb = UwbMap3DObject::create(m);
        // The last id is the largest unsigned 32-bit value, so an id that passes through a signed
        // type would show up as -1.
        uwb->setUwbPoints({{11, -1.5, 2.8, 0.2f}, {12, -0.2, 2.8, 0.01f}, {4294967295u, -1, -2.8, 0.6f}});

        const auto flag = Flag3DObject::create(m, irr::video::SColor(0xFFFF2020));
        flag->setPosition({0.8, -2.5, 0});
        const auto flat = FlatArrow3DObject::create(m, irr::video::SColor(0xFF2060FF));
        flat->setPose({2, -0.8, 0.01, -pi / 4, 0, 0});
        // The vector carries shared ownership out of this function, since the local pointers end
        // here.
        return {restricted, coverage, docks, arrows, axes, circles, squares, milestones, uwb, flag, flat, robot};
    }

    QImage frame;
};

// Compares channel by channel with an inclusive tolerance and ignores alpha. The channels are
// ints, so a negative difference does not wrap before abs.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST_F(ObjectKinds, a_gallery_of_every_kind_from_the_default_camera)
{
    ASSERT_NE(engine.device(), nullptr) << "no X11 device on Xvfb";
    start();
    // A fatal assertion inside start() returns only from start(), so the test has to stop itself.
    if (HasFatalFailure())
        return;
    mapLayer->script(&frontEnd, gallery());
    // Each call overwrites the frame, so the picture from the last drawn frame is the one kept.
    hooks.whileGuiDrawn = [this] { frame = pilotdeck::test::readBackBuffer(800, 600); };
    frames(40);
    // A hook that never ran leaves a null image of size 0 by 0, which stops here before any pixel
    // is read.
    ASSERT_EQ(frame.size(), QSize(800, 600));
    frame.save(screenshotPath(QStringLiteral("object_kinds.png")));

    // Expected colours follow from alpha blending over grey 127. The restricted fill has alpha
    // 0x99, or 0.6, so red is 0.6 * 255 + 0.4 * 127 = 204, and green and blue are 0.6 * 64 + 0.4 *
    // 127 = 89.
    struct Spot {
        const char* what;
        QPoint pixel;
        QRgb colour;
    } const spots[] = {
        // 0x66 of blue over the grey clear colour, beside the footprint.
        {"robot disc", pixelOf(-0.5, -0.4, 0.01), qRgb(76, 76, 178)},
        {"restricted area fill", pixelOf(-3.75, 1.5, 0.02), qRgb(204, 89, 89)},
        {"clear colour", pixelOf(-5.5, -3.5), qRgb(127, 127, 127)},
    };
    // Painting on the copy detaches it from frame, so a circle drawn for one failed spot cannot
    // change the colour read for the next.
    QImage marked = frame;
    QPainter painter(&marked);
    painter.setPen(QPen(Qt::red, 2));
    bool failed = false;
    for (const Spot& spot : spots) {
        const QRgb seen = frame.pixel(spot.pixel);
        const bool ok = near(seen, spot.colour, 24);
        // A non-fatal check lets the loop go on, so one run reports and circles each wrong spot.
        EXPECT_TRUE(ok) << spot.what << " at " << spot.pixel.x() << "," << spot.pixel.y() << ": " << std::hex << seen;
        if (!ok) {
            painter.drawEllipse(spot.pixel, 8, 8);
            failed = true;
        }
    }
    painter.end();
    if (failed)
        marked.save(screenshotPath(QStringLiteral("object_kinds_failed.png")));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
