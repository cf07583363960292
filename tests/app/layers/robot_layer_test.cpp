/*
 * Tests the robot layer within a workspace: one model for each view, its approach to the reported
 * pose, its shape and colour, and the warning icon painted while the base reports errors. The
 * tests change the robot data in place, run frames or paint, then read back models, poses or
 * pixels. A change in the data shows only after such a pass: frames move the model, and painting
 * decides whether the icon is shown and where. The click test relies on this, since a click is
 * compared with the icon as last painted.
 */
#include "layers/robot_layer.h"

#include "host_api/layers/layer2d_font.h"
#include "host_api/layers/layer2d_painter.h"
#include "layers/layer_manager_service.h"
#include "scene/objects/robot3d_object.h"
#include "support/app/null_view.h"
#include "support/app/screenshot.h"
#include "support/app/workspace_host.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::IsEmpty;
using vemo::kairon::pilot_deck::test::screenshotPath;
using robot_platforms::kairon::gui::obj::Robot3DObject;
using FrontEnd = ILayer::FrontEnd;

features::system_resource::BaseError baseError()
{
    features::system_resource::BaseError error;
    error.message = "bumper stuck";
    return error;
}

// A workspace over the fake map view (100 pixels per metre, no flip) with the
// layer manager, the robot layer and two views on the null device.
class RobotLayerTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the layer is created from the context before the
    // layer manager has been added to it.
    RobotLayerTest()
    {
        host_.context->addService(layers_);
        layers_->addLayer(layer_);
    }
    FakeRobotData& data() { return host_.robots->robotData(); }
    // Gives null both when the view holds no objects and when its first object isn't a robot
    // model.
    boost::shared_ptr<Robot3DObject> modelOf(FrontEnd* frontEnd)
    {
        const auto objects = layer_->objects(frontEnd);
        return objects.empty() ? nullptr : boost::dynamic_pointer_cast<Robot3DObject>(objects.front());
    }
    // Calls the layer directly and not through the manager, which would attach a layer on its
    // first update. The view must have been attached before.
    void frames(FrontEnd* frontEnd, int count)
    {
        for (int i = 0; i < count; ++i) layer_->update(&data(), frontEnd);
    }
    // Paints the layer's overlay on a transparent image; true when the icon was drawn.
    bool paintsIcon()
    {
        // Starts fully transparent, so a pixel with any alpha must have been painted by the layer.
        QImage overlay(800, 600, QImage::Format_ARGB32);
        overlay.fill(Qt::transparent);
        QPainter painter(&overlay);
        Layer2dPainter kit(&painter, overlay.rect());
        layer_->paintOverlay(&data(), &kit);
        painter.end();
        // Drawn there: some of the icon's square is painted (its middle may be a cut-out).
        const QRect icon = layer_->iconRect() & overlay.rect();
        // An icon that is cut off by the image's edge, or lies outside it, counts as not drawn.
        // The rectangle alone proves nothing, because it keeps its last place when nothing is
        // painted; hence the search for painted pixels below.
        if (icon.isEmpty() || icon != layer_->iconRect()) return false;
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x)
                if (qAlpha(overlay.pixel(x, y)) != 0) return true;
        return false;
    }

    // Declared first because the layer takes its context and the views take its robot data; both
    // are gone before the host is destroyed.
    WorkspaceHost host_;
    boost::shared_ptr<LayerManagerService> layers_ = LayerManagerService::create();
    boost::shared_ptr<RobotLayer> layer_ = RobotLayer::create(host_.context);
    NullView first_{&data()};
    NullView second_{&data()};
    FrontEnd* const a_ = first_.frontEnd();
    FrontEnd* const b_ = second_.frontEnd();
};

