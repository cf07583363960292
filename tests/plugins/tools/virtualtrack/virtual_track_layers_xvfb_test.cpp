// Frames of the host's 3D view with the track layers: the virtual-track
// layer with five tracks, two of them selected and a line being drawn, the
// simple track and wall layers standing in for the track and wall layers, and
// in Chinese on a 1024 x 768 screen a move of two tracks whose robot goes, and
// one the robot takes after its deadline, drawn where the robot then holds them.
#include "views/nrvn_main_frm_map_view.h"

#include "host_api/commands/i_command.h"
#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "host_api/commands/request_follower.h"
#include "host_api/commands/unfinished_actions.h"
#include "support/app/box_picture.h"
#include "support/app/capturing_map_view.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/instant_wait_policy.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/socket_robot.h"
#include "support/test_executable.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_data.h"
#include "support/app/office_scene.h"
#include "support/app/screenshot.h"
#include "support/app/stub_main_window_shell.h"
#include "support/window_exposed.h"
#include "tools/simple_layers/simple_layer_plugin.h"
#include "tools/virtualtrack/track_commands.h"
#include "tools/virtualtrack/virtual_track_plugin.h"
#include "workmodes/host_workmode_catalogue.h"
#include "workspace/workspace_service.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::OfficeScene;

// Five tracks through the robot's room and the corridor, ids as the robot gives them.
std::vector<core::Line> fiveTracks()
{
    // The casts keep the arithmetic below in float. The tests compute their expected points from
    // the same two constants, so moving the robot in the scene moves the tracks and the
    // expectations together.
    const float x = static_cast<float>(OfficeScene::robotX);
    const float y = static_cast<float>(OfficeScene::robotY);
    // Tracks 1 to 4 close a loop: track 1 ends at (x + 2.5, y - 1), where track 2 starts, and
    // track 4 comes back to (x - 2, y - 1). Track 5 leaves the loop from that same corner. An id
    // is its index plus one, so fiveTracks()[1] is track 2; the tests rely on this when they pick
    // tracks by index.
    return {{x - 2.0f, y - 1.0f, x + 2.5f, y - 1.0f, 1},
            {x + 2.5f, y - 1.0f, x + 2.5f, y + 1.5f, 2},
            {x + 2.5f, y + 1.5f, x - 1.5f, y + 1.5f, 3},
            {x - 1.5f, y + 1.5f, x - 2.0f, y - 1.0f, 4},
            {x - 2.0f, y - 1.0f, x - 3.5f, y - 2.5f, 5}};
}

// The host's layers and the view over the office, with the workspace started.
class TrackFrame {
public:
    // The order matters here: the layers are registered and the robot data filled in first, then
    // the window is shown, the view is initialised on that data, and last the workspace is created
    // on the initialised view. The checks are EXPECT because gtest's fatal assertions cannot be
    // used in a constructor, so a failure here is recorded and the test body still runs.
    explicit TrackFrame(QSize size = QSize(frameWidth, frameHeight)) : size(size)
    {
        context->addService(layers);
        context->addService(main);
        for (const HostLayerRow& row : hostLayers()) layers->addLayer(row.make());
        data.pose = core::Pose{OfficeScene::robotX, OfficeScene::robotY, 0, OfficeScene::robotYaw, 0, 0};
        data.poseChanged = true;
        const auto& floor = OfficeScene::floorPlan();
        // The grid is square, so the same corner and the same cell count are passed for both axes.
        data.exploreMap.mergeCells(pilotdeck::test::OfficeFloor::corner, pilotdeck::test::OfficeFloor::corner,
                                   pilotdeck::test::OfficeFloor::resolution, pilotdeck::test::OfficeFloor::cells,
                                   pilotdeck::test::OfficeFloor::cells, floor.grid.data());
        data.tracks = fiveTracks();
        // A list reaches the layers by its flag. frames() lowers the flag after one frame, so a
        // test that changes the tracks later has to raise it again.
        data.tracksChanged = true;
        data.walls = OfficeScene::virtualWalls();
        data.wallsChanged = true;
        top.resize(size);
        // The view gets the same size as its window, since render() insists that the captured
        // frame measures exactly that.
        view = new CapturingMapView(&top, size);
        view->setGeometry(QRect(QPoint(0, 0), size));
        top.show();
        EXPECT_TRUE(pilotdeck::test::waitExposed(&top));
        EXPECT_EQ(view->initialize(&data), 0);
        // The workspace takes the initialised view, and centerOnRobot() comes last because the
        // pose it needs is already in data.
        workspace = WorkspaceService::create(view, &shell, context, HostWorkmodeCatalogue::create());
        context->addService(workspace);
        view->centerOnRobot();
    }
    ~TrackFrame()
    {
        // The view stops first, then the services leave in the reverse order of their
        // registration. The context is fetched and not made by this class, so whatever was added
        // to it has to be taken out again for the next TrackFrame to start without leftovers.
        view->shutdown();
        context->removeService(workspace);
        context->removeService(main);
        context->removeService(layers);
    }

