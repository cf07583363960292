/*
 * Runs the engine's life inside the widget: initialize picks a driver, makes the device, starts
 * the front end and then the overlay layer, and shutdown takes them down in reverse. host_ carries
 * what the front end works with: robot data, device, scene content, options and the hooks back
 * into this view. A failed start drops the device, so after initialize a device comes with a front
 * end. Camera and picking calls are scaled to device pixels and passed to the front end; without
 * one they do nothing or return a default. Mouse input goes to the tracking button or to the
 * workspace.
 */
#include "views/nrvn_main_frm_map_view.h"

#include "context/application_context.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "scene/irr_visual_front_end_impl.h"
#include "system/util/logger.h"
#include "views/native_window_embedding.h"
#include "views/nrvn_main_frm_map_view_front_layer.h"
#include "host_api/workspace/i_workspace.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <boost/pointer_cast.hpp>

#include <irrlicht/ISceneCollisionManager.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/ITimer.h>
#include <irrlicht/IVideoDriver.h>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui {
namespace {

using ::vemo::kairon::pilot_deck::IWorkspace;

// Tried in this order; Direct3D is never supported on Linux.
const struct {
    irr::video::E_DRIVER_TYPE type;
    const char* name;
} drivers[] = {
    {irr::video::EDT_DIRECT3D9, "Direct3D9"},
    {irr::video::EDT_OPENGL, "OpenGL"},
    {irr::video::EDT_DIRECT3D8, "Direct3D8"},
    {irr::video::EDT_BURNINGSVIDEO, "BURNINGSVIDEO"},
};
// Must match the number of entries above: the driver search and the range check in driverName both
// rely on it.
constexpr int driverCount = 4;

const system::util::Logger& viewLog()
{
    // Built on first use, so it does not depend on the order in which other static objects are set
    // up.
    static const system::util::Logger log("vemo.robot_platforms.kairon.gui.NrvnMainFrmMapView");
    return log;
}

boost::shared_ptr<IWorkspace> findWorkspace()
{
    // Null when the service is absent or is no IWorkspace, so callers test the result on each
    // event.
    return boost::dynamic_pointer_cast<IWorkspace>(
        context::getApplicationContext()->findServiceByType(typeid(IWorkspace)));
}

} // namespace

NrvnMainFrmMapView::NrvnMainFrmMapView(QWidget* parent, std::shared_ptr<IIrrDeviceFactory> devices)
    : NrvnQMapViewBase(parent), devices_(std::move(devices))
{
    // The scene content is a member, so this pointer holds for as long as host_ does.
    host_.content = &sceneContent_;
    // Done in the constructor because the attributes must be set before anything asks for the
    // native window.
    prepareEngineWidget(*this);
    // Without tracking, Qt sends moves only while a button is down, and the cursor position would
    // not be reported on a plain hover.
    setMouseTracking(true);
}

NrvnMainFrmMapView::~NrvnMainFrmMapView()
{
    shutdown();
}

int NrvnMainFrmMapView::initialize(::vemo::kairon::pilot_deck::IRobotData* data)
{
    // Set before the device check, so a later call with a device still up swaps the robot data and
    // keeps the device and front end. Its deviceExists result is non-zero but leaves the view
    // running.
    host_.data = data;
    if (device_)
        return deviceExists;
    const int created = createDevice();
    if (created != 0)
        return created;
    device_->setResizable(true);
    // startFrontEnd hands this rectangle to the front end, so it has to be current first.
    windowRect_ = nativeWindowRect(*this);
    const int started = startFrontEnd();
    if (started != 0)
        return started;
    // Catches a move or resize that happened while the front end was starting; with an unchanged
    // rectangle it returns at once.
    syncWindowRect();
    host_.options = displayOptions_;
    frontEnd_->applyDisplayOptions(host_.options);
    return 0;
}

