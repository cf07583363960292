/*
 * Drives the front end frame by frame on a test engine and checks what can be observed afterwards:
 * the object tree, the GUI elements, the camera goals, the driver's state and the order of calls.
 * Tests that need a scene call start() first, then frames(n) so that layer results and camera
 * motion take effect. Layers return scripted objects or poses. One shared log receives entries
 * from a scene, a 3D node and a GUI element, so their interleaving can be compared as a single
 * list.
 */
#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/media_files.h"
#include "scene/message_scene.h"
#include "scene/objects/root_object3d_container.h"

#include "app/scene/front_end_fixture.h"
#include "support/app/stand_in_objects.h"

#include <irrlicht/irrlicht.h>

namespace vemo::robot_platforms::kairon::gui::test {
namespace {

using pilotdeck::test::BoxObject3D;

// Records when the front end calls it, and when the engine draws the 3D scene
// and the GUI relative to those calls.
class RecordingScene : public SceneBase {
public:
    RecordingScene(IrrVisualFrontEndImpl* frontEnd, std::vector<std::string>& log) : SceneBase(frontEnd), log_(log)
    {
    }
    void update(const Viewport&) override { log_.push_back("update"); }
    void drawBackground(const Viewport&) override { log_.push_back("background"); }
    void afterFrame(const Viewport&) override { log_.push_back("afterFrame"); }

private:
    // Held by reference so that all recorders append to one list; the list must outlive the scene.
    std::vector<std::string>& log_;
};

class RecordingNode : public irr::scene::ISceneNode {
public:
    // The base constructor adds the node to the root, which takes its own reference. The creator
    // can therefore drop its reference at once and the node lives on in the tree.
    RecordingNode(irr::scene::ISceneManager* manager, std::vector<std::string>& log)
        : ISceneNode(manager->getRootSceneNode(), manager), log_(log)
    {
        // Without this the engine could skip the node when its box lies outside the view, and
        // "scene" would be missing from the log for reasons unrelated to call order.
        setAutomaticCulling(irr::scene::EAC_OFF);
    }
    void OnRegisterSceneNode() override
    {
        // The engine calls render() only on nodes registered for a pass in the current frame. The
        // base call then lets the children register too.
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }
    void render() override { log_.push_back("scene"); }
    const irr::core::aabbox3df& getBoundingBox() const override { return box_; }

private:
    std::vector<std::string>& log_;
    irr::core::aabbox3df box_{-1, -1, -1, 1, 1, 1};
};

class RecordingGuiElement : public irr::gui::IGUIElement {
public:
    // As with the node, the root GUI element takes a reference here, so the creator may drop its
    // own straight away.
    RecordingGuiElement(irr::gui::IGUIEnvironment* gui, std::vector<std::string>& log)
        : IGUIElement(irr::gui::EGUIET_ELEMENT, gui, gui->getRootGUIElement(), -1, {0, 0, 1, 1}), log_(log)
    {
    }
    void draw() override { log_.push_back("gui"); }

private:
    std::vector<std::string>& log_;
};

// Looks only at direct children of the root element, in child order; a text nested inside another
// element is not found.
std::vector<std::wstring> staticTexts(irr::gui::IGUIEnvironment* gui)
{
    std::vector<std::wstring> texts;
    for (irr::gui::IGUIElement* element : gui->getRootGUIElement()->getChildren()) {
        if (element->getType() == irr::gui::EGUIET_STATIC_TEXT)
            texts.emplace_back(element->getText());
    }
    return texts;
}

TEST_F(FrontEndTest, without_a_device_it_does_not_start_and_answers_nothing)
{
    // The device must be gone before initialise(), which then fails; the queries after it have to
    // answer with null, 0 or false instead of reaching for an engine.
    host.device = nullptr;
    EXPECT_FALSE(frontEnd.initialise({0, 0, 800, 600}, false, false));
    EXPECT_EQ(frontEnd.sceneManager(), nullptr);
    EXPECT_EQ(frontEnd.rootSceneNode(), nullptr);
    EXPECT_EQ(frontEnd.trackingMode(), 0);
    irr::core::line3df ray;
    EXPECT_FALSE(frontEnd.pickRay(1, 1, ray));
}

TEST_F(FrontEndTest, objects_join_and_leave_the_root_in_the_frame_their_layer_returns_or_drops_them)
{
    start();
    const auto map = BoxObject3D::make(&frontEnd);
    const auto scan = BoxObject3D::make(&frontEnd);
    obj::RootObject3DContainer* root = frontEnd.rootContainer();
    EXPECT_EQ(root->childCount(), 0u);
    mapLayer->script(&frontEnd, {map});
    frames(1);
    EXPECT_EQ(root->children(), std::vector<boost::shared_ptr<obj::Object3DBase>>{map});
    laserLayer->script(&frontEnd, {scan});
    frames(1);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(root->children(), (std::vector<boost::shared_ptr<obj::Object3DBase>>{map, scan}));
    EXPECT_EQ(root->sceneNode()->getChildren().size(), 2u);
    mapLayer->script(&frontEnd, {});
    frames(1);
    EXPECT_EQ(root->children(), std::vector<boost::shared_ptr<obj::Object3DBase>>{scan});
    // The test's own pointer keeps the box alive after the root lets go of it, so its node can
    // still be asked for its parent.
    EXPECT_EQ(map->sceneNode()->getParent(), nullptr);
    mapLayer->script(&frontEnd, {map});
    // The second frame runs with the same scripted box and must not add it twice. The box now
    // stands behind scan, because the root keeps the order of joining, not the order of the
    // layers.
    frames(2);
    EXPECT_EQ(root->children(), (std::vector<boost::shared_ptr<obj::Object3DBase>>{scan, map}));
    EXPECT_EQ(mapLayer->robotData().back(), model.get());
    EXPECT_EQ(mapLayer->frontEnds().back(), &frontEnd);

    frontEnd.shutdown();
    EXPECT_EQ(journal->front(), "kairon.pilot_deck.layer.map attach");
    EXPECT_EQ(journal->back(), "kairon.pilot_deck.layer.laser remove");
    EXPECT_EQ(scan->parentContainer(), nullptr);
}

TEST_F(FrontEndTest, heads_up_lines_show_pose_and_platform_version)
{
    // The fourth value is the heading in radians: half pi appears as 90.00 degrees in the text,
    // and 1.234 is rounded to 1.23.
    model->data().pose = core::Pose{1.234, -2, 0, 3.141592653589793 / 2, 0, 0};
    model->data().deviceInfo.kdkVersion = "3.1.0-rtm";
    start();
    frames(1);
    const auto texts = staticTexts(engine.device()->getGUIEnvironment());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Robot Pose (1.23, -2.00, 90.00)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"KAIRON Ver: v3.1.0-rtm"), texts.end());
}

