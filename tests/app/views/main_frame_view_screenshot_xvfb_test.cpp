#include "views/nrvn_main_frm_map_view.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "scene/irr_visual_front_end_impl.h"

#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/office_floor.h"
#include "support/app/recording_layer.h"
#include "support/app/screenshot.h"
#include "scene/objects/robot3d_object.h"
#include "support/app/stand_in_objects.h"
#include "support/app/stub_main_window_shell.h"
#include "workspace/workspace_service.h"

#include <QPainter>
#include <QTest>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vemo::robot_platforms::kairon::gui {
namespace {

using ::vemo::kairon::pilot_deck::NrvnRobotClientDataModel;
using ::vemo::kairon::pilot_deck::IMainWindowShell;
using ::vemo::kairon::pilot_deck::LayerManagerService;
using ::vemo::kairon::pilot_deck::test::RecordingLayer;

constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;
using pilotdeck::test::OfficeFloor;

// Reads the finished frame before it is swapped.
class CapturingView : public NrvnMainFrmMapView {
public:
    using NrvnMainFrmMapView::NrvnMainFrmMapView;
    void onGuiDrawn() override { frame = pilotdeck::test::readBackBuffer(frameWidth, frameHeight); }
    QImage frame;
};

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Marks a failed check on a copy of the frame, saved beside the screenshot.
void markFailure(const QImage& frame, const QRect& where, const QString& name)
{
    QImage marked = frame;
    QPainter painter(&marked);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawRect(where.adjusted(-4, -4, 4, 4));
    marked.save(vemo::kairon::pilot_deck::test::screenshotPath(name));
}

int pixelsNear(const QImage& frame, const QRect& area, QRgb color, int tolerance)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(frame.pixel(x, y), color, tolerance);
    }
    return count;
}

// A shown view of the frame size over the fixture's model, with the layer
// manager registered while the test runs.
class MainFrameViewScreenshot : public ::testing::Test {
protected:
    MainFrameViewScreenshot() { context::getApplicationContext()->addService(layers); }
    ~MainFrameViewScreenshot() override
    {
        if (view)
            view->shutdown();
        context::getApplicationContext()->removeService(layers);
    }
    void show()
    {
        top.resize(frameWidth, frameHeight);
        view = new CapturingView(&top);
        view->setGeometry(0, 0, frameWidth, frameHeight);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        ASSERT_EQ(view->initialize(model.get()), 0);
    }

    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    QWidget top;
    CapturingView* view = nullptr;
};

TEST_F(MainFrameViewScreenshot, a_robot_with_its_scan_on_a_large_map)
{
    const auto mapLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.map");
    const auto laserLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.laser");
    const auto robotLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.robot");
    layers->addLayer(mapLayer);
    layers->addLayer(laserLayer);
    layers->addLayer(robotLayer);
    const core::Pose robot{1.2, 0.8, 0, 0.5235988, 0, 0};
    model->data().pose = robot;
    model->data().deviceInfo.kdkVersion = "3.1.0-rtm";

    show();
    if (HasFatalFailure())
        return;
    IrrVisualFrontEndImpl* frontEnd = view->frontEnd();

    const OfficeFloor floor;
    mapLayer->script(frontEnd, {boost::make_shared<pilotdeck::test::GroundTilesObject3D>(
        frontEnd, floor.grid, OfficeFloor::cells, OfficeFloor::cells, OfficeFloor::resolution, OfficeFloor::corner,
        OfficeFloor::corner, 1000)});
    const auto scan = boost::make_shared<pilotdeck::test::LaserFanObject3D>(
        frontEnd, floor.scanFrom(1.2f, 0.8f, 0.5235988f), 0x66FF2020);
    scan->setPose({robot.x, robot.y, 0.02, robot.yaw, 0, 0});
    laserLayer->script(frontEnd, {scan});
    const auto body = obj::Robot3DObject::create(frontEnd);
    body->setSize(0.5f);
    body->setFootprint({true, 0.6f, 0.4f});
    body->setZones({true, {{0.8f, 0.5f}, {0.4f, 0.5f}}});
    body->setPose({robot.x, robot.y, 0.01, robot.yaw, 0, 0});
    robotLayer->script(frontEnd, {body});

    view->centerOnRobot();
    for (int i = 0; i < 40; ++i)
        view->renderFrame();
    const QImage frame = view->frame;
    ASSERT_EQ(frame.size(), QSize(frameWidth, frameHeight));
    frame.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("main_frame_view.png")));

    // The logo's light bar, 5 pixels in from the top-right corner.
    const QPoint logoBar(frameWidth - 5 - 96 + 40, 5 + 14);
    EXPECT_TRUE(near(frame.pixel(logoBar), qRgb(230, 240, 255), 6)) << std::hex << frame.pixel(logoBar);
    if (!near(frame.pixel(logoBar), qRgb(230, 240, 255), 6))
        markFailure(frame, QRect(logoBar, QSize(1, 1)), QStringLiteral("main_frame_view_logo_failed.png"));
    const QRect hud(6, frameHeight - 32, 300, 30);
    const int hudPixels = pixelsNear(frame, hud, qRgb(0, 184, 255), 40);
    EXPECT_GT(hudPixels, 20);
    if (hudPixels <= 20)
        markFailure(frame, hud, QStringLiteral("main_frame_view_hud_failed.png"));
    // The robot's translucent blue disc and footprint in the middle of the
    // view, over the scan's red, which lies all around it.
    const QRect middle(frameWidth / 2 - 20, frameHeight / 2 - 20, 40, 40);
    int blue = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x)
            blue += qBlue(frame.pixel(x, y)) - qRed(frame.pixel(x, y)) > 40;
    }
    EXPECT_GT(blue, 100);
    if (blue <= 100)
        markFailure(frame, middle, QStringLiteral("main_frame_view_robot_failed.png"));
    EXPECT_GT(pixelsNear(frame, QRect(0, 0, frameWidth, frameHeight), qRgb(255, 120, 120), 60), 1000);

    // Far out the whole map shows, with the clear colour around it.
    view->zoomBy(-20);
    for (int i = 0; i < 40; ++i)
        view->renderFrame();
    const QImage far = view->frame;
    far.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("main_frame_view_far.png")));
    EXPECT_EQ(far.pixel(3, frameHeight / 2), 0xFF7F7F7Fu);
    EXPECT_EQ(far.pixel(frameWidth - 3, frameHeight - 3), 0xFF7F7F7Fu);

}