int NrvnMainFrmMapView::createDevice()
{
    // Cleared for each attempt, so driverName does not give the driver of an earlier one when none
    // is found now.
    driverIndex_ = -1;
    for (int i = 0; i < driverCount && driverIndex_ < 0; ++i) {
        if (devices_->isDriverSupported(drivers[i].type))
            driverIndex_ = i;
    }
    if (driverIndex_ < 0) {
        viewLog().error("no supported graphics driver");
        return noSupportedDriver;
    }
    // Checked before the parameters are built, because on other platforms winId() is not an X11
    // window the engine could open. The driver is already chosen, so the log can name it.
    if (!canEmbedEngine()) {
        viewLog().error("%s: the 3D view needs the X11 (xcb) platform", driverName());
        return noDevice;
    }
    params_ = engineCreationParameters(*this, drivers[driverIndex_].type);
    device_ = devices_->createDevice(params_);
    if (!device_) {
        viewLog().error("%s: the engine made no device", driverName());
        return noDevice;
    }
    // A device running on a driver other than the one asked for counts as a failure and is
    // dropped, so driverName stays true for a device that is kept.
    if (device_->getVideoDriver()->getDriverType() != drivers[driverIndex_].type) {
        viewLog().error("%s: the engine made a device of another driver", driverName());
        dropDevice();
        return otherDriverMade;
    }
    return 0;
}

int NrvnMainFrmMapView::startFrontEnd()
{
    // The front end is constructed from host_, so device and hooks go in first.
    host_.device = device_;
    host_.hooks = this;
    frontEnd_ = std::make_unique<IrrVisualFrontEndImpl>(host_);
    // Evaluated left to right: the main scene is shown only if initialise succeeded. Either
    // failure shuts the front end down before its device is dropped.
    if (!frontEnd_->initialise(windowRect_, followTarget_, headingLocked_) || !frontEnd_->showMainScene()) {
        viewLog().error("%s: the visual front end did not start", driverName());
        frontEnd_->shutdown();
        frontEnd_.reset();
        dropDevice();
        return frontEndFailed;
    }
    frameSize_ = device_->getVideoDriver()->getScreenSize();
    frontLayer_ = std::make_unique<NrvnMainFrmMapViewFrontLayer>(this, device_, "PilotDeck.MainFrmMapView.FrontLayer.0");
    // The overlay is optional: if its texture cannot be made, the view still starts, and the code
    // that uses the layer checks for null.
    if (frontLayer_->create(QSize(static_cast<int>(frameSize_.Width), static_cast<int>(frameSize_.Height))) != 0)
        frontLayer_.reset();
    return 0;
}

// A half-made device goes, so the next connection tries again.
void NrvnMainFrmMapView::dropDevice()
{
    // Cleared first and even without a device, so host_ keeps no pointer to a device that is gone.
    host_.device = nullptr;
    host_.hooks = nullptr;
    if (!device_)
        return;
    // closeDevice ends the engine's side, and drop gives up the reference that came from creating
    // the device. The pointer must not be used after that, and the null lets initialize build a
    // new one.
    device_->closeDevice();
    device_->drop();
    device_ = nullptr;
}

void NrvnMainFrmMapView::shutdown()
{
    // The layer and the front end both use the device, so they go before it. Each step copes with
    // null, so the destructor may run this again after an explicit shutdown.
    frontLayer_.reset();
    if (frontEnd_) {
        frontEnd_->shutdown();
        frontEnd_.reset();
    }
    host_.data = nullptr;
    dropDevice();
}

void NrvnMainFrmMapView::syncWindowRect()
{
    const irr::core::rect<irr::s32> rect = nativeWindowRect(*this);
    // This runs on every frame as well as on events, so an unchanged rectangle must cost nothing:
    // no front end update and no overlay resize.
    if (rect == windowRect_)
        return;
    windowRect_ = rect;
    frameSize_ = irr::core::dimension2du(static_cast<irr::u32>(rect.getWidth()),
                                         static_cast<irr::u32>(rect.getHeight()));
    if (frontEnd_)
        frontEnd_->setWindowRect(rect);
    if (frontLayer_)
        frontLayer_->resize(QSize(static_cast<int>(frameSize_.Width), static_cast<int>(frameSize_.Height)));
}

