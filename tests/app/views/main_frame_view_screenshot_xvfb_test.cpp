/*
 * Renders the main map view in a real window and checks colours in the captured frames. The
 * fixture registers a layer manager and holds the model; show() creates the view on them,
 * recording layers hand it the objects to draw, and CapturingView keeps a copy of each frame. The
 * tests then count pixels near an expected colour in a given area and save the pictures, some with
 * the failed area marked. Objects can be made only after show(), which supplies the front end, and
 * the scripted ones must be let go before the view shuts down.
 */
#include "views/nrvn_main_frm_map_view.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/objects/impact_sensors3d_object.h"
#include "scene/objects/path3d_object.h"
#include "scene/objects/sparse_gird_map3d_object.h"
#include "scene/objects/trace3d_object.h"

#include "context/application_context.h"
#include "layers/impact_sensor_readings.h"
#include "layers/layer_manager_service.h"
#include "support/app/gl_back_buffer.h"
#include "support/app/office_scene.h"
#include "support/app/recording_layer.h"
#include "support/app/screenshot.h"
#include "support/app/stand_in_objects.h"
#include "support/app/stub_main_window_shell.h"
#include "support/window_exposed.h"
#include "workmodes/host_workmode_catalogue.h"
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

// These size the widget as well as the read-back, so the two must stay equal. The pixel positions
// in the tests are worked out from them.
constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;
using pilotdeck::test::OfficeScene;

// Reads the finished frame before it is swapped.
class CapturingView : public NrvnMainFrmMapView {
public:
    using NrvnMainFrmMapView::NrvnMainFrmMapView;
    // Once the buffers are swapped, the back buffer's contents are no longer defined, so the copy
    // is taken here. Each frame replaces the one before; a test that needs an older one keeps its
    // own QImage.
    void onGuiDrawn() override { frame = pilotdeck::test::readBackBuffer(frameWidth, frameHeight); }
    QImage frame;
};

// Compares red, green and blue separately and leaves alpha out, so a pixel passes only if no
// channel is further off than the tolerance.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Marks a failed check on a copy of the frame, saved beside the screenshot.
void markFailure(const QImage& frame, const QRect& where, const QString& name)
{
    // Painting on the copy detaches it, so the caller's frame stays unmarked for the checks that
    // follow.
    QImage marked = frame;
    QPainter painter(&marked);
    painter.setPen(QPen(Qt::red, 3));
    // The box is drawn 4 pixels outside the area, which leaves the failed pixels visible and makes
    // even a 1 × 1 area easy to find.
    painter.drawRect(where.adjusted(-4, -4, 4, 4));
    marked.save(vemo::kairon::pilot_deck::test::screenshotPath(name));
}

// Counts the pixels of an area that are near a colour. The area must lie inside the frame. QRect's
// bottom() and right() are the last row and column inside it, hence the <= in the loops: a height
// of 30 from y 688 ends at 717.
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
        // Objects with textures go before the view's device.
        for (const auto& layer : scripted) {
            // An empty script drops the layer's objects while the front end still exists. The view
            // is null if show() was never reached, and then there is nothing to drop.
            if (view)
                layer->script(view->frontEnd(), {});
        }
        if (view)
            view->shutdown();
        context::getApplicationContext()->removeService(layers);
    }
    // Opens the window and starts the view on the model. A failed ASSERT ends only this function,
    // so callers check HasFatalFailure() before they use the front end.
    void show()
    {
        top.resize(frameWidth, frameHeight);
        view = new CapturingView(&top);
        view->setGeometry(0, 0, frameWidth, frameHeight);
        top.show();
        ASSERT_TRUE(pilotdeck::test::waitExposed(&top));
        ASSERT_EQ(view->initialize(model.get()), 0);
    }

    // A recording layer whose script the fixture clears before the view goes.
    boost::shared_ptr<RecordingLayer> addLayer(const std::string& name)
    {
        const auto layer = boost::make_shared<RecordingLayer>(name);
        layers->addLayer(layer);
        // Remembered so that the destructor can empty the script before the view shuts down.
        scripted.push_back(layer);
        return layer;
    }

    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    std::vector<boost::shared_ptr<RecordingLayer>> scripted;
    // Declared before the window and so destroyed after it; the view is given only a plain pointer
    // to the model.
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    QWidget top;
    CapturingView* view = nullptr;
};