// The GUI image beside the logo: the tracking-mode button.
irr::gui::IGUIImage* trackingButton(irr::gui::IGUIEnvironment* gui, const irr::gui::IGUIElement* logo)
{
    // Takes the first image that is not the logo, so this works only while those two are the
    // root's only images.
    for (irr::gui::IGUIElement* element : gui->getRootGUIElement()->getChildren()) {
        if (element->getType() == irr::gui::EGUIET_IMAGE && element != logo)
            return static_cast<irr::gui::IGUIImage*>(element);
    }
    return nullptr;
}

TEST_F(FrontEndTest, the_hud_button_shows_the_tracking_mode_and_its_images_go_with_the_hud)
{
    start();
    irr::gui::IGUIImage* button = trackingButton(engine.device()->getGUIEnvironment(), frontEnd.logo());
    ASSERT_NE(button, nullptr);
    const irr::core::rect<irr::s32> place = button->getRelativePosition();
    // The button is anchored by its lower right corner, 6 pixels inside an 800 by 600 window,
    // which gives (794, 594).
    EXPECT_EQ(place.LowerRightCorner, irr::core::position2di(800 - 6, 600 - 6));
    std::vector<irr::video::ITexture*> images;
    for (const char* file : trackingButtonFiles) {
        // getTexture() hands out the cached texture without adding a reference for the caller, so
        // holding these pointers does not disturb the counts checked below.
        images.push_back(engine.device()->getVideoDriver()->getTexture(file));
        ASSERT_NE(images.back(), nullptr) << file;
    }
    const struct {
        int mode;
        std::size_t shown;
    } modes[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {0, 0}};
    for (const auto& c : modes) {
        SCOPED_TRACE(c.mode);
        frontEnd.setTrackingMode(c.mode);
        frames(1);
        EXPECT_EQ(button->getImage(), images[c.shown]);
        // The driver's cache, the scene's reference, and the button's own for the one it shows.
        for (std::size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ(images[i]->getReferenceCount(), i == c.shown ? 3 : 2) << i;
    }
    // Switching to the message scene releases the button and the main scene's references. Only the
    // driver's cache still holds the images, hence a count of 1, which also keeps these raw
    // pointers valid.
    frontEnd.showMessageScene(0, 0, "Waiting");
    EXPECT_EQ(trackingButton(engine.device()->getGUIEnvironment(), frontEnd.logo()), nullptr);
    for (irr::video::ITexture* image : images)
        EXPECT_EQ(image->getReferenceCount(), 1);
}

TEST_F(FrontEndTest, first_frames_look_straight_down_at_the_origin_and_zoom_in_over_grey)
{
    start();
    auto* camera = frontEnd.cameraAnimator();
    EXPECT_EQ(frontEnd.clearColor(), 0xFF7F7F7Fu);
    // The camera starts 70 away with a goal of 10, and at yaw 180 with a goal of 90. Current
    // values and goals differ until frames have run.
    EXPECT_FLOAT_EQ(camera->getDistance(), 70);
    EXPECT_FLOAT_EQ(camera->targetDistance(), 10);
    EXPECT_FLOAT_EQ(camera->currentYaw(), 180);
    EXPECT_FLOAT_EQ(camera->targetYaw(), 90);
    // Forty frames are enough for the motion to end on its goals, not merely near them.
    frames(40);
    EXPECT_FLOAT_EQ(camera->getDistance(), 10);
    EXPECT_FLOAT_EQ(camera->currentYaw(), 90);
    // Y is the engine's height axis, so looking straight down at the origin from a distance of 10
    // means a position of (0, 10, 0).
    const irr::core::vector3df position = camera->camera()->getPosition();
    EXPECT_NEAR(position.X, 0, 1e-4);
    EXPECT_NEAR(position.Y, 10, 1e-4);
    EXPECT_NEAR(position.Z, 0, 1e-4);
    // The logo's own width is 0 without its image file.
    const irr::core::rect<irr::s32> logo = frontEnd.logo()->getRelativePosition();
    // The left edge is derived from the width to keep a margin of 5 on the right: a width of 0
    // puts it at 795.
    EXPECT_EQ(logo.UpperLeftCorner, irr::core::position2di(800 - logo.getWidth() - 5, 5));
}

TEST_F(FrontEndTest, tracking_modes_set_flags_and_camera_goals)
{
    start();
    auto* camera = frontEnd.cameraAnimator();
    const struct {
        int mode;
        bool follow, headingLock;
        float pitch, distance;
    } modes[] = {{1, true, false, 45, 4}, {2, true, true, 90, 3}, {0, false, false, 90, 10}};
    for (const auto& c : modes) {
        SCOPED_TRACE(c.mode);
        // Flags and goals change within the call itself, so no frame is needed before checking
        // them.
        frontEnd.setTrackingMode(c.mode);
        EXPECT_EQ(frontEnd.trackingMode(), c.mode);
        EXPECT_EQ(frontEnd.followFlag(), c.follow);
        EXPECT_EQ(frontEnd.headingLockFlag(), c.headingLock);
        EXPECT_FLOAT_EQ(camera->targetPitch(), c.pitch);
        EXPECT_FLOAT_EQ(camera->targetDistance(), c.distance);
    }
    EXPECT_FLOAT_EQ(camera->targetYaw(), 90);
    // A mode outside 0 to 2 leaves following off and the distance goal at 10, as in mode 0.
    frontEnd.setTrackingMode(7);
    EXPECT_FALSE(frontEnd.followFlag());
    EXPECT_FLOAT_EQ(camera->targetDistance(), 10);
    // Cycling from the last mode wraps round to 0 and turns following off again.
    frontEnd.setTrackingMode(2);
    frontEnd.cycleTrackingMode();
    EXPECT_EQ(frontEnd.trackingMode(), 0);
    EXPECT_FALSE(frontEnd.followFlag());
}

TEST_F(FrontEndTest, follow_flags_pick_the_mode_when_the_main_scene_starts)
{
    // With both follow flags set, the scene starts in the heading-locked mode, not in plain
    // following.
    start(true, true);
    EXPECT_EQ(frontEnd.trackingMode(), 2);
}

TEST_F(FrontEndTest, heading_locked_mode_looks_ahead_of_the_robot_by_its_pitch)
{
    // The robot's x and y become the engine's X and Z, so the camera target is expected at X 1 and
    // Z 2.
    robotLayer->poses = {core::Pose{1, 2, 0, 0, 0, 0}};
    start();
    frontEnd.setTrackingMode(2);
    auto* camera = frontEnd.cameraAnimator();
    frames(60);
    // Pitch 90: no look-ahead, and yaw 0 turns the camera to 180.
    irr::core::vector3df target = camera->camera()->getTarget();
    EXPECT_NEAR(target.X, 1, 1e-3);
    EXPECT_NEAR(target.Z, 2, 1e-3);
    EXPECT_FLOAT_EQ(camera->currentYaw(), 180);
    camera->setPitch(45, false);
    camera->setDistance(4, false);
    frames(80);
    target = camera->camera()->getTarget();
    // The look-ahead is 2 times the cosine of the pitch, along the heading. At 45 degrees that is
    // about 1.41, so X moves from 1 to about 2.41 and Z stays; at 90 degrees the cosine is 0.
    EXPECT_NEAR(target.X, 1 + 2 * std::cos(3.141592653589793 / 4), 1e-3);
    EXPECT_NEAR(target.Z, 2, 1e-3);
}

TEST_F(FrontEndTest, screen_to_map_hits_the_map_layer_object_or_leaves_the_output)
{
    // The sevens are markers: a failed call must leave them as they are.
    float out[2] = {7, 7};
    EXPECT_FALSE(frontEnd.screenToMap(400, 300, out));
    start();
    frames(40);
    // A running scene is not enough; without an object from the map layer there is nothing to hit.
    EXPECT_FALSE(frontEnd.screenToMap(400, 300, out));
    const auto ground = BoxObject3D::make(&frontEnd, 4);
    mapLayer->script(&frontEnd, {ground});
    frames(1);
    // OnAnimate() recomputes absolute transforms down the tree, including that of the box which
    // has only just joined.
    engine.sceneManager()->getRootSceneNode()->OnAnimate(0);
    EXPECT_FALSE(frontEnd.screenToMap(5, 5, out));
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 7);
    // The window's centre looks straight down at the origin once the camera has settled, whereas
    // the corner pixel tried before misses the box.
    ASSERT_TRUE(frontEnd.screenToMap(400, 300, out));
    EXPECT_NEAR(out[0], 0, 0.05);
    EXPECT_NEAR(out[1], 0, 0.05);
}