void NrvnMainFrmMapView::renderFrame()
{
    if (!device_)
        return;
    // Qt sends a child widget no move event when only its top-level window moves, so the screen
    // position is checked again on each frame.
    syncWindowRect();
    // The engine's virtual time moves on in the device's run() or by this call; ticking before the
    // draw gives the frame the current time.
    device_->getTimer()->tick();
    if (frontEnd_)
        frontEnd_->renderFrame();
}

void NrvnMainFrmMapView::centerOnRobot()
{
    if (!host_.data || !frontEnd_)
        return;
    const core::Pose& pose = host_.data->getPose();
    frontEnd_->lookAt(static_cast<float>(pose.x), static_cast<float>(pose.y));
}

void NrvnMainFrmMapView::zoomBy(int steps)
{
    if (frontEnd_)
        frontEnd_->zoomBy(steps);
}

irr::s32 NrvnMainFrmMapView::toDevice(int pixels) const
{
    // Rounds to the nearest device pixel: 101 at ratio 1.25 is 126.25, so 126.
    return static_cast<irr::s32>(std::lround(pixels * devicePixelRatioF()));
}

bool NrvnMainFrmMapView::screenToMap(int x, int y, float out[2])
{
    return frontEnd_ && frontEnd_->screenToMap(toDevice(x), toDevice(y), out);
}

bool NrvnMainFrmMapView::mapToScreen(QPointF& out, const float in[2])
{
    irr::scene::ISceneManager* scene = device_ ? device_->getSceneManager() : nullptr;
    irr::scene::ISceneCollisionManager* collision = scene ? scene->getSceneCollisionManager() : nullptr;
    if (!collision)
        return false;
    // The map lies on the engine's ground plane, with map y along engine z and height 0: map (2,
    // 3) becomes (2, 0, 3).
    const irr::core::position2di p =
        collision->getScreenCoordinatesFrom3DPosition(irr::core::vector3df(in[0], 0, in[1]), nullptr, false);
    // Back from device to widget pixels, the reverse of toDevice but unrounded: 300 at ratio 1.5
    // is 200.
    const qreal ratio = devicePixelRatioF();
    out = QPointF(p.X / ratio, p.Y / ratio);
    return true;
}

bool NrvnMainFrmMapView::probeScreenPoint(int x, int y, float out[2])
{
    return frontEnd_ && frontEnd_->probeScreenPoint(toDevice(x), toDevice(y), out);
}

void NrvnMainFrmMapView::translateCamera(int x0, int y0, int x1, int y1)
{
    if (frontEnd_)
        frontEnd_->translateCamera(toDevice(x0), toDevice(y0), toDevice(x1), toDevice(y1));
}

void NrvnMainFrmMapView::rotateCamera(int x0, int y0, int x1, int y1)
{
    if (frontEnd_)
        frontEnd_->rotateCamera(toDevice(x0), toDevice(y0), toDevice(x1), toDevice(y1));
}

void NrvnMainFrmMapView::markOverlayDirty()
{
    if (frontLayer_)
        frontLayer_->invalidate();
}

float NrvnMainFrmMapView::viewScale() const
{
    return frontEnd_ ? frontEnd_->viewScale() : 1.0f;
}

int NrvnMainFrmMapView::zoomLevel() const
{
    return frontEnd_ ? frontEnd_->zoomLevel() : 0;
}

int NrvnMainFrmMapView::trackingMode() const
{
    return frontEnd_ ? frontEnd_->trackingMode() : 0;
}

void NrvnMainFrmMapView::setTrackingMode(int mode)
{
    if (frontEnd_)
        frontEnd_->setTrackingMode(mode);
}

void NrvnMainFrmMapView::cycleTrackingMode()
{
    if (frontEnd_)
        frontEnd_->cycleTrackingMode();
}