TEST_F(MainFrameViewScreenshot, a_robot_with_its_scan_on_a_large_map)
{
    const auto mapLayer = addLayer("kairon.pilot_deck.layer.map");
    const auto laserLayer = addLayer("kairon.pilot_deck.layer.laser");
    const auto wallLayer = addLayer("kairon.pilot_deck.layer.virtual_wall");
    const auto robotLayer = addLayer("kairon.pilot_deck.layer.robot");
    const core::Pose robot{OfficeScene::robotX, OfficeScene::robotY, 0, OfficeScene::robotYaw, 0, 0};
    model->data().pose = robot;
    model->data().deviceInfo.kdkVersion = "3.1.0-rtm";

    show();
    if (HasFatalFailure())
        return;
    // Available only after show() has initialized the view, which is why the layers are added
    // first and get their scripts afterwards.
    IrrVisualFrontEndImpl* frontEnd = view->frontEnd();

    const OfficeScene scene(frontEnd);
    mapLayer->script(frontEnd, {scene.map});
    laserLayer->script(frontEnd, {scene.laser});
    wallLayer->script(frontEnd, {scene.walls});
    robotLayer->script(frontEnd, {scene.robot});

    view->centerOnRobot();
    for (int i = 0; i < 40; ++i)
        view->renderFrame();
    const QImage frame = view->frame;
    ASSERT_EQ(frame.size(), QSize(frameWidth, frameHeight));
    frame.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("main_frame_view.png")));

    // The logo's light bar, 5 pixels in from the top-right corner.
    const QPoint logoBar(frameWidth - 5 - 96 + 40, 5 + 14);
    // The sample lies at (1219, 19). A failed EXPECT does not end the test, so the comparison is
    // repeated below to save a marked picture.
    EXPECT_TRUE(near(frame.pixel(logoBar), qRgb(230, 240, 255), 6)) << std::hex << frame.pixel(logoBar);
    if (!near(frame.pixel(logoBar), qRgb(230, 240, 255), 6))
        markFailure(frame, QRect(logoBar, QSize(1, 1)), QStringLiteral("main_frame_view_logo_failed.png"));
    const QRect hud(6, frameHeight - 32, 300, 30);
    const int hudPixels = pixelsNear(frame, hud, qRgb(0, 184, 255), 40);
    EXPECT_GT(hudPixels, 20);
    // The media font's two lines take more than the 16 rows of the engine's built-in one.
    int hudRows = 0;
    for (int y = hud.top(); y <= hud.bottom(); ++y)
        hudRows += pixelsNear(frame, QRect(hud.left(), y, hud.width(), 1), qRgb(0, 184, 255), 40) > 0;
    // hudRows counts the rows with at least one pixel in the text colour. Text in the built-in
    // font could reach 16 at most, so 18 shows that the media font was loaded.
    EXPECT_GE(hudRows, 18);
    if (hudPixels <= 20 || hudRows < 18)
        markFailure(frame, hud, QStringLiteral("main_frame_view_hud_failed.png"));
    // The robot's translucent blue disc and footprint in the middle of the
    // view, over the scan's red, which lies all around it.
    const QRect middle(frameWidth / 2 - 20, frameHeight / 2 - 20, 40, 40);
    // Compares blue with red instead of looking for a fixed colour, because the translucent disc
    // mixes with what lies below it. The scan's pink (254, 221, 221) gives 221 - 254 = -33 and
    // grey gives 0, so neither is counted.
    int blue = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x)
            blue += qBlue(frame.pixel(x, y)) - qRed(frame.pixel(x, y)) > 40;
    }
    EXPECT_GT(blue, 100);
    if (blue <= 100)
        markFailure(frame, middle, QStringLiteral("main_frame_view_robot_failed.png"));
    // The scan's translucent red over the free floor, its marks, the walls' amber.
    const int scanPixels = pixelsNear(frame, QRect(0, 0, frameWidth, frameHeight), qRgb(254, 221, 221), 12);
    // The scan, the walls and the map are searched for over the whole frame, so these counts show
    // that the objects are drawn but not where.
    EXPECT_GT(scanPixels, 1000);
    EXPECT_GT(pixelsNear(frame, QRect(0, 0, frameWidth, frameHeight), qRgb(224, 160, 0), 30), 500);
    // The map's black room walls.
    EXPECT_GT(pixelsNear(frame, QRect(0, 0, frameWidth, frameHeight), qRgb(0, 0, 0), 10), 500);

    // Far out the whole map shows, with the clear colour around it.
    view->zoomBy(-20);
    for (int i = 0; i < 40; ++i)
        view->renderFrame();
    const QImage far = view->frame;
    far.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("main_frame_view_far.png")));
    // Nothing is drawn at these two points, so the clear colour has to match exactly, alpha
    // included. The second point, (1277, 717), lies in the 6-pixel margin beyond the button, which
    // ends at (1273, 713).
    EXPECT_EQ(far.pixel(3, frameHeight / 2), 0xFF7F7F7Fu);
    EXPECT_EQ(far.pixel(frameWidth - 3, frameHeight - 3), 0xFF7F7F7Fu);

    // The tracking-mode button in the bottom-right corner, over the clear
    // colour: a dark plate with a light open target while the camera is free,
    // a blue target once it follows the robot.
    const QRect button(frameWidth - 6 - 32, frameHeight - 6 - 32, 32, 32);
    // The counts are out of 32 × 32 = 1024 pixels. No blue at all is allowed while the camera is
    // free, so the blue found after setTrackingMode(1) can only come from the change of mode.
    EXPECT_GT(pixelsNear(far, button, qRgb(62, 62, 62), 10), 300);
    EXPECT_GT(pixelsNear(far, button, qRgb(235, 235, 235), 12), 40);
    EXPECT_EQ(pixelsNear(far, button, qRgb(0, 184, 255), 40), 0);
    view->setTrackingMode(1);
    for (int i = 0; i < 3; ++i)
        view->renderFrame();
    const QImage following = view->frame;
    following.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("main_frame_view_following.png")));
    EXPECT_GT(pixelsNear(following, button, qRgb(0, 184, 255), 40), 40);
}