TEST_F(FrontEndTest, a_frame_runs_its_steps_in_order_and_the_light_follows_the_target)
{
    start();
    (new RecordingNode(engine.sceneManager(), log))->drop();
    (new RecordingGuiElement(engine.device()->getGUIEnvironment(), log))->drop();
    frontEnd.setScene(boost::make_shared<RecordingScene>(&frontEnd, log));
    frontEnd.lookAt(3, 4);
    frames(2);
    // Clearing after two warm-up frames leaves the entries of exactly one frame to compare.
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "background", "scene", "sceneDrawn", "gui", "guiDrawn",
                                             "afterFrame"}));
    irr::scene::ISceneNode* light = nullptr;
    for (irr::scene::ISceneNode* node : engine.sceneManager()->getRootSceneNode()->getChildren()) {
        if (node->getType() == irr::scene::ESNT_LIGHT)
            light = node;
    }
    ASSERT_NE(light, nullptr);
    // The light hangs 1000 above the camera target, so looking at (3, 4) puts it at X 3 and Z 4.
    EXPECT_EQ(light->getPosition(), irr::core::vector3df(3, 1000, 4));
    // Without a scene the engine still draws 3D and GUI; only the three calls to the scene
    // disappear.
    frontEnd.setScene(nullptr);
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "sceneDrawn", "gui", "guiDrawn"}));
}