TEST_F(RobotLayerTest, attaching_makes_one_model_per_view_starting_at_the_reported_pose)
{
    data().pose = core::Pose{2, 3, 0, 0.5, 0, 0};
    layers_->attachRobot(&data(), a_);
    layers_->attachRobot(&data(), b_);
    const auto model = modelOf(a_);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model, modelOf(b_));
    EXPECT_EQ(layer_->objects(a_).size(), 1u);
    // The model starts where the robot is, with no glide from the origin. The height is still the
    // reported 0; the raise by 0.1 comes with the frames.
    EXPECT_EQ(layer_->robotPoses(a_), std::vector<core::Pose>{data().pose});
    EXPECT_EQ(layer_->id(), "kairon.pilot_deck.layer.robot");
    EXPECT_EQ(layer_->name(), "Robot");
    // The model keeps its defaults until the robot configuration arrives.
    EXPECT_EQ(model->size(), 1.0f);
    EXPECT_EQ(model->discColor(), 0x660000FFu);
}

TEST_F(RobotLayerTest, a_view_without_robot_data_gets_no_model)
{
    // Null robot data goes through all three passes, and the paint pass gets no painter either.
    // The layer has to stop before it uses them.
    layers_->attachRobot(nullptr, a_);
    layers_->updateLayers(nullptr, a_);
    layers_->paintLayerOverlays(nullptr, nullptr);
    EXPECT_THAT(layer_->objects(a_), IsEmpty());
    EXPECT_FALSE(layer_->warningShown());
}

TEST_F(RobotLayerTest, each_views_model_approaches_the_raised_pose_on_its_own_frames)
{
    layers_->attachRobot(&data(), a_);
    layers_->attachRobot(&data(), b_);
    data().pose = core::Pose{4, -2, 0, 1, 0, 0};
    // One frame covers half of the way from the origin: (4, -2) gives (2, -1) and an angle of 1
    // gives 0.5. The target is raised by 0.1, so the height reads 0.05.
    const core::Pose halfway{2, -1, 0.05, 0.5, 0, 0};
    frames(a_, 1);
    EXPECT_EQ(layer_->robotPoses(a_), std::vector<core::Pose>{halfway});
    EXPECT_EQ(layer_->robotPoses(b_), std::vector<core::Pose>{core::Pose{}});
    // By halving alone, 31 frames would leave about 2e-9 of the 4 metres; by then the model must
    // count as arrived.
    frames(a_, 30);
    const core::Pose arrived{4, -2, 0.1, 1, 0, 0};
    EXPECT_EQ(layer_->robotPoses(a_), std::vector<core::Pose>{arrived});
    EXPECT_EQ(modelOf(a_)->pose().x, 4.0);
    EXPECT_NEAR(modelOf(a_)->pose().z, 0.1, 1e-6);
    // The frames run for the first view haven't moved this model, so it makes its first step from
    // the origin.
    frames(b_, 1);
    EXPECT_EQ(layer_->robotPoses(b_), std::vector<core::Pose>{halfway});
}

TEST_F(RobotLayerTest, dropping_a_views_models_forgets_their_poses_and_releases_them)
{
    layers_->attachRobot(&data(), a_);
    layers_->attachRobot(&data(), b_);
    // modelOf() returns a temporary share that is gone after this statement. The weak pointer
    // therefore expires as soon as the layer and the view let go of the model.
    boost::weak_ptr<Robot3DObject> dropped = modelOf(a_);
    boost::weak_ptr<Robot3DObject> kept = modelOf(b_);
    layers_->detachRobot(a_);
    EXPECT_TRUE(dropped.expired());
    EXPECT_THAT(layer_->robotPoses(a_), IsEmpty());
    EXPECT_EQ(layer_->robotPoses(b_).size(), 1u);

    layer_->clearObjects();
    EXPECT_TRUE(kept.expired());
    EXPECT_THAT(layer_->robotPoses(b_), IsEmpty());
    // Without a model the icon has no place.
    data().baseHealth.errors = {baseError()};
    EXPECT_FALSE(paintsIcon());
}