// Close in on the robot, so the scan's pink lies under the heads-up lines, and
// far out, where the clear colour does: each line reads on its plate.
TEST_F(MainFrameViewScreenshot, the_heads_up_text_reads_over_the_scan_and_the_clear_colour)
{
    const auto laserLayer = addLayer("kairon.pilot_deck.layer.laser");
    const auto robotLayer = addLayer("kairon.pilot_deck.layer.robot");
    const auto mapLayer = addLayer("kairon.pilot_deck.layer.map");
    model->data().pose = core::Pose{OfficeScene::robotX, OfficeScene::robotY, 0, OfficeScene::robotYaw, 0, 0};
    model->data().deviceInfo.kdkVersion = "3.1.0-rtm";
    show();
    if (HasFatalFailure())
        return;
    IrrVisualFrontEndImpl* frontEnd = view->frontEnd();
    const OfficeScene scene(frontEnd);
    mapLayer->script(frontEnd, {scene.map});
    laserLayer->script(frontEnd, {scene.laser});
    robotLayer->script(frontEnd, {scene.robot});
    view->centerOnRobot();

    // The two strips split the bottom 32 rows, 688 to 703 and 704 to 719. Both end at x 300, so
    // the sample at x 320 below lies beside them.
    const QRect lines[] = {QRect(6, frameHeight - 32, 295, 16), QRect(6, frameHeight - 16, 295, 16)};
    const struct {
        const char* name;
        int zoom;
        QRgb beside;  // what lies just right of the plates
    } views[] = {{"main_frame_view_hud_over_scan.png", 3, qRgb(254, 221, 221)},
                 {"main_frame_view_hud_over_clear_colour.png", -23, qRgb(127, 127, 127)}};
    for (const auto& shown : views) {
        SCOPED_TRACE(shown.name);
        // Zoom steps add up, because both passes use the same view: 3 steps in and then 23 out
        // leave it 20 steps out.
        view->zoomBy(shown.zoom);
        for (int i = 0; i < 40; ++i)
            view->renderFrame();
        const QImage frame = view->frame;
        frame.save(vemo::kairon::pilot_deck::test::screenshotPath(QString::fromLatin1(shown.name)));
        // Confirms that the expected background really lies next to the text; otherwise the
        // contrast would be measured over the wrong scene.
        EXPECT_TRUE(near(frame.pixel(320, frameHeight - 20), shown.beside, 12)) << std::hex << frame.pixel(320, frameHeight - 20);
        for (const QRect& line : lines) {
            const auto contrast = vemo::kairon::pilot_deck::test::sampledTextContrast(frame, line);
            EXPECT_GE(contrast.ratio, 4.5) << contrast.text;
            // The contrast says nothing about how much text there is, so this also asks for enough
            // pixels in the text colour on the line.
            EXPECT_GT(pixelsNear(frame, line, qRgb(0, 184, 255), 40), 20);
            if (contrast.ratio < 4.5)
                markFailure(frame, line, QStringLiteral("hud_contrast_failed_") + QString::fromLatin1(shown.name));
        }
    }
}

