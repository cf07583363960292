/*
 * Runs one view's drawing and input over a device supplied by the host. After initialise has
 * succeeded, renderFrame updates the current scene, draws the 3D scene and then the GUI, with host
 * hooks after each. Mouse events go to the scene first and then to the camera animator, while the
 * engine's GUI events reach the scene through the relay. One scene is current at a time and
 * setScene is where it changes; the follow flags, camera and root container live here and outlast
 * it. Shutdown must run while the device still exists.
 */
#include "scene/irr_visual_front_end_impl.h"

#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/main_scene.h"
#include "scene/media_files.h"
#include "scene/message_scene.h"
#include "scene/nrvn_irr_controller_assistant_base.h"
#include "scene/objects/root_object3d_container.h"

#include <boost/make_shared.hpp>

#include <irrlicht/ICursorControl.h>
#include <irrlicht/IGUIEnvironment.h>
#include <irrlicht/ISceneCollisionManager.h>
#include <irrlicht/ISceneManager.h>
#include <irrlicht/IVideoDriver.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

// The sides must not be negative: the cast to unsigned would turn −1 into a huge size.
irr::core::dimension2du sizeOf(const VisualFrontEnd::Rect& r)
{
    return {static_cast<irr::u32>(r.getWidth()), static_cast<irr::u32>(r.getHeight())};
}

} // namespace

IrrVisualFrontEndImpl::IrrVisualFrontEndImpl(FrontEndHost& host) : host_(host) {}

IrrVisualFrontEndImpl::~IrrVisualFrontEndImpl()
{
    messageScene_.reset();
    scene_.reset();
}

bool IrrVisualFrontEndImpl::initialise(const Rect& window, bool follow, bool headingLocked)
{
    follow_ = follow;
    headingLock_ = headingLocked;
    windowRect_ = window;
    // Nothing to draw with: the host reports the front end as failed.
    irr::IrrlichtDevice* device = host_.device;
    // Checked before device_ is set, so after a failure shutdown finds null pointers and skips the
    // device and the animator.
    if (!device || !device->getVideoDriver() || !device->getSceneManager() || !device->getGUIEnvironment())
        return false;
    device_ = device;
    driver_ = device_->getVideoDriver();
    // Resized before the viewport and screen size are read below, so both reflect this window.
    driver_->OnResize(sizeOf(window));
    // setReferenceRect takes a pointer to a non-const rectangle, hence the copy.
    Rect reference = window;
    if (irr::gui::ICursorControl* cursor = device_->getCursorControl())
        cursor->setReferenceRect(&reference);
    device_->setEventReceiver(&relay_);
    irr::scene::ISceneManager* scene = device_->getSceneManager();
    light_ = scene->addLightSceneNode(nullptr, irr::core::vector3df(0, 1000, 0),
                                      irr::video::SColorf(0.1f, 0.1f, 0.1f, 1.0f), 200000, -1);
    viewport_ = driver_->getViewPort();
    // The negative rotate speed makes a drag to the right increase the yaw. The camera starts at
    // distance 70 and eases to the 10 set below, so the first frames stand at 46 and 31.6.
    animator_ = vemo::gui::detail::irrhelper::addCameraSceneNodeForView(device_, -200, 100, 1.0f, -1, 70, true);
    animator_->cursor().setWindowSize(sizeOf(window));
    animator_->setYaw(180, false);
    animator_->setPitch(90, false);
    animator_->setDistance(10, true);
    root_ = std::make_unique<obj::RootObject3DContainer>(this);
    logo_ = device_->getGUIEnvironment()->addImage(driver_->getTexture(logoFile), irr::core::position2di(0, 0),
                                                   true, nullptr, -1, nullptr);
    // Kept for the whole life of the front end and reused by showMessageScene. Scenes reach the
    // device, animator and root container through this object, so those are set up first.
    messageScene_ = boost::make_shared<MessageScene>(0, this);
    setScene(messageScene_);
    layoutLogo();
    return true;
}

