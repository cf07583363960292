#include "views/nrvn_main_frm_map_view.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "scene/irr_visual_front_end_impl.h"

#include "support/app/fake_layer_manager.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/recording_layer.h"
#include "support/app/stand_in_objects.h"

#include <QPainter>
#include <QTest>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui {
namespace {

using ::vemo::kairon::pilot_deck::NrvnRobotClientDataModel;
using pilotdeck::test::RecordingLayer;

constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;
constexpr int cells = 4000;
constexpr float resolution = 0.05f;
constexpr float origin = -100;

// Reads the finished frame before it is swapped.
class CapturingView : public NrvnMainFrmMapView {
public:
    using NrvnMainFrmMapView::NrvnMainFrmMapView;
    void onGuiDrawn() override { frame = pilotdeck::test::readBackBuffer(frameWidth, frameHeight); }
    QImage frame;
};

// Rooms of 8 m with 1 m doors inside an explored square of 80 m; unknown outside.
std::vector<int8_t> officeFloor()
{
    std::vector<int8_t> grid(static_cast<size_t>(cells) * cells, 0);
    for (int r = 0; r < cells; ++r) {
        const float y = origin + r * resolution;
        for (int c = 0; c < cells; ++c) {
            const float x = origin + c * resolution;
            if (std::fabs(x) > 40 || std::fabs(y) > 40)
                continue;
            const float wx = std::fabs(std::remainder(x - 4, 8.0f));
            const float wy = std::fabs(std::remainder(y - 4, 8.0f));
            const bool wall = (wx < 0.1f && std::fabs(std::remainder(y, 8.0f)) > 0.5f) ||
                              (wy < 0.1f && std::fabs(std::remainder(x, 8.0f)) > 0.5f);
            grid[static_cast<size_t>(r) * cells + c] = wall ? -128 : 127;
        }
    }
    return grid;
}

// 1440 beams from the robot to the first wall cell, at most 12 m.
std::vector<float> scanFrom(const std::vector<int8_t>& grid, float x, float y, float yaw)
{
    std::vector<float> ranges(1440);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const float angle = yaw + 2 * 3.14159265f * static_cast<float>(i) / 1440;
        float range = 0.05f;
        for (; range < 12; range += 0.025f) {
            const int c = static_cast<int>((x + range * std::cos(angle) - origin) / resolution);
            const int r = static_cast<int>((y + range * std::sin(angle) - origin) / resolution);
            if (grid[static_cast<size_t>(r) * cells + c] < 0)
                break;
        }
        ranges[i] = range;
    }
    return ranges;
}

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
    marked.save(pilotdeck::test::screenshotPath(name));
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

TEST(MainFrameViewScreenshot, a_robot_with_its_scan_on_a_large_map)
{
    const auto layers = pilotdeck::test::FakeLayerManager::install();
    const auto mapLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.map");
    const auto laserLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.laser");
    const auto robotLayer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.robot");
    layers->addLayer(mapLayer);
    layers->addLayer(laserLayer);
    layers->addLayer(robotLayer);
    const auto model = NrvnRobotClientDataModel::create();
    const core::Pose robot{1.2, 0.8, 0, 0.5235988, 0, 0};
    model->data().pose = robot;
    model->data().deviceInfo.kdkVersion = "3.1.0-rtm";

    QWidget top;
    top.resize(frameWidth, frameHeight);
    auto* view = new CapturingView(&top);
    view->setGeometry(0, 0, frameWidth, frameHeight);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    ASSERT_EQ(view->initialize(model.get()), 0);
    IrrVisualFrontEndImpl* frontEnd = view->frontEnd();

    const std::vector<int8_t> grid = officeFloor();
    mapLayer->scripted = {boost::make_shared<pilotdeck::test::GroundTilesObject3D>(frontEnd, grid, cells, cells,
                                                                                  resolution, origin, origin, 1000)};
    const auto scan = boost::make_shared<pilotdeck::test::LaserFanObject3D>(
        frontEnd, scanFrom(grid, 1.2f, 0.8f, 0.5235988f), 0x66FF2020);
    scan->setPose({robot.x, robot.y, 0.02, robot.yaw, 0, 0});
    laserLayer->scripted = {scan};
    const auto body = pilotdeck::test::BoxObject3D::make(frontEnd, 0.5f, 0xFF2080FF);
    body->setPose({robot.x, robot.y, 0.25, robot.yaw, 0, 0});
    robotLayer->scripted = {body};

    view->centerOnRobot();
    for (int i = 0; i < 40; ++i)
        view->renderFrame();
    const QImage frame = view->frame;
    ASSERT_EQ(frame.size(), QSize(frameWidth, frameHeight));
    frame.save(pilotdeck::test::screenshotPath(QStringLiteral("main_frame_view.png")));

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
    // The robot's box in the middle of the view, the scan's red around it.
    EXPECT_GT(pixelsNear(frame, QRect(frameWidth / 2 - 10, frameHeight / 2 - 10, 20, 20), qRgb(32, 128, 255), 40), 100);
    EXPECT_GT(pixelsNear(frame, QRect(0, 0, frameWidth, frameHeight), qRgb(255, 120, 120), 60), 1000);

    // Far out the whole map shows, with the clear colour around it.
    view->zoomBy(-20);
    for (int i = 0; i < 40; ++i)
        view->renderFrame();
    const QImage far = view->frame;
    far.save(pilotdeck::test::screenshotPath(QStringLiteral("main_frame_view_far.png")));
    EXPECT_EQ(far.pixel(3, frameHeight / 2), 0xFF7F7F7Fu);
    EXPECT_EQ(far.pixel(frameWidth - 3, frameHeight - 3), 0xFF7F7F7Fu);

    view->shutdown();
    pilotdeck::test::FakeLayerManager::uninstall(layers);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
