/*
 * Runs the main map view in a shown window and checks its device, camera and input handling from
 * outside. A scripted factory stands between the view and the engine, so a test can count device
 * creations or make them fail. Data reaches the view through initialize: the first successful call
 * makes the device, and later ones only exchange the data model. The camera moves as frames are
 * rendered, so the tests call renderFrame themselves and then read the camera's target and yaw.
 */
#include "views/nrvn_main_frm_map_view.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/irr_visual_front_end_impl.h"
#include "views/nrvn_main_frm_map_view_front_layer.h"

#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "layers/robot_layer.h"
#include "support/app/fake_workspace.h"
#include "support/app/null_engine.h"
#include "support/app/recording_workmode.h"
#include "support/app/scripted_device_factory.h"
#include "support/window_exposed.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui {
namespace {

using ::vemo::kairon::pilot_deck::NrvnRobotClientDataModel;
using pilotdeck::test::ScriptedDeviceFactory;

class MainFrameView : public ::testing::Test {
protected:
    MainFrameView()
    {
        // The layer service is registered before the view exists and removed only after the view's
        // shutdown, so the view can find it for its whole working life.
        context::getApplicationContext()->addService(layers);
        top.resize(640, 480);
        view = new NrvnMainFrmMapView(&top, factory);
        view->setGeometry(0, 0, 640, 480);
        top.show();
        // The view hands its native window to the engine, so the window has to be on screen before
        // a test initializes it.
        EXPECT_TRUE(pilotdeck::test::waitExposed(&top));
    }
    ~MainFrameView() override
    {
        view->shutdown();
        context::getApplicationContext()->removeService(layers);
    }

    boost::shared_ptr<::vemo::kairon::pilot_deck::LayerManagerService> layers =
        ::vemo::kairon::pilot_deck::LayerManagerService::create();
    std::shared_ptr<ScriptedDeviceFactory> factory = std::make_shared<ScriptedDeviceFactory>();
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    QWidget top;
    // Owned by top, which deletes its children. Because top is declared last but this pointer, it
    // goes before the model and the factory that the view uses.
    NrvnMainFrmMapView* view;
};

TEST_F(MainFrameView, first_connection_makes_the_device_and_later_ones_only_swap_the_data)
{
    EXPECT_STREQ(view->driverName(), "No Graphics Driver");
    EXPECT_FLOAT_EQ(view->viewScale(), 1);
    ASSERT_EQ(view->initialize(model.get()), 0);
    EXPECT_STREQ(view->driverName(), "OpenGL");
    EXPECT_EQ(factory->lastParams.DeviceType, irr::EIDT_X11);
    EXPECT_TRUE(factory->lastParams.IgnoreInput);
    EXPECT_EQ(factory->lastParams.WindowId, reinterpret_cast<void*>(view->winId()));
    EXPECT_EQ(view->frameSize(), irr::core::dimension2du(640, 480));
    ASSERT_NE(view->frontLayer(), nullptr);
    EXPECT_EQ(view->frontLayer()->imageSize(), QSize(640, 480));
    EXPECT_EQ(view->robotData(), model.get());

    const auto second = NrvnRobotClientDataModel::create();
    second->data().pose = core::Pose{3, -2, 0, 0, 0, 0};
    // deviceExists is not a failure here: the new data has been taken, as the camera's move to the
    // second robot shows below.
    EXPECT_EQ(view->initialize(second.get()), NrvnMainFrmMapView::deviceExists);
    EXPECT_EQ(factory->creations, 1);
    view->centerOnRobot();
    // The map lies in the engine's X-Z plane with Y as height, so the map point (3, -2) becomes
    // the target (3, 0, -2).
    const irr::core::vector3df target = view->frontEnd()->cameraAnimator()->camera()->getTarget();
    EXPECT_EQ(target, irr::core::vector3df(3, 0, -2));
    view->renderFrame();

    view->shutdown();
    // A second shutdown must do nothing. The device and the front end are gone by then, but the
    // driver's name is kept.
    view->shutdown();
    EXPECT_EQ(view->device(), nullptr);
    EXPECT_EQ(view->frontEnd(), nullptr);
    EXPECT_STREQ(view->driverName(), "OpenGL");
}

TEST_F(MainFrameView, moving_the_window_resends_its_rectangle_with_the_same_frame_size)
{
    ASSERT_EQ(view->initialize(model.get()), 0);
    view->renderFrame();
    const irr::core::rect<irr::s32> before = view->windowRect();
    top.move(top.pos() + QPoint(37, 21));
    // The move may reach the widget only through the event loop, so this waits until its global
    // position has changed before the rectangle is sent again.
    QTRY_VERIFY(view->mapToGlobal(QPoint(0, 0)) != QPoint(before.UpperLeftCorner.X, before.UpperLeftCorner.Y));
    view->syncWindowRect();
    EXPECT_NE(view->windowRect(), before);
    EXPECT_EQ(view->windowRect().getSize(), before.getSize());
    EXPECT_EQ(view->frameSize(), irr::core::dimension2du(640, 480));
    EXPECT_EQ(view->device()->getVideoDriver()->getScreenSize(), irr::core::dimension2du(640, 480));
}

TEST_F(MainFrameView, mouse_over_empty_space_reports_the_origin_and_events_are_accepted)
{
    ASSERT_EQ(view->initialize(model.get()), 0);
    view->renderFrame();
    QSignalSpy positions(view, &NrvnMainFrmMapView::signalRealPosOfMapView);
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Qt creates events as accepted. Clearing the flag first makes the later check show that the
    // view accepted the event itself.
    move.ignore();
    QApplication::sendEvent(view, &move);
    EXPECT_TRUE(move.isAccepted());
    ASSERT_EQ(positions.count(), 1);
    EXPECT_EQ(positions.at(0).at(0).toPointF(), QPointF(0, 0));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        click.ignore();
        QApplication::sendEvent(view, &click);
        EXPECT_TRUE(click.isAccepted());
    }
    // Still the one report from the move: pressing and releasing send no position.
    EXPECT_EQ(positions.count(), 1);
}