TEST_F(RobotLayerTest, shape_and_colour_reach_every_model_present)
{
    layers_->attachRobot(&data(), a_);
    layers_->attachRobot(&data(), b_);
    layer_->setRobotShape(0.5f, RobotLayer::Extents{0.6f, 0.4f},
                          std::vector<RobotLayer::Extents>{{0.5f, 0.3f}, {0.8f, 0.4f}});
    layer_->setRobotColor(0x668A2BE2);
    for (FrontEnd* view : {a_, b_}) {
        const auto model = modelOf(view);
        EXPECT_EQ(model->size(), 0.5f);
        // The size is applied as an equal scale on all three axes of the node.
        EXPECT_EQ(model->sceneNode()->getScale(), irr::core::vector3df(0.5f, 0.5f, 0.5f));
        EXPECT_TRUE(model->footprint().show);
        EXPECT_EQ(model->footprint().length, 0.6f);
        EXPECT_EQ(model->footprint().width, 0.4f);
        EXPECT_TRUE(model->zones().show);
        EXPECT_EQ(model->zones().sizes.size(), 2u);
        EXPECT_EQ(model->discColor(), 0x668A2BE2u);
    }
    // As the data model's holder gives it.
    static_cast<IRobotShapeLayer&>(*layer_).setRobotGeometry(0, boost::none, boost::none);
    // A size of 0 falls back to 0.36, and an absent footprint or zone list hides what was shown
    // before.
    EXPECT_EQ(modelOf(a_)->size(), 0.36f);
    EXPECT_FALSE(modelOf(a_)->footprint().show);
    EXPECT_FALSE(modelOf(a_)->zones().show);
}

TEST_F(RobotLayerTest, the_icon_sits_centred_above_the_robot_by_the_zoom)
{
    data().pose = core::Pose{2, 3, 0, 0, 0, 0};
    layers_->attachRobot(&data(), a_);
    data().baseHealth.errors = {baseError()};
    // The left edge is 200 less half the icon's width, 184 at both zooms. The top is 300 - 32 - 20
    // = 248 at zoom 1 and 300 - 32 - 50 = 218 at 2.5: the gap grows with the zoom while the icon
    // keeps its size.
    struct Case {
        float zoom;
        QRect icon;
    };
    // The fake view puts (2, 3) at pixel (200, 300): 32 pixels plus 20 × zoom above it.
    for (const Case& c : {Case{1.0f, QRect(184, 248, 32, 32)}, Case{2.5f, QRect(184, 218, 32, 32)}}) {
        host_.view.setZoomFactor(c.zoom);
        // Painting places the icon, so it has to come before the rectangle and the flag are read.
        EXPECT_TRUE(paintsIcon()) << c.zoom;
        EXPECT_TRUE(layer_->warningShown());
        EXPECT_EQ(layer_->iconRect(), c.icon) << c.zoom;
    }
}

TEST_F(RobotLayerTest, the_icon_is_drawn_only_while_the_base_reports_errors_and_can_be_placed)
{
    data().pose = core::Pose{2, 3, 0, 0, 0, 0};
    EXPECT_FALSE(paintsIcon());  // nothing to draw before the layer is attached
    layers_->attachRobot(&data(), a_);
    EXPECT_FALSE(paintsIcon());
    EXPECT_FALSE(layer_->warningShown());

    data().baseHealth.errors = {baseError()};
    EXPECT_TRUE(paintsIcon());
    const QRect placed = layer_->iconRect();

    // The robot projects nowhere: shown, but not drawn and not moved.
    host_.view.setDeadRegion(QRect(150, 250, 100, 100));
    // The dead region runs from 150 to 249 across and from 250 to 349 down, which takes in the
    // robot's pixel (200, 300).
    EXPECT_FALSE(paintsIcon());
    EXPECT_TRUE(layer_->warningShown());
    EXPECT_EQ(layer_->iconRect(), placed);

    // No workspace: the same.
    host_.view.setDeadRegion(QRect());
    // The dead region was lifted first, so the lost workspace is now the only reason the icon
    // can't be placed.
    host_.context->removeService(host_.workspace);
    EXPECT_FALSE(paintsIcon());
    EXPECT_TRUE(layer_->warningShown());
    EXPECT_EQ(layer_->iconRect(), placed);

    // With no errors the flag goes down as well; this is what tells "nothing to warn of" from "no
    // place to draw it".
    data().baseHealth.errors.clear();
    EXPECT_FALSE(paintsIcon());
    EXPECT_FALSE(layer_->warningShown());
}