    QPoint pixelOf(float x, float y)
    {
        QPoint pixel;
        // EXPECT again, since a fatal assertion cannot leave a function that returns a value. If
        // the mapping fails, the caller still gets a point, and the test is marked as failed.
        EXPECT_TRUE(workspace->mapToScreen(MapPoint{x, y}, pixel));
        return pixel;
    }
    void render(const QString& file)
    {
        frames(20);
        // A wrong size leaves render() before the file is written, but not the test that called
        // it.
        ASSERT_EQ(view->frame.size(), size);
        EXPECT_TRUE(view->frame.save(screenshotPath(file)));
    }
    // The camera settles over the first frames; pixels map only after them.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The update event comes before the drawing and the end event after it, so whatever
            // listens to them sees the order of one turn of the main loop.
            main->updateEvent().fire();
            view->renderFrame();
            main->updateEndEvent().fire();
            // Changes count for one frame. With tracksChanged raised before frames(20), the first
            // round hands the new list over and the other 19 draw from what the layers have kept.
            data.exploreMap.resetChanges();
            data.tracksChanged = false;
            data.wallsChanged = false;
        }
    }

    const QSize size;
    const boost::shared_ptr<context::ApplicationContext> context = context::getApplicationContext();
    const boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    const boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    // Built from context, which therefore has to be declared above it.
    const boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(context);
    // The view is initialised on data and its window is declared further down. Members go in
    // reverse order, so the window is destroyed before the data; keep data and shell above top.
    FakeRobotData data;
    StubMainWindowShell shell;
    QWidget top;
    CapturingMapView* view = nullptr;
    boost::shared_ptr<WorkspaceService> workspace;
};