TEST_F(FrontEndTest, middle_button_sets_and_clears_both_mask_bits)
{
    start();
    // SEvent does not initialise its members, so the mouse fields are filled in by hand.
    irr::SEvent event;
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.X = event.MouseInput.Y = 0;
    event.MouseInput.Wheel = 0;
    event.MouseInput.ButtonStates = 0;
    event.MouseInput.Shift = event.MouseInput.Control = false;
    // The steps build on each other. Left is bit 1 and right is bit 2, while middle stands for
    // both: left down gives 1, middle down 3, left up leaves 2, and middle up clears everything to
    // 0.
    const struct {
        irr::EMOUSE_INPUT_EVENT kind;
        unsigned mask;
    } steps[] = {{irr::EMIE_LMOUSE_PRESSED_DOWN, 1}, {irr::EMIE_MMOUSE_PRESSED_DOWN, 3},
                 {irr::EMIE_LMOUSE_LEFT_UP, 2},      {irr::EMIE_MOUSE_MOVED, 2},
                 {irr::EMIE_MMOUSE_LEFT_UP, 0},      {irr::EMIE_RMOUSE_PRESSED_DOWN, 2}};
    for (const auto& step : steps) {
        event.MouseInput.Event = step.kind;
        EXPECT_TRUE(frontEnd.onEvent(event));
        EXPECT_EQ(frontEnd.mouseButtonMask(), step.mask) << step.kind;
    }
}