TEST_F(MainFrameView, wheel_deltas_round_to_zoom_steps_and_report_the_position)
{
    ASSERT_EQ(view->initialize(model.get()), 0);
    QSignalSpy positions(view, &NrvnMainFrmMapView::signalRealPosOfMapView);
    // Each delta works on the level left by the one before. Halves round upwards: 60 is half a
    // notch and gives one step, while -60 gives none, so the level stays at 1. The -240 then takes
    // two steps, down to -1.
    const struct {
        int delta;
        int level;
    } steps[] = {{120, 1}, {-120, 0}, {60, 1}, {-60, 1}, {-240, -1}};
    for (const auto& step : steps) {
        QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, step.delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        EXPECT_EQ(view->zoomLevel(), step.level) << step.delta;
    }
    // One report for each wheel event, including the -60 that did not change the level.
    EXPECT_EQ(positions.count(), 5);
}

TEST_F(MainFrameView, failed_device_creation_reports_its_code_and_lets_the_next_connection_retry)
{
    pilotdeck::test::NullEngine other;
    // With no supported driver the view gives up before it asks for a device, so the creation
    // count stays at 0.
    factory->supported = [](irr::video::E_DRIVER_TYPE) { return false; };
    EXPECT_EQ(view->initialize(model.get()), NrvnMainFrmMapView::noSupportedDriver);
    EXPECT_EQ(factory->creations, 0);

    // An empty function gives the factory its normal behaviour back.
    factory->supported = nullptr;
    factory->create = [](const irr::SIrrlichtCreationParameters&) { return nullptr; };
    EXPECT_EQ(view->initialize(model.get()), NrvnMainFrmMapView::noDevice);

    // A device of another driver is closed and dropped, so the next call tries again.
    factory->create = [](const irr::SIrrlichtCreationParameters&) {
        irr::SIrrlichtCreationParameters null;
        null.DriverType = irr::video::EDT_NULL;
        null.LoggingLevel = irr::ELL_NONE;
        return irr::createDeviceEx(null);
    };
    EXPECT_EQ(view->initialize(model.get()), NrvnMainFrmMapView::otherDriverMade);
    EXPECT_EQ(view->device(), nullptr);
    EXPECT_EQ(view->initialize(model.get()), NrvnMainFrmMapView::otherDriverMade);
    // One creation that returned null and two whose devices were turned down.
    EXPECT_EQ(factory->creations, 3);

    factory->create = nullptr;
    EXPECT_EQ(view->initialize(model.get()), 0);
    EXPECT_STREQ(view->driverName(), "OpenGL");
}