// Retried or not answering, the robot's errors are its last ones: the icon
// goes with the model and a click there is no click on it.
TEST_F(RobotLayerTest, the_icon_goes_with_the_model_while_the_robot_is_retried_or_silent_and_comes_back)
{
    data().pose = core::Pose{2, 3, 0, 0, 0, 0};
    layers_->attachRobot(&data(), a_);
    data().baseHealth.errors = {baseError()};
    ASSERT_TRUE(paintsIcon());

    // The error list stays as it is, so what follows comes from the status alone.
    data().statusKnown = false;
    // The model's visibility changes in update(), so a frame has to pass before it is read.
    frames(a_, 1);
    EXPECT_FALSE(modelOf(a_)->isVisible());
    EXPECT_FALSE(paintsIcon());
    EXPECT_FALSE(layer_->warningShown());

    // It answers again, still with its error.
    data().statusKnown = true;
    frames(a_, 1);
    EXPECT_TRUE(modelOf(a_)->isVisible());
    EXPECT_TRUE(paintsIcon());
    EXPECT_TRUE(layer_->warningShown());
}

// The default workmode's hit test is half open: the icon's right and bottom
// edges are outside it.
TEST_F(RobotLayerTest, a_click_on_the_shown_icon_opens_the_health_form_instead_of_moving)
{
    // Connected first, as the clicks beside the icon are sent to the robot's controller as moves.
    host_.robots->connectRobot();
    data().pose = core::Pose{2, 3, 0, 0, 0, 0};
    layers_->attachRobot(&data(), a_);
    data().baseHealth.errors = {baseError()};
    // The icon must have been painted before the first click, or there would be no shown icon to
    // hit.
    ASSERT_TRUE(paintsIcon());
    const QRect icon = layer_->iconRect();
    const std::vector<std::string> moves{"moveToLocation"};

    struct Case {
        const char* label;
        QPoint at;
        int healthForms;
        size_t moves;
    };
    // Both numbers are running totals, not counts for one click, so the rows depend on their
    // order. The icon is 32 pixels wide and high: offsets 0 to 31 hit it, and 32 is already
    // outside.
    const Case cases[] = {
        {"top-left corner", icon.topLeft(), 1, 0},
        {"last pixel inside", QPoint(icon.x() + 31, icon.y() + 31), 2, 0},
        {"just right of it", QPoint(icon.x() + 32, icon.y() + 10), 2, 1},
        {"just below it", QPoint(icon.x() + 10, icon.y() + 32), 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(host_.click(Qt::LeftButton, c.at)) << c.label;
        EXPECT_EQ(host_.shell.healthForms(), c.healthForms) << c.label;
        EXPECT_EQ(host_.robots->controller()->journalOf(moves).size(), c.moves) << c.label;
    }

    // Without base errors the icon is not shown and the click moves the robot.
    data().baseHealth.errors.clear();
    // Called for its effect and not its result: this paint takes the icon down, and only then does
    // a click at its old place reach the map.
    paintsIcon();
    EXPECT_TRUE(host_.click(Qt::LeftButton, icon.topLeft()));
    EXPECT_EQ(host_.shell.healthForms(), 2);
    EXPECT_EQ(host_.robots->controller()->journalOf(moves).size(), 3u);
}

// The overlay as the map view paints it: layer labels and the robot's warning icon.
TEST_F(RobotLayerTest, overlay_screenshot_with_labels_and_the_warning_icon)
{
    data().pose = core::Pose{4, 3.2, 0, 0, 0, 0};
    layers_->attachRobot(&data(), a_);
    data().baseHealth.errors = {baseError()};
    QImage overlay(800, 600, QImage::Format_ARGB32);
    overlay.fill(QColor(48, 56, 64));
    QPainter painter(&overlay);
    painter.setPen(QColor(90, 100, 110));
    for (int x = 0; x < 800; x += 100) painter.drawLine(x, 0, x, 600);
    for (int y = 0; y < 600; y += 100) painter.drawLine(0, y, 800, y);
    painter.setBrush(QColor(60, 60, 255, 110));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(400, 320), 18, 18);
    painter.setBrush(Qt::NoBrush);
    // The labels and the layer's overlay go through the same painter, so they land in one image.
    Layer2dPainter kit(&painter, overlay.rect());
    const auto font = layers_->createLayer2dFont(L"DejaVu Sans", 10);
    kit.drawText({420, 330}, L"Robot 1 (4.00, 3.20)", font, 0xFFFFFFFF, 0xC0202020, 0xFFFFA000);
    kit.drawText({40, 40}, L"Dock A", font, 0xFFFFFF00, 0, 0);
    layers_->paintLayerOverlays(&data(), &kit);
    painter.end();

    // The robot at (4, 3.2) projects to pixel (400, 320). At zoom 1 the icon starts at 400 - 16 =
    // 384 and 320 - 32 - 20 = 268.
    EXPECT_EQ(layer_->iconRect(), QRect(384, 268, 32, 32));
    EXPECT_NE(overlay.pixel(400, 284), QColor(48, 56, 64).rgb());
    ASSERT_TRUE(overlay.save(screenshotPath("layer_overlay.png")));
}