TEST_F(FrontEndTest, an_unchanged_window_rectangle_does_not_resize_the_driver)
{
    start();
    irr::video::IVideoDriver* driver = engine.device()->getVideoDriver();
    // Resizing the driver behind the front end's back makes a further resize visible: if the same
    // rectangle were passed on, the size would return to 800 by 600.
    driver->OnResize({10, 10});
    frontEnd.setWindowRect({0, 0, 800, 600});
    EXPECT_EQ(driver->getScreenSize(), irr::core::dimension2du(10, 10));
    // The rectangle is given by its edges: 850 - 50 and 640 - 40 give 800 by 600. A move alone,
    // with the size unchanged, still reaches the driver.
    frontEnd.setWindowRect({50, 40, 850, 640});
    EXPECT_EQ(driver->getScreenSize(), irr::core::dimension2du(800, 600));
}

TEST_F(FrontEndTest, a_modal_message_box_ends_on_its_button_or_its_deadline)
{
    start();
    // runMessageBox() does not return until the box ends, so the answer has to come from inside
    // its own frames. The hook posts a Yes event while the GUI is drawn.
    hooks.whileGuiDrawn = [this] {
        irr::SEvent event;
        event.EventType = irr::EET_GUI_EVENT;
        event.GUIEvent.Caller = nullptr;
        event.GUIEvent.Element = nullptr;
        event.GUIEvent.EventType = irr::gui::EGET_MESSAGEBOX_YES;
        engine.device()->postEventFromUser(event);
    };
    EXPECT_EQ(frontEnd.runMessageBox(irr::gui::EMBF_YES | irr::gui::EMBF_NO, 0, "Go on?"), 4);
    EXPECT_TRUE(frontEnd.currentScene()->isClosed());
    EXPECT_TRUE(frontEnd.cameraAnimator()->isInputEnabled());

    // With the hook left in place the second box would be answered too and never reach its
    // deadline.
    hooks.whileGuiDrawn = nullptr;
    frontEnd.setMessageBoxDeadline(std::chrono::milliseconds(20));
    // Running out of time returns 0 and leaves the scene open, unlike an answer, which closes it.
    EXPECT_EQ(frontEnd.runMessageBox(irr::gui::EMBF_OK, 0, "Nobody answers"), 0);
    EXPECT_FALSE(frontEnd.currentScene()->isClosed());
}

TEST_F(FrontEndTest, the_message_scene_shows_the_text_and_stops_camera_input)
{
    start();
    EXPECT_EQ(frontEnd.showMessageScene(0, 0, std::string(300, 'x')), 0);
    EXPECT_FALSE(frontEnd.cameraAnimator()->isInputEnabled());
    EXPECT_EQ(frontEnd.clearColor(), 0x00395898u);
    EXPECT_EQ(frontEnd.trackingMode(), 0);
    frames(1);
    // Returning to the main scene has to restore both things the message scene changed: camera
    // input and the clear colour.
    frontEnd.showMainScene();
    EXPECT_TRUE(frontEnd.cameraAnimator()->isInputEnabled());
    EXPECT_EQ(frontEnd.clearColor(), 0xFF7F7F7Fu);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::test