// Can be called again, or after a failed initialise, since each pointer is tested and then
// cleared.
void IrrVisualFrontEndImpl::shutdown()
{
    if (logo_)
        logo_->remove();
    logo_ = nullptr;
    // The scene goes before the root container and the animator, because a scene's deactivate may
    // still use them.
    setScene(nullptr);
    root_.reset();
    if (device_) {
        // The relay is a member of this object, so the device must not keep a pointer to it.
        device_->setEventReceiver(nullptr);
        device_->closeDevice();
    }
    if (animator_) {
        // The creation reference keeps the animator alive through the detach; the drop after it
        // gives that reference up. The animator's own hold on the camera keeps the camera valid
        // until then.
        animator_->detachFromCamera();
        animator_->drop();
    }
    device_ = nullptr;
    driver_ = nullptr;
    animator_ = nullptr;
}

bool IrrVisualFrontEndImpl::showMainScene()
{
    // showMessageScene leaves camera input off, so it is turned on again here.
    animator_->setInputEnabled(true);
    setScene(boost::make_shared<MainScene>(this));
    return true;
}

// The old scene deactivates before the new one activates, because they share the root container:
// MainScene empties it on leaving and would take the newcomer's objects along.
void IrrVisualFrontEndImpl::setScene(const boost::shared_ptr<SceneBase>& scene)
{
    if (scene_) {
        scene_->deactivate();
        scene_.reset();
    }
    if (!scene)
        return;
    scene_ = scene;
    scene_->activate();
    scene_->layout(viewport_);
}

bool IrrVisualFrontEndImpl::renderFrame()
{
    syncViewport();
    const irr::core::vector3df target = animator_->camera()->getTarget();
    // Follows the target in X and Z and keeps its height. The target is read before the scene's
    // update, so the light trails a following camera by one frame.
    light_->setPosition(irr::core::vector3df(target.X, light_->getPosition().Y, target.Z));
    // A scene may replace itself while it runs; keep it alive for the frame.
    const boost::shared_ptr<SceneBase> scene = scene_;
    if (scene)
        scene->update(viewport_);
    // With its own window and context named, the engine makes them current
    // again: Qt Quick scenes elsewhere in the program (the lidar dashboard)
    // take over the GUI thread's GL context, and the frame would go to theirs.
    driver_->beginScene(true, true, irr::video::SColor(clearColor_), driver_->getExposedVideoData());
    if (scene)
        scene->drawBackground(viewport_);
    // Calls animateNode, so easing advances one step per rendered frame, and camera values set in
    // the scene's update above already count in this frame.
    device_->getSceneManager()->drawAll();
    if (host_.hooks)
        host_.hooks->onSceneDrawn();
    device_->getGUIEnvironment()->drawAll();
    if (host_.hooks)
        host_.hooks->onGuiDrawn();
    driver_->endScene();
    if (scene)
        scene->afterFrame(viewport_);
    return true;
}

void IrrVisualFrontEndImpl::syncViewport()
{
    const Viewport current = driver_->getViewPort();
    if (current == viewport_)
        return;
    viewport_ = current;
    // Divided as floats: 1280 by 720 must give 1.78, not the integer 1.
    animator_->camera()->setAspectRatio(static_cast<float>(viewport_.getWidth()) /
                                        static_cast<float>(viewport_.getHeight()));
    layoutLogo();
}

void IrrVisualFrontEndImpl::layoutLogo()
{
    if (logo_) {
        const irr::core::rect<irr::s32> box = logo_->getRelativePosition();
        // Five pixels in from the top right corner: a logo 120 wide in a viewport of 800 starts at
        // x = 675.
        logo_->setRelativePosition(irr::core::position2di(viewport_.getWidth() - box.getWidth() - 5, 5));
    }
    if (scene_)
        scene_->layout(viewport_);
}