// WCAG contrast of two opaque colours.
double contrast(QColor a, QColor b)
{
    // Colour channels are stored gamma-encoded, so each is made linear before it is weighted. The
    // weights add up to 1, which gives white a luminance of 1 and black 0.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. Results run
    // from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The robot stands on free cells, white or tinted by its laser sweep; a pale
// icon vanishes there, so most of the icon's pixels must read at 3:1.
TEST_F(RobotLayerTest, the_warning_icon_stands_out_on_the_maps_free_cells)
{
    data().pose = core::Pose{4, 3.2, 0, 0, 0, 0};
    layers_->attachRobot(&data(), a_);
    data().baseHealth.errors = {baseError()};
    for (const QColor& cell : {QColor(255, 255, 255), QColor(254, 222, 222)}) {
        QImage map(800, 600, QImage::Format_ARGB32);
        map.fill(cell);
        QPainter painter(&map);
        painter.setBrush(QColor(60, 60, 255, 110));
        painter.setPen(Qt::NoPen);
        // The disc begins at about y = 302 and the icon ends at 299, so the disc adds nothing to
        // the pixels counted below.
        painter.drawEllipse(QPoint(400, 320), 18, 18);
        Layer2dPainter kit(&painter, map.rect());
        layers_->paintLayerOverlays(&data(), &kit);
        painter.end();
        const QRect icon = layer_->iconRect();
        // An empty rectangle would leave both loops without a pixel to look at.
        ASSERT_FALSE(icon.isEmpty());
        int painted = 0, readable = 0;
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x) {
                const QColor pixel = map.pixelColor(x, y);
                // A pixel equal to the cell colour counts as not painted. Blended edge pixels do
                // count, though their contrast can be low, which is why not all pixels have to
                // pass.
                if (pixel == cell) continue;
                ++painted;
                if (contrast(pixel, cell) >= 3.0) ++readable;
            }
        // Of the icon's 1024 pixels more than 100 must be painted, so a few dark specks can't pass
        // by their share alone.
        EXPECT_GT(painted, 100) << cell.name().toStdString();
        // Asks for more than half without dividing: with 400 painted pixels, at least 201 must
        // reach 3:1.
        EXPECT_GT(readable * 2, painted) << cell.name().toStdString() << ": " << readable << " of " << painted;
        // Saved in the tinted round alone, since both rounds would write to the same file. The
        // margins around the icon take in the robot's disc below it.
        if (cell != Qt::white) {
            ASSERT_TRUE(map.copy(icon.adjusted(-60, -40, 60, 60))
                            .scaled(480, 400)
                            .save(screenshotPath("warning_icon_on_free_cells.png")));
        }
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