// Close up on a robot at the origin: joined walls, a trace, a path, a sparse
// map and a triggered bumper and sonar with their labels.
TEST_F(MainFrameViewScreenshot, live_objects_close_up)
{
    using namespace obj;
    using features::impact_sensor::ImpactSensorInfo;
    using features::impact_sensor::ImpactSensorType;
    const auto layer = addLayer("kairon.pilot_deck.layer.map");
    model->data().pose = core::Pose{};
    show();
    if (HasFatalFailure())
        return;
    IrrVisualFrontEndImpl* frontEnd = view->frontEnd();

    const auto walls = VirtualWallList3DObject::create(frontEnd);
    walls->setColor(0xFFE0A000);
    walls->setSize(0.05f, 0.1f);
    // The walls meet in both ways: the second and fourth share an end point with the first, at (2,
    // -1.5) and (-2, -1.5), while the third starts in the middle of the first, at (0, -1.5).
    walls->setWalls({{-2, -1.5f, 2, -1.5f, 1}, {2, -1.5f, 2, 1.2f, 2}, {0, -1.5f, 0, -0.6f, 3}, {-2, 1, -2, -1.5f, 4}});
    const auto trace = Trace3DObject::create(frontEnd);
    trace->setColor(0xFF20A040);
    std::vector<core::Location> driven;
    // 31 points from x = -1.6 to -0.1 on a sine curve, so the trace bends instead of running
    // straight.
    for (int i = 0; i <= 30; ++i)
        driven.push_back({-1.6 + 0.05 * i, -1.1 + 0.6 * std::sin(i * 0.12), 0});
    trace->setTrace(boost::make_shared<std::vector<core::Location>>(driven));
    const auto path = Path3DObject::create(frontEnd);
    path->setColor(0xFF8000FF);
    auto planned = boost::make_shared<std::vector<core::Location>>();
    // Starts at i = 1, so the first point is (0.12, 0.08) and not the robot's own position; the
    // last is (1.44, 0.96).
    for (int i = 1; i <= 12; ++i)
        planned->push_back({0.12 * i, 0.08 * i, 0});
    path->setPath(planned);
    SparseGridMapOptions options;
    options.colour = 0xFF0070FF;
    options.maxAlpha = 180;
    options.maxValue = 100;
    const auto sparse = SparseGirdMap3DObject::create(frontEnd, options);
    SparseGridMapData sparseMap;
    // Two neighbouring tiles of 32 × 32 cells. The values rise by 4 along a row and by 1 from row
    // to row, from 0 up to 31 * 4 + 31 = 155, so some lie above the maxValue of 100.
    for (const TileKey key : {TileKey{-2, 0}, TileKey{-1, 0}})
        for (int i = 0; i < 1024; ++i)
            sparseMap.tiles[key].push_back(static_cast<uint8_t>((i % 32) * 4 + (i / 32)));
    sparse->updateTiles(sparseMap, 0, 0, 0, 0);
    const auto robot = pilotdeck::test::BoxObject3D::make(frontEnd, 0.3f, 0xFF2080FF);
    robot->setPose({0, 0, 0.15, 0, 0, 0});
    layer->script(frontEnd, {sparse, walls, trace, path, robot});

    // These two are not in the layer's script. As locals they are destroyed when the test body
    // ends, before the fixture shuts the view down.
    ImpactSensors3DObject bumpers(frontEnd);
    ImpactSensors3DObject sonars(frontEnd);
    ImpactSensorInfo bumper;
    bumper.id = 1;
    bumper.coreSensorType = ImpactSensorType::bumper;
    bumper.pose = {0.25, 0, 0.05, 0, 0, 0};
    ImpactSensorInfo sonar;
    sonar.id = 2;
    sonar.type = 1;
    sonar.coreSensorType = ImpactSensorType::sonar;
    sonar.pose = {0.15, 0.15, 0.1, 0.785398, 0, 0};
    const std::vector<ImpactSensorInfo> sensors{bumper, sonar};
    std::map<int32_t, features::impact_sensor::ImpactSensorValue> values;
    // The keys are the sensor ids set above. The markers are looked up by the same ids at the end.
    values[1].value = 0;
    values[2].value = 1.1f;

    view->centerOnRobot();
    view->zoomBy(1);
    for (int i = 0; i < 40; ++i) {
        // Both objects get the same readings for both sensors and are updated before each frame is
        // rendered.
        const auto readings = ::vemo::kairon::pilot_deck::impactSensorReadings(sensors, values);
        bumpers.setSensors(model->data().pose, readings, DisplayOptions{}, 0, true);
        sonars.setSensors(model->data().pose, readings, DisplayOptions{}, 2, true);
        view->renderFrame();
    }
    const QImage frame = view->frame;
    frame.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("live_objects.png")));
    const QRect all(0, 0, frameWidth, frameHeight);
    // The expected colours are the ones set above: 0xFFE0A000 is (224, 160, 0) and 0xFF20A040 is
    // (32, 160, 64). The tolerance leaves room for shading and smoothed edges.
    EXPECT_GT(pixelsNear(frame, all, qRgb(224, 160, 0), 30), 2000) << "walls";
    EXPECT_GT(pixelsNear(frame, all, qRgb(32, 160, 64), 30), 300) << "trace";
    EXPECT_GT(pixelsNear(frame, all, qRgb(255, 0, 0), 40), 100) << "sonar fan";
    EXPECT_TRUE(bumpers.markers().at(1).label->isVisible());
    EXPECT_TRUE(sonars.markers().at(2).marker->isVisible());
}