void IrrVisualFrontEndImpl::setWindowRect(const Rect& window)
{
    if (window == windowRect_)
        return;
    windowRect_ = window;
    driver_->OnResize(sizeOf(window));
    Rect reference = window;
    if (irr::gui::ICursorControl* cursor = device_->getCursorControl())
        cursor->setReferenceRect(&reference);
    // The animator converts event pixels with this size, so it has to change together with the
    // driver's.
    animator_->cursor().setWindowSize(sizeOf(window));
    syncViewport();
}

bool IrrVisualFrontEndImpl::onEvent(const irr::SEvent& event)
{
    if (event.EventType == irr::EET_MOUSE_INPUT_EVENT && scene_)
        dispatchMouse(event.MouseInput);
    // The scene cannot hold an event back from the camera; the result is the animator's alone.
    return animator_ ? animator_->OnEvent(event) : false;
}

// The event's own pixel position stands for the cursor's: input stays with Qt.
void IrrVisualFrontEndImpl::dispatchMouse(const irr::SEvent::SMouseInput& mouse)
{
    // For the left and right buttons the mask changes before the scene is called, so a handler
    // that reads mouseButtonMask() sees the state after the event.
    const irr::s32 x = mouse.X;
    const irr::s32 y = mouse.Y;
    switch (mouse.Event) {
    case irr::EMIE_LMOUSE_PRESSED_DOWN:
        mouseMask_ |= 1u;
        scene_->leftButtonDown(x, y);
        break;
    case irr::EMIE_RMOUSE_PRESSED_DOWN:
        mouseMask_ |= 2u;
        scene_->rightButtonDown(x, y);
        break;
    case irr::EMIE_MMOUSE_PRESSED_DOWN:
        mouseMask_ |= 3u;
        break;
    case irr::EMIE_LMOUSE_LEFT_UP:
        mouseMask_ &= ~1u;
        scene_->leftButtonUp(x, y);
        break;
    case irr::EMIE_RMOUSE_LEFT_UP:
        mouseMask_ &= ~2u;
        scene_->rightButtonUp(x, y);
        break;
    case irr::EMIE_MMOUSE_LEFT_UP:
        mouseMask_ &= ~3u;
        break;
    case irr::EMIE_MOUSE_MOVED:
        scene_->mouseMoved(x, y, mouseMask_);
        break;
    case irr::EMIE_MOUSE_WHEEL:
        scene_->mouseWheel(mouse.Wheel, mouseMask_);
        break;
    case irr::EMIE_LMOUSE_DOUBLE_CLICK:
        scene_->leftDoubleClick(x, y);
        break;
    case irr::EMIE_RMOUSE_DOUBLE_CLICK:
        scene_->rightDoubleClick(x, y);
        break;
    default:
        break;
    }
}

bool IrrVisualFrontEndImpl::GuiEventRelay::OnEvent(const irr::SEvent& event)
{
    // The local reference keeps the scene alive if its handler replaces the current scene.
    const boost::shared_ptr<SceneBase> scene = frontEnd_.scene_;
    return event.EventType == irr::EET_GUI_EVENT && scene && scene->handleGuiEvent(event.GUIEvent);
}

void IrrVisualFrontEndImpl::applyDisplayOptions(const DisplayOptions& options)
{
    if (scene_)
        scene_->applyDisplayOptions(options);
}

void IrrVisualFrontEndImpl::lookAt(float x, float y)
{
    // The map's y is the engine's Z, as the engine's Y points up. Only the target is set; the next
    // animateNode moves the camera after it.
    animator_->camera()->setTarget(irr::core::vector3df(x, 0, y));
}

void IrrVisualFrontEndImpl::zoomBy(int steps)
{
    animator_->zoomBy(steps);
}

// Based on the target distance, so a zoom reports its final scale at once, while the camera is
// still easing.
float IrrVisualFrontEndImpl::viewScale() const
{
    return animator_->viewScale();
}

int IrrVisualFrontEndImpl::zoomLevel() const
{
    return animator_->zoomLevel();
}