// The plug-in is initialised on the frame's host, its drawing command is found in the context and
// run, and a drag is dispatched to the workspace by hand. The picture is taken while the button is
// still down.
TEST(VirtualTrackLayersScreenshot, five_tracks_two_selected_and_a_line_being_drawn)
{
    TrackFrame frame;
    const auto plugin = boost::make_shared<VirtualTrackPlugin>();
    ASSERT_TRUE(plugin->initialize(frame.pluginHost));
    // Indexes 1 and 2 are the tracks with ids 2 and 3, two sides of the loop that meet at (x +
    // 2.5, y + 1.5).
    for (const core::Line& track : {fiveTracks()[1], fiveTracks()[2]})
        frame.workspace->addSelection(track, VirtualTrackPlugin::trackKind, VirtualTrackPlugin::selectedArgb, false);
    // The line workmode's preview, half-way through a drag.
    boost::shared_ptr<ICommand> draw;
    // Commands are registered as services, so the cast sorts out the other services and the
    // identifier picks the command.
    for (const auto& service : frame.context->getAllServices()) {
        const auto command = boost::dynamic_pointer_cast<ICommand>(service);
        if (command && command->getId() == "pilotdeck.plugin.virtualtrack.command_drawlinetrack") draw = command;
    }
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->execute(nullptr), 0);
    // The pixels of both ends are worked out once and used for the whole drag, so the camera has
    // to be at rest before they are taken.
    frame.frames(20);
    const float x = static_cast<float>(OfficeScene::robotX);
    const float y = static_cast<float>(OfficeScene::robotY);
    const QPoint from = frame.pixelOf(x - 0.5f, y + 0.5f);
    const QPoint to = frame.pixelOf(x + 1.5f, y + 0.2f);
    // A hover, a press and a move with the left button held, without a release: the line stays a
    // preview. In a move event the button that caused it is none, and the held one stands in the
    // second button argument.
    frame.workspace->dispatchMouseMove(QMouseEvent(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    frame.workspace->dispatchMousePress(
        QMouseEvent(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    frame.workspace->dispatchMouseMove(QMouseEvent(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
    // The preview is kept as a selection of the track kind. Exactly one entry shows that the two
    // tracks selected above have left the selection.
    const auto preview = frame.workspace->selectionOfKind(VirtualTrackPlugin::trackKind);
    ASSERT_EQ(preview.size(), 1u) << "the preview alone";
    // The ends went from map to whole pixels and back, so they are compared within 0.05 and not
    // exactly.
    EXPECT_NEAR(preview[0].startX, x - 0.5f, 0.05f);
    EXPECT_NEAR(preview[0].endY, y + 0.2f, 0.05f);
    // Drawing started from the selection; select the two tracks again next to the preview.
    for (const core::Line& track : {fiveTracks()[1], fiveTracks()[2]})
        frame.workspace->addSelection(track, VirtualTrackPlugin::trackKind, VirtualTrackPlugin::selectedArgb, false);
    frame.render(QStringLiteral("virtual_tracks.png"));
    // Ends the unfinished drag while the plug-in that owns the workmode is still initialised.
    frame.workspace->resetWorkmodes();
    plugin->finalize();
}

// The simple plug-ins are initialised after the ordinary track plug-in, because they take the
// place of layers that must already be there.
TEST(VirtualTrackLayersScreenshot, the_simple_layers_draw_tracks_and_walls_as_bars)
{
    TrackFrame frame;
    const auto tracks = boost::make_shared<VirtualTrackPlugin>();
    const auto simpleTracks = boost::make_shared<SimpleVirtualTrackPlugin>();
    const auto simpleWalls = boost::make_shared<SimpleVirtualWallPlugin>();
    ASSERT_TRUE(tracks->initialize(frame.pluginHost));
    ASSERT_TRUE(simpleTracks->initialize(frame.pluginHost));
    ASSERT_TRUE(simpleWalls->initialize(frame.pluginHost));
    // Both ordinary layers must be gone from the layer service, or the picture would show each
    // line drawn twice.
    EXPECT_EQ(frame.layers->layerById(VirtualTrackPlugin::layerId), nullptr);
    EXPECT_EQ(frame.layers->layerById("kairon.pilot_deck.layer.virtual_wall"), nullptr);
    // Kind and colour are plain numbers here: 2 with an opaque green for the track, 1 with an
    // opaque dark red for the wall. The colours are ARGB, so the leading FF is full opacity.
    frame.workspace->addSelection(fiveTracks()[0], 2, 0xFF3CB371, false);
    frame.workspace->addSelection(frame.data.walls[0], 1, 0xFFA60909, false);
    frame.render(QStringLiteral("simple_layers.png"));
    simpleWalls->finalize();
    simpleTracks->finalize();
    tracks->finalize();
}

// A connected robot falls silent, the move is started, and the connection is closed during the
// command's wait. The test then expects one box about the unfinished move, and the selection back
// at the old positions.
TEST(VirtualTrackLayersScreenshot, a_track_move_whose_robot_goes_in_chinese_at_1024_by_768)
{
    const QSize screen(1024, 768);
    TrackFrame frame(screen);
    // The translations are loaded before the plug-in is initialised and before a box is raised,
    // since the box text is compared in Chinese.
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.virtualtrack");
    ASSERT_TRUE(chinese.loaded());
    const ScriptedPromptRunner::Scope prompts;
    // The robot the move goes to, frozen: it answers nothing after connecting.
    SocketRobot socket;
    // The robot starts with the same list as the map view, so the places it holds are the ones the
    // test compares with at the end.
    socket.data().tracks = fiveTracks();
    const auto robots = boost::make_shared<FakeRobotManager>();
    robots->setSelectedRobot(socket.robot());
    frame.context->addService(robots);
    ASSERT_TRUE(socket.connect());
    socket.fake().onOther(pilotdeck::test::FakeRobot::never());
    const auto wait = std::make_shared<InstantWaitPolicy>();
    // It goes at the second round of the move's wait.
    wait->onRound([&](int round) {
        // Round 1 passes untouched, round 2 cuts the connection, and from round 3 on each round
        // sleeps 20 ms. Without the sleep the instant policy could use up the wait before the
        // closed socket is noticed, and the move would end by its deadline instead.
        if (round > 2) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (round != 2) return;
        // Set before closing, so that a reconnect made right after the close is hung up on as
        // well.
        socket.fake().setHangUpOnAccept(true);
        socket.fake().closeAll();
    });
    const auto plugin = boost::make_shared<VirtualTrackPlugin>();
    // The policy is handed over before initialize(), which registers the commands.
    plugin->setWaitPolicy(wait);
    ASSERT_TRUE(plugin->initialize(frame.pluginHost));
    boost::shared_ptr<MoveTrackCmd> move;
    // Found by type and not by identifier, because the test calls onTracksMoved(), which belongs
    // to this command.
    for (const auto& service : frame.context->getAllServices())
        if (const auto found = boost::dynamic_pointer_cast<MoveTrackCmd>(service)) move = found;
    ASSERT_NE(move, nullptr);
    // Tracks 2 and 3 dragged a metre to the left, as the move workmode leaves them.
    const std::vector<core::Line> previous{fiveTracks()[1], fiveTracks()[2]};
    // Copies with the same ids and shifted x values: track 2 goes from x + 2.5 to x + 1.5 at both
    // ends, track 3 from x + 2.5 and x - 1.5 to x + 1.5 and x - 2.5. The shifted copies are what
    // gets selected.
    std::vector<core::Line> moved = previous;
    for (core::Line& track : moved) {
        track.startX -= 1;
        track.endX -= 1;
        frame.workspace->addSelection(track, VirtualTrackPlugin::trackKind, VirtualTrackPlugin::selectedArgb, false);
    }
    frame.frames(20);
    // Keeps the map as it looks while the move is pending; it becomes the background of the box
    // picture, which is saved after the view may have changed.
    QLabel during;
    during.setPixmap(QPixmap::fromImage(frame.view->frame));
    during.resize(screen);
    move->onTracksMoved(moved, previous);
    // The box may come after onTracksMoved() has returned, so the event loop runs for up to five
    // seconds until one is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, 5000));
    // The loss is reported here with the box already recorded. Events are processed and the count
    // must still be one: the same lost move is not announced twice.
    UnfinishedActions::instance().robotLost("SN-0042");
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    // The text says that the connection to SN-0042 broke during "move tracks" and that the
    // operation may be incomplete.
    EXPECT_EQ(prompts->boxes().front().text.toStdString(),
              "与机器人 SN-0042 的连接在执行“移动轨道”时断开：该操作可能未完成。");
    EXPECT_FALSE(saveBoxOverWindow(prompts->boxes().front(), &during, QRect(QPoint(0, 0), screen), screen,
                                   "zh_track_move_robot_lost")
                     .empty());
    // Afterwards the tracks are drawn where the robot holds them; no moved copy.
    const auto shown = frame.workspace->selectionOfKind(VirtualTrackPlugin::trackKind);
    // Compared index by index, so the selection has to come back in the order of previous. The old
    // startX of both tracks is x + 2.5, the moved one x + 1.5.
    ASSERT_EQ(shown.size(), previous.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_FLOAT_EQ(shown[i].startX, previous[i].startX);
    frame.render(QStringLiteral("zh_track_move_robot_lost_map_after.png"));
    plugin->finalize();
    frame.context->removeService(robots);
}

// Here the connection holds, but the answer to the move comes too late. The command gives up with
// a box, the robot's list then shows the moved tracks, and the selection has to follow that list.
TEST(VirtualTrackLayersScreenshot, a_track_move_taken_after_its_deadline_is_drawn_where_the_robot_holds_it)
{
    const QSize screen(1024, 768);
    TrackFrame frame(screen);
    const ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                     "/pilotdeck.plugin.virtualtrack");
    ASSERT_TRUE(chinese.loaded());
    const ScriptedPromptRunner::Scope prompts;
    SocketRobot socket;
    socket.data().tracks = fiveTracks();
    const auto robots = boost::make_shared<FakeRobotManager>();
    robots->setSelectedRobot(socket.robot());
    frame.context->addService(robots);
    ASSERT_TRUE(socket.connect());
    // The controller's own time-out settles the move after the command's deadline,
    // before the robot's answer; the robot's next list shows the move.
    Json::Value failed(Json::objectValue);
    failed["code"] = 0;
    failed["codestr"] = "operation_fail";
    // Just this request is delayed, by 200 ms of real time, while the command's wait runs on the
    // instant policy and is over first. In the test above the robot stopped answering altogether.
    socket.fake().on("movelines", pilotdeck::test::FakeRobot::replyAfter(std::chrono::milliseconds(200), failed));
    const auto plugin = boost::make_shared<VirtualTrackPlugin>();
    plugin->setWaitPolicy(std::make_shared<InstantWaitPolicy>());
    ASSERT_TRUE(plugin->initialize(frame.pluginHost));
    boost::shared_ptr<MoveTrackCmd> move;
    for (const auto& service : frame.context->getAllServices())
        if (const auto found = boost::dynamic_pointer_cast<MoveTrackCmd>(service)) move = found;
    ASSERT_NE(move, nullptr);
    // Tracks 2 and 3 dragged a metre to the left, as the move workmode leaves them.
    const std::vector<core::Line> previous{fiveTracks()[1], fiveTracks()[2]};
    std::vector<core::Line> moved = previous;
    for (core::Line& track : moved) {
        track.startX -= 1;
        track.endX -= 1;
        frame.workspace->addSelection(track, VirtualTrackPlugin::trackKind, VirtualTrackPlugin::selectedArgb, false);
    }
    move->onTracksMoved(moved, previous);
    // No waiting here: the box has to be recorded by the time onTracksMoved() returns.
    ASSERT_EQ(prompts->boxes().size(), 1u);
    // It says that the robot did not respond in time and the change may still take effect, then
    // lists the track ids, 2 and 3, and the robot.
    EXPECT_EQ(prompts->boxes().front().text.toStdString(),
              "机器人未及时响应，更改可能仍会生效。\n轨道：2, 3\n机器人：SN-0042");
    // Drawn after the command has given up, so the background shows what the map holds at the
    // deadline.
    frame.frames(20);
    QLabel atDeadline;
    atDeadline.setPixmap(QPixmap::fromImage(frame.view->frame));
    atDeadline.resize(screen);
    EXPECT_FALSE(saveBoxOverWindow(prompts->boxes().front(), &atDeadline, QRect(QPoint(0, 0), screen), screen,
                                   "zh_track_move_late_box")
                     .empty());

    // Index is id minus one, so moved[0], track 2, goes to held[1] and moved[1], track 3, to
    // held[2]. This is set after the box was checked; until then the robot still reports the old
    // places.
    std::vector<core::Line> held = fiveTracks();
    held[1] = moved[0];
    held[2] = moved[1];
    // The robot's list, and the map view's.
    socket.data().tracks = held;
    frame.data.tracks = held;
    // Raised again because the frames above have lowered it; without it the layer would keep the
    // old lines.
    frame.data.tracksChanged = true;
    // The sizes are compared first because all_of is true for an empty selection. Each shown line
    // then needs a moved line with its id and exactly its startX: track 2 at x + 1.5 matches, at x
    // + 2.5 it does not. The order does not matter here.
    const auto selectedAtMoved = [&] {
        const auto shown = frame.workspace->selectionOfKind(VirtualTrackPlugin::trackKind);
        return shown.size() == moved.size() &&
               std::all_of(shown.begin(), shown.end(), [&](const core::Line& line) {
                   return std::any_of(moved.begin(), moved.end(), [&](const core::Line& m) {
                       return m.id == line.id && m.startX == line.startX;
                   });
               });
    };
    // The late answer, a look of the follow, and a loaded machine.
    const auto followed = std::chrono::milliseconds(200) + detail::followPeriod + std::chrono::seconds(5);
    ASSERT_TRUE(QTest::qWaitFor(selectedAtMoved, int(followed.count()))) << "a copy stays selected where the robot has no track";
    frame.render(QStringLiteral("zh_track_move_late_map_after.png"));
    plugin->finalize();
    frame.context->removeService(robots);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