const char* NrvnMainFrmMapView::driverName() const
{
    return driverIndex_ >= 0 && driverIndex_ < driverCount ? drivers[driverIndex_].name : "No Graphics Driver";
}

void NrvnMainFrmMapView::setPositionReceiver(QObject* receiver)
{
    // The old receiver is disconnected first, so there is one at a time and setting the same one
    // twice does not deliver each position twice. Null only disconnects.
    if (positionReceiver_)
        disconnect(this, SIGNAL(signalRealPosOfMapView(QPointF)), positionReceiver_,
                   SLOT(onRealPosOfMapView(QPointF)));
    positionReceiver_ = receiver;
    if (receiver)
        connect(this, SIGNAL(signalRealPosOfMapView(QPointF)), receiver, SLOT(onRealPosOfMapView(QPointF)));
}

void NrvnMainFrmMapView::onSceneDrawn()
{
    // Drawn after the scene, so the overlay lies on top of it.
    if (frontLayer_)
        frontLayer_->draw();
}

void NrvnMainFrmMapView::moveEvent(QMoveEvent*)
{
    syncWindowRect();
}

void NrvnMainFrmMapView::resizeEvent(QResizeEvent*)
{
    syncWindowRect();
}

void NrvnMainFrmMapView::mousePressEvent(QMouseEvent* event)
{
    // The engine takes no input of its own: its button is pressed here.
    const bool onButton = event->button() == Qt::LeftButton && frontEnd_ &&
                          frontEnd_->trackingButtonAt(toDevice(event->x()), toDevice(event->y()));
    // Only a left press changes the flag, so pressing another button while the left one is held
    // does not lose it.
    if (event->button() == Qt::LeftButton)
        trackingButtonPressed_ = onButton;
    if (onButton)
        frontEnd_->cycleTrackingMode();
    else if (const auto workspace = findWorkspace())
        workspace->dispatchMousePress(*event);
    event->accept();
}

void NrvnMainFrmMapView::mouseReleaseEvent(QMouseEvent* event)
{
    // Goes by where the press began, not where the cursor is now: a release dragged off the
    // tracking button is still kept from the workspace, which never saw the press.
    if (trackingButtonPressed_ && event->button() == Qt::LeftButton)
        trackingButtonPressed_ = false;
    else if (const auto workspace = findWorkspace())
        workspace->dispatchMouseRelease(*event);
    event->accept();
}

void NrvnMainFrmMapView::mouseMoveEvent(QMouseEvent* event)
{
    reportPositionAt(event->pos());
    if (const auto workspace = findWorkspace())
        workspace->dispatchMouseMove(*event);
    event->accept();
}

// −60 gives floor(0.0) = 0: zoomBy(0) still runs and the position is still sent.
void NrvnMainFrmMapView::wheelEvent(QWheelEvent* event)
{
    const auto workspace = findWorkspace();
    // The workspace has first claim on the wheel; if it takes the event, there is neither a zoom
    // nor a position report.
    if (workspace && workspace->dispatchWheel(*event))
        return;
    const double delta = event->angleDelta().y();
    // Rounds to the nearest step of 120 units: 180 gives floor(2.0) = 2, 40 gives floor(0.83) = 0
    // and -120 gives floor(-0.5) = -1.
    zoomBy(static_cast<int>(std::floor(static_cast<float>(delta / 120.0 + 0.5))));
    // Sent after the zoom, which can put another map point under a cursor that has not moved.
    reportPositionAt(event->position().toPoint());
}

void NrvnMainFrmMapView::reportPositionAt(const QPoint& widget)
{
    float map[2] = {0, 0};
    // A failed conversion is reported as (0, 0), whatever the call may have left in the array.
    if (!screenToMap(widget.x(), widget.y(), map))
        map[0] = map[1] = 0;
    emit signalRealPosOfMapView(QPointF(map[0], map[1]));
}

} // namespace vemo::robot_platforms::kairon::gui