// The layers paint first (only once the main window is there), then the
// workspace's rubber band, then its path, widened with the view's zoom.
TEST_F(MainFrameViewScreenshot, the_overlay_paints_layer_overlays_then_workspace_rectangles_then_paths)
{
    using ::vemo::kairon::pilot_deck::OverlayPolyline;
    using ::vemo::kairon::pilot_deck::OverlayRect;
    using ::vemo::kairon::pilot_deck::WorkspaceService;
    using ::vemo::kairon::pilot_deck::test::StubMainWindowShell;

    const auto context = context::getApplicationContext();
    const auto layer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.map");
    layers->addLayer(layer);

    show();
    if (HasFatalFailure())
        return;

    const auto paints = [&] {
        return std::count(layer->journal().begin(), layer->journal().end(), "kairon.pilot_deck.layer.map paint");
    };
    const auto paintFrames = [&] {
        for (int i = 0; i < 3; ++i) {
            view->markOverlayDirty();
            view->renderFrame();
        }
        return view->frame;
    };

    // Without a workspace no layer is asked to paint.
    paintFrames();
    EXPECT_EQ(paints(), 0);

    StubMainWindowShell shell;
    IMainWindowShell* const shells[] = {nullptr, &shell};
    for (IMainWindowShell* windowShell : shells) {
        const auto workspace = WorkspaceService::create(view, windowShell, context);
        context->addService(workspace);
        // A band of 200 × 100 pixels with its bottom edge at y 300, a path crossing it.
        workspace->addOverlayRect(OverlayRect{0xFF000000, 1, 0xFFFF00FF, 100, 300, 200, 100});
        workspace->addOverlayPolyline(OverlayPolyline{0xFF00FF00, 2, {QPoint(80, 250), QPoint(400, 250)}});
        const auto paintsBefore = paints();
        const QImage frame = paintFrames();
        context->removeService(workspace);

        if (windowShell) {
            frame.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("main_frame_view_overlay_shapes.png")));
            EXPECT_EQ(paints(), paintsBefore + 3);
            ASSERT_FALSE(layer->robotData().empty());
            EXPECT_EQ(layer->robotData().back(), model.get());
        } else {
            EXPECT_EQ(paints(), paintsBefore);
        }
        // The fill covers the outline and one pixel more at the right; the path lies over it.
        for (const int x : {100, 200, 300})
            EXPECT_TRUE(near(frame.pixel(x, 220), qRgb(255, 0, 255), 8)) << x << " " << std::hex << frame.pixel(x, 220);
        EXPECT_FALSE(near(frame.pixel(302, 220), qRgb(255, 0, 255), 8)) << std::hex << frame.pixel(302, 220);
        EXPECT_TRUE(near(frame.pixel(200, 250), qRgb(0, 255, 0), 8)) << std::hex << frame.pixel(200, 250);
        EXPECT_TRUE(near(frame.pixel(90, 250), qRgb(0, 255, 0), 8)) << std::hex << frame.pixel(90, 250);
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