// Before the first initialize the calls have to be harmless: the conversions return false and
// leave their output as it was, and the getters answer 0.
TEST_F(MainFrameView, without_a_device_everything_answers_the_defaults)
{
    float out[2] = {5, 5};
    QPointF screen(9, 9);
    const float map[2] = {1, 1};
    EXPECT_FALSE(view->screenToMap(1, 1, out));
    EXPECT_FALSE(view->mapToScreen(screen, map));
    EXPECT_EQ(screen, QPointF(9, 9));
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(view->zoomLevel(), 0);
    EXPECT_EQ(view->trackingMode(), 0);
    view->renderFrame();
    view->zoomBy(3);
    view->centerOnRobot();
    view->markOverlayDirty();
    view->shutdown();
}

TEST_F(MainFrameView, map_points_project_to_widget_pixels)
{
    ASSERT_EQ(view->initialize(model.get()), 0);
    // These frames give the camera time to come to rest, so that the later lookAt alone decides
    // where it points.
    for (int i = 0; i < 40; ++i)
        view->renderFrame();
    view->frontEnd()->lookAt(2, 1);
    view->renderFrame();
    QPointF centre;
    const float target[2] = {2, 1};
    ASSERT_TRUE(view->mapToScreen(centre, target));
    // The point looked at belongs in the middle of the 640 × 480 view, which is (320, 240), give
    // or take a pixel.
    EXPECT_NEAR(centre.x(), 320, 1);
    EXPECT_NEAR(centre.y(), 240, 1);
}

// The middle of the tracking-mode button the main scene shows, in widget pixels.
QPoint trackingButtonCentre(NrvnMainFrmMapView& view)
{
    // The button is found by elimination: it is the first image directly under the GUI root that
    // is not the logo. Another image added there before it would be taken for the button.
    irr::gui::IGUIEnvironment* gui = view.device()->getGUIEnvironment();
    for (irr::gui::IGUIElement* element : gui->getRootGUIElement()->getChildren()) {
        if (element->getType() == irr::gui::EGUIET_IMAGE && element != view.frontEnd()->logo()) {
            const irr::core::position2di centre = element->getAbsolutePosition().getCenter();
            return QPoint(centre.X, centre.Y);
        }
    }
    // No such image. The point lies outside the widget, so the caller's check on the view's
    // rectangle fails.
    return QPoint(-1, -1);
}

// Renders until the camera looks at the point, at most the given frames; the
// distance left between the camera's target and the point.
float framesUntilLookingAt(NrvnMainFrmMapView& view, irr::core::vector2df point, int frames = 200)
{
    float left = 0;
    for (int i = 0; i < frames; ++i) {
        view.renderFrame();
        const irr::core::vector3df target = view.frontEnd()->cameraAnimator()->camera()->getTarget();
        // X and Z are the map's x and y; the target's height plays no part.
        left = irr::core::vector2df(target.X, target.Z).getDistanceFrom(point);
        if (left < 1e-3f)
            break;
    }
    // The frame limit keeps a camera that never arrives from hanging the test; the caller sees the
    // distance left instead. With frames at 0 the result would be 0, as if it had arrived.
    return left;
}

// Renders until the camera's yaw is the given one, at most the given frames;
// the degrees left between them.
float framesUntilYaw(NrvnMainFrmMapView& view, float yaw, int frames = 200)
{
    float left = 0;
    for (int i = 0; i < frames; ++i) {
        view.renderFrame();
        // A plain difference without wrapping, so the expected yaw must be given in the range the
        // animator uses: 359 and 0 count as 359 degrees apart.
        left = std::abs(view.frontEnd()->cameraAnimator()->currentYaw() - yaw);
        if (left < 1e-3f)
            break;
    }
    return left;
}