// Blocks in a render loop of its own until the box closes, the deadline passes or the device stops
// running. The box stays the current scene afterwards, so the caller has to set the next one.
int IrrVisualFrontEndImpl::runMessageBox(irr::u8 buttons, int, const std::string& text)
{
    const auto scene = boost::make_shared<MessageScene>(buttons, this);
    setScene(scene);
    scene->setMessage(text);
    animator_->setInputEnabled(false);
    const auto deadline = std::chrono::steady_clock::now() + messageBoxDeadline_;
    while (!scene->isClosed() && std::chrono::steady_clock::now() < deadline && device_->run() && renderFrame()) {
    }
    animator_->setInputEnabled(true);
    const int result = scene->result();
    // Passes on a single button bit; any other value, including a combination such as 3, becomes
    // 0.
    return result == 1 || result == 2 || result == 4 || result == 8 ? result : 0;
}

int IrrVisualFrontEndImpl::showMessageScene(int, int, const std::string& text)
{
    animator_->setInputEnabled(false);
    // Setting the scene again while it is current would deactivate and reactivate it just to
    // change the text.
    if (scene_ != messageScene_)
        setScene(messageScene_);
    messageScene_->setMessage(text);
    return 0;
}

bool IrrVisualFrontEndImpl::screenToMap(irr::s32 x, irr::s32 y, float out[2])
{
    return scene_ && scene_->screenToMap(x, y, out);
}

bool IrrVisualFrontEndImpl::probeScreenPoint(irr::s32 x, irr::s32 y, float out[2])
{
    return scene_ && scene_->probeScreenPoint(x, y, out);
}

void IrrVisualFrontEndImpl::translateCamera(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1)
{
    animator_->translateByDrag(x0, y0, x1, y1);
}

void IrrVisualFrontEndImpl::rotateCamera(irr::s32 x0, irr::s32 y0, irr::s32 x1, irr::s32 y1)
{
    animator_->rotateByDrag(x0, y0, x1, y1);
}

int IrrVisualFrontEndImpl::trackingMode() const
{
    // Without a scene the answer is 0, the same as the mode that does not follow.
    return scene_ ? scene_->trackingMode() : 0;
}

void IrrVisualFrontEndImpl::setTrackingMode(int mode)
{
    if (scene_)
        scene_->setTrackingMode(mode);
}

void IrrVisualFrontEndImpl::cycleTrackingMode()
{
    if (scene_)
        scene_->cycleTrackingMode();
}

bool IrrVisualFrontEndImpl::trackingButtonAt(irr::s32 x, irr::s32 y) const
{
    return scene_ && scene_->trackingButtonAt(x, y);
}

irr::scene::ISceneManager* IrrVisualFrontEndImpl::sceneManager()
{
    return device_ ? device_->getSceneManager() : nullptr;
}

irr::scene::ISceneNode* IrrVisualFrontEndImpl::rootSceneNode()
{
    return root_ ? root_->sceneNode() : nullptr;
}

// Kept here rather than in the scene, so a new MainScene can take up the tracking mode of the one
// before.
void IrrVisualFrontEndImpl::setFollowFlags(bool follow, bool headingLocked)
{
    follow_ = follow;
    headingLock_ = headingLocked;
}

bool IrrVisualFrontEndImpl::pickRay(irr::s32 x, irr::s32 y, irr::core::line3df& ray) const
{
    if (!device_)
        return false;
    const irr::core::line3df engine =
        device_->getSceneManager()->getSceneCollisionManager()->getRayFromScreenCoordinates(
            irr::core::position2di(x, y), nullptr);
    // Swaps Y and Z of both ends, as the engine has Y up and the robot axes have Z up: (1, 5, 2)
    // becomes (1, 2, 5). The ray is left untouched on failure.
    ray = irr::core::line3df(engine.start.X, engine.start.Z, engine.start.Y, engine.end.X, engine.end.Z,
                             engine.end.Y);
    return true;
}

} // namespace vemo::robot_platforms::kairon::gui