// The layers paint first (only once the main window is there), then the
// workspace's rubber band, then its path, widened with the view's zoom.
TEST_F(MainFrameViewScreenshot, the_overlay_paints_layer_overlays_then_workspace_rectangles_then_paths)
{
    using ::vemo::kairon::pilot_deck::HostWorkmodeCatalogue;
    using ::vemo::kairon::pilot_deck::OverlayPolyline;
    using ::vemo::kairon::pilot_deck::OverlayRect;
    using ::vemo::kairon::pilot_deck::WorkspaceService;
    using ::vemo::kairon::pilot_deck::test::StubMainWindowShell;

    const auto context = context::getApplicationContext();
    // Added directly rather than through addLayer(), since this layer only records its calls and
    // never gets a script to clear.
    const auto layer = boost::make_shared<RecordingLayer>("kairon.pilot_deck.layer.map");
    layers->addLayer(layer);

    show();
    if (HasFatalFailure())
        return;

    // Counts the paint entries in the layer's journal so far. The journal keeps growing during the
    // test, so later checks compare with a count taken beforehand.
    const auto paints = [&] {
        return std::count(layer->journal().begin(), layer->journal().end(), "kairon.pilot_deck.layer.map paint");
    };
    const auto paintFrames = [&] {
        for (int i = 0; i < 3; ++i) {
            // Marked before each of the three frames, so that the overlay is painted again every
            // time and a layer that takes part gains exactly three entries.
            view->markOverlayDirty();
            view->renderFrame();
        }
        return view->frame;
    };

    // Without a workspace no layer is asked to paint.
    paintFrames();
    EXPECT_EQ(paints(), 0);

    StubMainWindowShell shell;
    // The first pass has no main window and the second has one. The workspace's own shapes must
    // show in both, the layer's painting only in the second.
    IMainWindowShell* const shells[] = {nullptr, &shell};
    for (IMainWindowShell* windowShell : shells) {
        const auto workspace = WorkspaceService::create(view, windowShell, context, HostWorkmodeCatalogue::create());
        context->addService(workspace);
        // A band of 200 × 100 pixels with its bottom edge at y 300, a path crossing it.
        workspace->addOverlayRect(OverlayRect{0xFF000000, 1, 0xFFFF00FF, 100, 300, 200, 100});
        // The band spans x 100 to 300 and y 300 - 100 = 200 to 300. The path at y 250 therefore
        // runs through its middle and sticks out on both sides.
        workspace->addOverlayPolyline(OverlayPolyline{0xFF00FF00, 2, {QPoint(80, 250), QPoint(400, 250)}});
        const auto paintsBefore = paints();
        const QImage frame = paintFrames();
        // Taken out before the next pass registers its own workspace. The checks below need only
        // the copied frame and the journal.
        context->removeService(workspace);

        if (windowShell) {
            frame.save(vemo::kairon::pilot_deck::test::screenshotPath(QStringLiteral("main_frame_view_overlay_shapes.png")));
            EXPECT_EQ(paints(), paintsBefore + 3);
            // Stops the test before back() is called on an empty list.
            ASSERT_FALSE(layer->robotData().empty());
            EXPECT_EQ(layer->robotData().back(), model.get());
        } else {
            EXPECT_EQ(paints(), paintsBefore);
        }
        // The fill covers the outline and one pixel more at the right; the path lies over it.
        for (const int x : {100, 200, 300})
            EXPECT_TRUE(near(frame.pixel(x, 220), qRgb(255, 0, 255), 8)) << x << " " << std::hex << frame.pixel(x, 220);
        EXPECT_FALSE(near(frame.pixel(302, 220), qRgb(255, 0, 255), 8)) << std::hex << frame.pixel(302, 220);
        // Inside the band the pixel has to be the path's green, not the band's magenta, which
        // proves the order of painting. At x 90 the path is outside the band and lies on the scene
        // itself.
        EXPECT_TRUE(near(frame.pixel(200, 250), qRgb(0, 255, 0), 8)) << std::hex << frame.pixel(200, 250);
        EXPECT_TRUE(near(frame.pixel(90, 250), qRgb(0, 255, 0), 8)) << std::hex << frame.pixel(90, 250);
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