// The operator's way back to the robot: the button in the view's corner sets
// the follow modes, and in them the camera comes back to the robot after the
// room was dragged away and after the robot reconnected elsewhere. Mode 1
// leaves the camera's yaw as it was; mode 2 turns the camera with the robot,
// to 180 degrees less its heading, and looks straight down.
TEST_F(MainFrameView, the_tracking_button_brings_the_robot_back_to_the_centre_after_a_drag_and_a_reconnect)
{
    constexpr double sixtyDegrees = 3.141592653589793 / 3;
    layers->addLayer(::vemo::kairon::pilot_deck::RobotLayer::create());
    model->data().pose = core::Pose{2, 1, 0, sixtyDegrees, 0, 0};
    ASSERT_EQ(view->initialize(model.get()), 0);
    view->renderFrame();
    const QPoint button = trackingButtonCentre(*view);
    ASSERT_TRUE(view->rect().contains(button)) << button.x() << "," << button.y();
    // A click beside the button is the workmodes' (a click on the map sends the
    // robot there); a click on it is not.
    const auto workspace = boost::make_shared<::vemo::kairon::pilot_deck::test::FakeWorkspace>();
    const auto workmode = boost::make_shared<::vemo::kairon::pilot_deck::test::RecordingWorkmode>("A");
    workspace->pushWorkmode(workmode);
    // A failed ASSERT returns from the test at once. The destructor still takes the workspace out
    // of the shared application context, so the next test does not find it there.
    struct Registered {
        boost::shared_ptr<context::IService> service;
        ~Registered() { context::getApplicationContext()->removeService(service); }
    } registered{workspace};
    context::getApplicationContext()->addService(workspace);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, button - QPoint(40, 0));
    EXPECT_EQ(view->trackingMode(), 0);
    // The journal as it is after the click on the map. Comparing with this copy later shows that
    // clicks on the button added nothing to it.
    const auto beside = workmode->journal();
    EXPECT_NE(std::find(beside.begin(), beside.end(), "A press"), beside.end());
    const auto* camera = view->frontEnd()->cameraAnimator();
    struct Follow {
        int mode;
        float pitch;
        float distance;
        bool headingLocked;
    };
    // Each click moves the mode on by one, from 0 to 1 to 2 and back to 0, so the order of the
    // rows matters. Mode 2 is left on for the reconnect below.
    for (const Follow& follow : {Follow{1, 45, 4, false}, Follow{2, 90, 3, true}}) {
        SCOPED_TRACE(follow.mode);
        // Read before the click, since mode 1 must keep the yaw that the camera had until then.
        const float yawBefore = camera->targetYaw();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, button);
        ASSERT_EQ(view->trackingMode(), follow.mode);
        EXPECT_EQ(workmode->journal(), beside) << "the button's click reached the workmodes";
        EXPECT_LT(framesUntilLookingAt(*view, {2, 1}), 1e-3f);
        EXPECT_EQ(camera->targetPitch(), follow.pitch);
        EXPECT_EQ(camera->targetDistance(), follow.distance);
        // With the robot at 60 degrees, mode 2 turns the camera to 180 - 60 = 120 degrees.
        EXPECT_NEAR(framesUntilYaw(*view, follow.headingLocked ? 120 : yawBefore), 0, 1e-3);
        // The robot turns to face 60 degrees the other side of the map's x axis.
        model->data().pose.yaw = -sixtyDegrees;
        // The heading is now -60 degrees, which gives 180 + 60 = 240.
        EXPECT_NEAR(framesUntilYaw(*view, follow.headingLocked ? 240 : yawBefore), 0, 1e-3) << "after the turn";
        // Put back for the next round, whose first yaw check again expects 120 degrees.
        model->data().pose.yaw = sixtyDegrees;
        view->translateCamera(320, 240, 120, 140);
        // Read before another frame is rendered, because following would start to bring the camera
        // back.
        const irr::core::vector3df dragged = view->frontEnd()->cameraAnimator()->camera()->getTarget();
        EXPECT_GT(irr::core::vector2df(dragged.X, dragged.Z).getDistanceFrom({2, 1}), 0.5f) << "the drag moved nothing";
        EXPECT_LT(framesUntilLookingAt(*view, {2, 1}), 1e-3f) << "after the drag";
    }
    // The robot comes back elsewhere: the view only takes the new data.
    const auto reconnected = NrvnRobotClientDataModel::create();
    reconnected->data().pose = core::Pose{-3, 2, 0, 0, 0, 0};
    // The follow mode has to survive the change of data: no click comes before the camera is
    // expected at the new robot.
    ASSERT_EQ(view->initialize(reconnected.get()), NrvnMainFrmMapView::deviceExists);
    EXPECT_LT(framesUntilLookingAt(*view, {-3, 2}), 1e-3f) << "after the reconnect";
    QPointF shown;
    const float robot[2] = {-3, 2};
    ASSERT_TRUE(view->mapToScreen(shown, robot));
    EXPECT_NEAR(shown.x(), 320, 1);
    EXPECT_NEAR(shown.y(), 240, 1);
    // Free again on the third click: a drag then keeps the room where the operator put it.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_EQ(view->trackingMode(), 0);
    view->translateCamera(320, 240, 120, 140);
    // The robot must not be reached, so all 20 frames are rendered and the camera still has to be
    // more than half a metre away.
    EXPECT_GT(framesUntilLookingAt(*view, {-3, 2}, 20), 0.5f);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
