/*
 * Runs map uploads of the handler service against a recording controller and a fake main service,
 * then compares what the two wrote down. An upload works in the background: the test starts it,
 * waits for it to go idle, and only then reads the controller's journal of requests and the main
 * service's journal of progress, success and error lines. Most cases script the controller's
 * answers first, since an answer set after the request has gone out would come too late. Other
 * cases hold a request unanswered to look at a transfer in its middle, or call the blocking upload
 * from a worker thread. The last fixture uses the default start and done waits instead of the
 * short ones.
 */
#include "map_handler_fixture.h"
#include "support/app/chinese_translators.h"

#include "controller/data_model/robot_map_data.h"
#include "support/source_log_capture.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <thread>
#include <type_traits>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::location_provider::MapKind;
using ControllerDeviceInfo = robot_platforms::kairon::ctrl::ControllerDeviceInfo;

// Every entry gets y = 2, which is why a home dock at x = 3 shows up in the journal as
// "setHomePose 3 2".
core::PoseEntry dock(const std::string& name, double x)
{
    core::PoseEntry entry;
    entry.name = name;
    entry.pose.x = x;
    entry.pose.y = 2;
    return entry;
}

// What the map editor hands over: every element once.
RobotMapData editorRecord(size_t docks = 2)
{
    RobotMapData data;
    data.pose.x = 1;
    data.pose.y = 2;
    data.pose.yaw = 0.5;
    // Docks start at x = 3 and step by one, so two docks stand at (3, 2) and (4, 2).
    for (size_t i = 0; i < docks; ++i) data.homeDocks.push_back(dock("dock" + std::to_string(i), 3.0 + i));
    // The description repeats the first dock's pose. Without docks it stays unset, and then no
    // home pose goes out either.
    if (docks > 0) data.homeDockDesc = core::HomeDesc{data.homeDocks.front().pose, 0.46, "dock0"};
    // Two walls against one track let the journal tell them apart: walls appear as "addLines 0 2",
    // tracks as "addLines 1 1".
    data.virtualWalls = {core::Line{0, 0, 1, 1, 1}, core::Line{1, 1, 2, 2, 2}};
    data.virtualTracks = {core::Line{0, 0, 3, 3, 3}};
    data.uwbMap = features::location_provider::PointsMap(0);
    // Two points make this map non-empty, so its request appears in a full upload.
    data.uwbMap.resize(2);
    data.imageFeaturesMaps[MapKind::Kind50] = features::location_provider::ImageFeaturesMap();
    data.rectangleAreaMap = features::location_provider::RectangleAreaMap(0);
    data.pois["a"] = dock("a", 1);
    data.pois["b"] = dock("b", 2);
    return data;
}

// The progress values and texts the main service was given.
std::vector<std::string> progressValues(const FakePilotDeckMain& main)
{
    return main.journalOf("setProgressValue");
}

// Selects a robot that reports three map kinds. A test that swaps the controller must remove the
// old robot and select again, because the robot already registered is tied to the previous
// controller.
class MapHandlerUploadTest : public MapHandlerFixture {
protected:
    MapHandlerUploadTest()
    {
        selectRobot();
        controller->setMapKinds({MapKind::Explorer, MapKind::Kind50, MapKind::Maker});
    }

    // An editor upload to its end.
    void upload(const RobotMapData& data = editorRecord())
    {
        handler->uploadMap(data, nullptr);
        // The assertion leaves only this helper when it fails; the calling test still runs its own
        // checks.
        ASSERT_TRUE(waitIdle());
    }

    // Keeps the requests that carry or change map content. The localisation switch that ends an
    // upload is left out, so the last entry is the last thing the transfer itself sent.
    std::vector<std::string> sent() const
    {
        return controller->journalOf({"clearMap", "setMapAndPose", "setMapData", "setPose", "setHomeDocks",
                                      "setHomePose", "addLines", "setPois", "requestFullMapSync"});
    }
};

// Pins the whole conversation. The map kinds are asked for before anything is erased, the elements
// follow the combined map and pose request, and the points of interest wait until the full
// synchronisation has been requested.
TEST_F(MapHandlerUploadTest, a_full_upload_sends_every_element_in_order_and_ends_with_success)
{
    QSignalSpy poisUpdated(handler.get(), &MapHandlerService::updatePois);
    upload();

    // The record holds image features for Kind50 alone, yet two "setMapData 2" requests go out:
    // the kinds the robot reports take part in the choice, not just the record. "setMapData 1" is
    // the UWB map and "setMapData 3" the area map.
    const std::vector<std::string> expected = {
        "getMapKinds",      "clearMap 0",           "cancelCurrentAction", "setMapUpdate false 20",
        "setMapAndPose",    "setHomeDocks 2",       "setHomePose 3 2",     "addLines 0 2",
        "addLines 1 1",     "setMapData 1 20 true", "setMapData 2 50 false", "setMapData 2 70 false",
        "setMapData 3 80 false", "requestFullMapSync", "setPois 2",        "setMapLocalization true"};
    EXPECT_EQ(controller->journal(), expected);
    EXPECT_EQ(progressValues(*main), (std::vector<std::string>{"setProgressValue 1", "setProgressValue 20",
                                                               "setProgressValue 60", "setProgressValue 80",
                                                               "setProgressValue 100"}));
    EXPECT_EQ(main->journalOf("showProgressWidget"), std::vector<std::string>{"showProgressWidget Upload Map"});
    EXPECT_EQ(main->journalOf("setProgressSuccess"), std::vector<std::string>{"setProgressSuccess "});
    EXPECT_TRUE(errorsShown().empty());
    // The signal comes once per transfer, with both points of interest in the model by the time
    // the upload is idle.
    EXPECT_EQ(poisUpdated.count(), 1);
    EXPECT_EQ(model.getPois().size(), 2u);
    EXPECT_TRUE(model.isPoisChanged());

    const ProgressWidgetOptions options = *main->lastProgressOptions();
    EXPECT_EQ(options.minimumWidth, 400);
    EXPECT_EQ(options.minimumHeight, 200);
    EXPECT_TRUE(options.frameless);
    EXPECT_FALSE(options.reserved);
    EXPECT_TRUE(options.modal);
    EXPECT_DOUBLE_EQ(options.backgroundOpacity, 0.8);

    // The finish handler empties the data set but keeps the robot pose.
    const MapHandlerService::UploadData left = handler->uploadData();
    EXPECT_TRUE(left.homeDocks.empty());
    EXPECT_FALSE(left.homeDockPose);
    EXPECT_TRUE(left.virtualWalls.empty());
    EXPECT_TRUE(left.pois.empty());
    EXPECT_EQ(left.uwbMap.getPointCount(), 0u);
    EXPECT_DOUBLE_EQ(left.robotPose.yaw, 0.5);
}

// With one dock its pose alone says everything, so the list is skipped; with three, the list goes
// first and the pose of dock0 follows.
TEST_F(MapHandlerUploadTest, home_docks_go_out_as_a_list_only_when_there_are_several)
{
    const struct {
        size_t docks;
        std::vector<std::string> sent;
    } cases[] = {
        {0, {}},
        {1, {"setHomePose 3 2"}},
        {3, {"setHomeDocks 3", "setHomePose 3 2"}},
    };
    for (const auto& c : cases) {
        // A new controller starts with an empty journal, so each case sees only its own requests.
        // The robot has to be removed and selected again for the handler to reach it.
        controller = std::make_shared<RecordingController>();
        manager->removeAllRobots();
        selectRobot();
        upload(editorRecord(c.docks));
        EXPECT_EQ(controller->journalOf({"setHomeDocks", "setHomePose"}), c.sent) << c.docks << " docks";
    }
}

// Tracks, UWB map and area map drop out when the robot does not support them, and the upload still
// counts as a success.
TEST_F(MapHandlerUploadTest, capabilities_and_empty_elements_decide_what_is_sent)
{
    controller->setVirtualTrackSupported(false);
    controller->setUwbMapSupported(false);
    controller->setRectangleAreaMapSupported(false);
    RobotMapData data = editorRecord();
    // An empty list is still an instruction here: it goes out as "addLines 0 0". The single track
    // is in the record too, but no "addLines 1 1" may appear.
    data.virtualWalls.clear();
    data.uwbMap = {};
    upload(data);
    // An empty wall list still replaces the robot's walls; no UWB switch-off either.
    EXPECT_EQ(controller->journalOf({"addLines", "setMapData", "setMapUpdate"}),
              (std::vector<std::string>{"addLines 0 0", "setMapData 2 50 false", "setMapData 2 70 false"}));
    EXPECT_EQ(main->journalOf("setProgressSuccess").size(), 1u);
}

TEST_F(MapHandlerUploadTest, a_failed_step_ends_the_transfer_with_its_text)
{
    // Each row scripts one request to go wrong and names the last request that may still be seen.
    // A failed element leaves "setMapData 3 80 false" as the last one, so neither the
    // synchronisation nor the points of interest follow. Refused and Failed read the same to the
    // user. A refused combined request is no failure, because the map and the pose then go out
    // separately.
    const struct {
        const char* request;
        Answer answer;
        const char* shown;  // empty: the upload succeeds
        const char* lastSent;
    } cases[] = {
        {"clearMap", Answer::Refused,
         "setProgressError Failed to clear map. Robot robot (SN-1) refused the request. The robot keeps its old map. The upload stopped.", "clearMap 0"},
        // Every element request goes out before the first wait.
        {"addLines", Answer::Refused, "setProgressError Failed to set virtual walls. Robot robot (SN-1) refused the request. The robot's map was cleared. The upload stopped.",
         "setMapData 3 80 false"},
        {"setHomeDocks", Answer::Failed, "setProgressError Failed to set home docks. Robot robot (SN-1) refused the request. The robot's map was cleared. The upload stopped.",
         "setMapData 3 80 false"},
        {"setPois", Answer::Failed, "setProgressError Failed to set POIs. Robot robot (SN-1) refused the request. The robot's map was cleared. The upload stopped.",
         "setPois 2"},
        {"setMapData", Answer::Refused, "setProgressError Failed to set UWB map. Robot robot (SN-1) refused the request. The robot's map was cleared. The upload stopped.",
         "setMapData 3 80 false"},
        {"setMapAndPose", Answer::Refused, "", "setPois 2"},
    };
    for (const auto& c : cases) {
        controller = std::make_shared<RecordingController>();
        controller->setMapKinds({MapKind::Kind50});
        // The answer holds for every request of that name. With "setMapData" refused throughout,
        // the UWB map is the one reported, as the first of them in the sending order; likewise
        // "addLines" reports the walls and not the tracks.
        controller->answer(c.request, c.answer);
        manager->removeAllRobots();
        selectRobot();
        // The main service is shared by all cases while the controller is new each time, so errors
        // and successes pile up and must be compared with the counts taken before the upload.
        const size_t errorsBefore = errorsShown().size();
        const size_t successesBefore = main->journalOf("setProgressSuccess").size();
        upload();
        const std::vector<std::string> errors = errorsShown();
        if (*c.shown) {
            ASSERT_EQ(errors.size(), errorsBefore + 1) << c.request;
            EXPECT_EQ(errors.back(), c.shown);
            EXPECT_EQ(main->journalOf("setProgressSuccess").size(), successesBefore) << c.request;
            EXPECT_TRUE(handler->getUploadStatus().failed);
        } else {
            EXPECT_EQ(errors.size(), errorsBefore) << c.request;
            EXPECT_EQ(main->journalOf("setProgressSuccess").size(), successesBefore + 1) << c.request;
        }
        // Taking the last element of an empty list is undefined, so this check has to stop the
        // test first.
        ASSERT_FALSE(sent().empty());
        EXPECT_EQ(sent().back(), c.lastSent) << c.request;
    }
}

// Covers the steps that can be reached only by letting earlier requests of the same name, or the
// combined request, go a certain way first.
TEST_F(MapHandlerUploadTest, a_refused_pose_track_or_area_map_after_the_clear_names_its_step_and_the_robot)
{
    // Every case fails after the clear has been answered, so the message can say firmly that the
    // map was cleared.
    const std::string refused = " Robot robot (SN-1) refused the request. The robot's map was cleared. The upload stopped.";
    const struct {
        const char* step;
        std::function<void(RecordingController&)> script;
        std::string shown;
    } cases[] = {
        {"the pose after the combined request",
         [](RecordingController& robot) {
             // The separate pose is sent only once the combined request has been refused, so both
             // need scripting.
             robot.answer("setMapAndPose", Answer::Refused);
             robot.answer("setPose", Answer::Refused);
         },
         "Failed to set pose." + refused},
        // Walls go out first, then the tracks.
        {"virtual tracks", [](RecordingController& robot) { robot.answerNext("addLines", {Answer::Done, Answer::Refused}); },
         "Failed to set virtual tracks." + refused},
        // The UWB map and the image features go out before the area map.
        {"rectangle area map",
         [](RecordingController& robot) {
             // The answers are used up in sending order: the first goes to the UWB map, the second
             // to the image features, the third to the area map.
             robot.answerNext("setMapData", {Answer::Done, Answer::Done, Answer::Refused});
         },
         "Failed to set rectangle area map." + refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        controller = std::make_shared<RecordingController>();
        // A single kind yields a single image features request. With a second one, the third
        // scripted answer would land on it instead of on the area map.
        controller->setMapKinds({MapKind::Kind50});
        c.script(*controller);
        manager->removeAllRobots();
        selectRobot();
        upload();
        ASSERT_FALSE(errorsShown().empty());
        EXPECT_EQ(errorsShown().back(), "setProgressError " + c.shown);
    }
}

// Shows the fallback from one combined request to two, first when it works and then when the map
// alone is refused as well.
TEST_F(MapHandlerUploadTest, the_combined_request_failing_sends_map_and_pose_apart)
{
    controller->answer("setMapAndPose", Answer::Refused);
    upload();
    const std::vector<std::string> lines = controller->journalOf({"setMapAndPose", "setMapData", "setPose"});
    ASSERT_GE(lines.size(), 3u);
    // The map goes before the pose, and both before any element; the journal's "0 0" marks the map
    // itself.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"setMapAndPose", "setMapData 0 0 false", "setPose 1 2 0.5"}));
    EXPECT_TRUE(errorsShown().empty());

    // The refusal of the combined request still stands, so the second upload takes the fallback
    // again and now fails on its first half.
    controller->answer("setMapData", Answer::Refused);
    upload();
    EXPECT_EQ(errorsShown(), std::vector<std::string>{"setProgressError Failed to set map. Robot robot (SN-1) refused the request. The robot's map was cleared. The upload stopped."});
    // The pose had already gone out when the map's refusal was looked at. Nothing of the elements
    // follows it.
    EXPECT_EQ(sent().back(), "setPose 1 2 0.5");
}

// Here the clear is answered and the cancel is found between two steps, so no error is shown. A
// cancel during an unanswered clear does show one, as the test of a second upload expects.
TEST_F(MapHandlerUploadTest, cancel_mid_upload_shows_no_success_but_rereads_the_pois_and_clears)
{
    QSignalSpy poisUpdated(handler.get(), &MapHandlerService::updatePois);
    // Pressing cancel from the hook ties it to the moment the clear is recorded, which a timer
    // could not do reliably.
    controller->setCallHook([this](const std::string& line) {
        if (line == "clearMap 0") main->pressCancel();
    });
    upload();
    // The finish handler also runs after a cancel: it turns localisation back on, announces the
    // points of interest and empties the data set.
    EXPECT_EQ(controller->journal().back(), "setMapLocalization true");
    EXPECT_TRUE(controller->journalOf({"setMapAndPose", "addLines"}).empty());
    EXPECT_TRUE(main->journalOf("setProgressSuccess").empty());
    EXPECT_TRUE(errorsShown().empty());
    EXPECT_EQ(poisUpdated.count(), 1);
    EXPECT_TRUE(handler->uploadData().homeDocks.empty());
}

// While a transfer runs, every other entry point must turn the caller away before it changes the
// data set, the progress panel or the robot.
TEST_F(MapHandlerUploadTest, a_second_upload_while_one_runs_is_refused_and_touches_nothing)
{
    // The robot never answers the clear, so the first upload stays in its wait for as long as the
    // test needs it.
    controller->answer("clearMap", Answer::Held);
    handler->uploadMap(editorRecord(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !controller->journalOf({"clearMap"}).empty(); }, 10000));

    // This record has one dock and the running one has two, so a data set overwritten by mistake
    // would show a size of 1 below.
    handler->uploadMap(editorRecord(1), nullptr);
    handler->startUploadMapAndPose();
    handler->uploadRobotPose(core::Pose{}, nullptr);
    EXPECT_FALSE(handler->stopActions());
    EXPECT_FALSE(handler->resumeMapping());
    // The loaders would write the set the task reads.
    EXPECT_FALSE(handler->loadCompositeMapFile("unread.nvcm"));
    EXPECT_FALSE(handler->loadRobotPoseFile("unread.json"));
    // Lets anything the refused calls might have queued for this thread run before the checks.
    QCoreApplication::processEvents();
    // The first transfer's data and handles are untouched.
    EXPECT_EQ(handler->uploadData().homeDocks.size(), 2u);
    EXPECT_EQ(main->journalOf("showProgressWidget").size(), 1u);
    EXPECT_EQ(controller->journalOf({"getMapKinds"}).size(), 1u);

    // The held request would otherwise keep the task waiting; the cancel is what lets it end.
    EXPECT_TRUE(handler->cancelUpload());
    ASSERT_TRUE(waitIdle());
    // The answer to the clear never came, so the text says only that the robot may have cleared
    // its map.
    EXPECT_EQ(errorsShown(), std::vector<std::string>{"setProgressError Failed to clear map. The upload to robot robot "
                                                      "(SN-1) was cancelled. The robot may have cleared its map. The upload stopped."});
}

// Being busy and being ready for new work are separate: a cancel ends the first at once, the
// second comes only when the finish handler has run.
TEST_F(MapHandlerUploadTest, a_cancel_ends_busy_at_once_while_new_work_waits_for_the_finish_handler)
{
    controller->answer("clearMap", Answer::Held);
    handler->uploadMap(editorRecord(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !controller->journalOf({"clearMap"}).empty(); }, 10000));
    EXPECT_TRUE(handler->isBusy());

    EXPECT_TRUE(handler->cancelUpload());
    EXPECT_FALSE(handler->isBusy());
    // The finish handler runs on this thread, so it cannot have run yet.
    handler->uploadMap(editorRecord(1), nullptr);
    // Still one panel, so the upload called right after the cancel was turned away although the
    // service no longer reports itself busy.
    EXPECT_EQ(main->journalOf("showProgressWidget").size(), 1u);
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(handler->isBusy());
}

TEST_F(MapHandlerUploadTest, the_service_logs_under_its_own_name)
{
    // The capture has to exist before the upload starts, or the first lines would be missed.
    pilotdeck::test::SourceLogCapture log("srv.map_handler");
    handler->uploadRobotPose(core::Pose{}, nullptr);
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(log.contains("stop localization"));
    EXPECT_TRUE(log.contains("upload robot pose to kairon thread start..."));
}

TEST_F(MapHandlerUploadTest, a_robot_that_stays_in_full_sync_times_out)
{
    // A value of -1 leaves the synchronisation pending at each check, so the wait can end only by
    // its time limit. The points of interest come after that wait and are therefore not sent.
    controller->setSyncPendingChecks(-1);
    upload();
    EXPECT_EQ(errorsShown(), std::vector<std::string>{"setProgressError Sync map timeout. Robot robot (SN-1) did not answer "
                                                      "in time. The robot's map was cleared. The upload stopped."});
    EXPECT_TRUE(controller->journalOf({"setPois"}).empty());
}

TEST_F(MapHandlerUploadTest, a_short_full_sync_is_waited_for)
{
    // Three checks find the synchronisation still pending and a later one finds it done, which
    // stays within the limit.
    controller->setSyncPendingChecks(3);
    upload();
    EXPECT_TRUE(errorsShown().empty());
    EXPECT_EQ(controller->journalOf({"setPois"}).size(), 1u);
}

// Checks the version rule on its own, then its effect on an upload: nothing is sent for the points
// of interest, but the model still receives them and the upload succeeds.
TEST_F(MapHandlerUploadTest, release_robots_up_to_2_8_keep_their_pois)
{
    // Major and minor are each held against their own limit, 2 and 8. A 1.8 release therefore
    // keeps its points, while a 1.9 release does not, although 1.9 is the older version next to
    // 2.8. A build that is not a release does not keep them at any version listed.
    const struct {
        int major;
        int minor;
        bool release;
        bool keeps;
    } cases[] = {
        {2, 8, true, true},  {2, 8, false, false}, {1, 9, true, false}, {1, 9, false, false},
        {1, 8, true, true},  {2, 9, true, false},  {3, 0, true, false}, {0, 0, true, true},
    };
    for (const auto& c : cases) {
        ControllerDeviceInfo info;
        info.kdkMajorVersion = c.major;
        info.kdkMinorVersion = c.minor;
        info.isRtmVersion = c.release;
        EXPECT_EQ(info.keepsOwnPois(), c.keeps) << c.major << "." << c.minor << " release " << c.release;
    }

    ControllerDeviceInfo release28;
    release28.kdkMajorVersion = 2;
    release28.kdkMinorVersion = 8;
    release28.isRtmVersion = true;
    controller->setDeviceInfo(release28);
    upload();
    EXPECT_TRUE(controller->journalOf({"setPois"}).empty());
    EXPECT_EQ(model.getPois().size(), 2u);
    EXPECT_EQ(main->journalOf("setProgressSuccess").size(), 1u);
}

// The two small uploads send one request each, with no clear, synchronisation or localisation
// switch around it.
TEST_F(MapHandlerUploadTest, pose_and_home_dock_pose_go_out_on_their_own)
{
    core::Pose pose;
    pose.x = 4;
    pose.y = 5;
    pose.yaw = 0.25;
    handler->uploadRobotPose(pose, nullptr);
    ASSERT_TRUE(waitIdle());
    handler->uploadHomeDockPose(pose, nullptr);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(controller->journal(), (std::vector<std::string>{"setPose 4 5 0.25", "setHomePose 4 5"}));
    EXPECT_EQ(main->journalOf("showProgressWidget"),
              (std::vector<std::string>{"showProgressWidget Upload Robot Pose", "showProgressWidget Upload Home Dock Pose"}));
    EXPECT_EQ(main->journalOf("setProgressSuccess").size(), 2u);

    controller->answer("setPose", Answer::Refused);
    handler->uploadRobotPose(pose, nullptr);
    ASSERT_TRUE(waitIdle());
    // Nothing was cleared for a pose alone, so the message says nothing about the robot's map.
    EXPECT_EQ(errorsShown(),
              std::vector<std::string>{"setProgressError Failed to set pose. Robot robot (SN-1) refused the request. The upload stopped."});
    controller->answer("setHomePose", Answer::Refused);
    handler->uploadHomeDockPose(pose, nullptr);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(errorsShown().back(),
              "setProgressError Failed to set home dock pose. Robot robot (SN-1) refused the request. The upload stopped.");

    // The translators must live until the last check. Both refusals set above still hold, so the
    // same two failures come back in Chinese.
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    handler->uploadHomeDockPose(pose, nullptr);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(errorsShown().back(), "setProgressError 设置充电桩位姿失败。机器人 robot (SN-1) 拒绝了该请求。上传已停止。");
    handler->uploadRobotPose(pose, nullptr);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(errorsShown().back(), "setProgressError 设置位姿失败。机器人 robot (SN-1) 拒绝了该请求。上传已停止。");
}

// Starting from the set already held uses the map request alone, not the combined one, and opens
// no progress panel of its own.
TEST_F(MapHandlerUploadTest, the_start_operations_send_the_loaded_set_and_keep_it)
{
    handler->uploadMap(editorRecord(), nullptr);  // fills the set, then empties it when done
    ASSERT_TRUE(waitIdle());
    const size_t before = controller->journal().size();
    handler->startUploadMap();
    ASSERT_TRUE(waitIdle());
    const std::vector<std::string> lines = controller->journal();
    // Cuts off the first upload's requests, which contain a "setMapAndPose" that would spoil the
    // check below.
    const std::vector<std::string> second(lines.begin() + static_cast<long>(before), lines.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "setMapData 0 0 false"), second.end());
    EXPECT_EQ(std::find(second.begin(), second.end(), "setMapAndPose"), second.end());
    EXPECT_EQ(second.back(), "setMapLocalization true");
    EXPECT_TRUE(main->journalOf("showProgressWidget").size() == 1u);
}

// The blocking call refuses the GUI thread before it sends anything; from a worker it returns once
// the transfer has ended.
TEST_F(MapHandlerUploadTest, the_blocking_upload_runs_on_a_worker_and_is_refused_on_the_gui_thread)
{
    EXPECT_FALSE(handler->uploadMapAndPoseSync(0, 100));
    EXPECT_TRUE(controller->journal().empty());

    // No robot handles are held yet: the user is asked, and Retry finds the robot.
    main->setMessageBoxAnswer(0x00004000);
    bool sent = false;
    std::thread worker([&] { sent = handler->uploadMapAndPoseSync(0, 40); });
    // The join comes before the result is read, so the two threads never touch it together. It
    // also stops this thread's event loop meanwhile.
    worker.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(main->boxes().size(), 1u);
    EXPECT_FALSE(handler->isBusy());
    // No localisation switch: that is the finish handlers' part.
    EXPECT_TRUE(controller->journalOf({"setMapLocalization"}).empty());
    EXPECT_EQ(controller->journalOf({"setMapAndPose"}).size(), 1u);
    // The progress lines arrive through the event loop, which the join held up, so they need a
    // wait of their own.
    ASSERT_TRUE(QTest::qWaitFor([this] { return progressValues(*main).size() >= 3; }, 10000));
    // The values stay between the two numbers passed in, 0 and 40, and the last one is 30.
    EXPECT_EQ(progressValues(*main),
              (std::vector<std::string>{"setProgressValue 0", "setProgressValue 20", "setProgressValue 30"}));
}

// A lost robot leads to one question; declining it ends the transfer with an error and without a
// single request.
TEST_F(MapHandlerUploadTest, a_lost_robot_asks_the_user_and_cancel_ends_the_transfer)
{
    controller->setConnected(false);
    main->setMessageBoxAnswer(0x00400000);  // the No button
    // Starts as true so that only the call's own result can make the check below pass.
    bool sent = true;
    std::thread worker([&] { sent = handler->uploadMapAndPoseSync(0, 100); });
    worker.join();
    EXPECT_FALSE(sent);
    ASSERT_EQ(main->boxes().size(), 1u);
    const MessageBoxRequest box = main->boxes().front();
    EXPECT_EQ(box.title, "Robot disconnected");
    EXPECT_EQ(box.text, "Robot is disconnected, please check the connection.");
    EXPECT_EQ(box.yesText, "Retry");
    EXPECT_EQ(box.noText, "Cancel");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !errorsShown().empty(); }, 10000));
    EXPECT_EQ(errorsShown(), std::vector<std::string>{"setProgressError Robot disconnected. The upload stopped."});
    EXPECT_TRUE(controller->journal().empty());
}

TEST_F(MapHandlerUploadTest, stopping_the_service_stops_a_running_task_and_waits_for_it)
{
    // Keeps the task in the middle of its wait, so stopping the service has to break that wait and
    // not merely find the task finished.
    controller->answer("clearMap", Answer::Held);
    handler->uploadMap(editorRecord(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !controller->journalOf({"clearMap"}).empty(); }, 10000));
    EXPECT_TRUE(context->stopService(handler));
    // The task has ended: nothing more reaches the robot.
    const size_t sentAtStop = controller->journal().size();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(controller->journalOf({"setMapAndPose"}).size(), 0u);
    EXPECT_LE(controller->journal().size(), sentAtStop + 1);  // the finish handler's localisation switch
}

TEST_F(MapHandlerUploadTest, an_error_without_a_user_text_only_marks_the_status)
{
    // Sent by hand with no transfer running, which separates the handling of the signal from the
    // upload itself.
    emit handler->errorOccurs("log only", "");
    EXPECT_TRUE(handler->getUploadStatus().failed);
    EXPECT_TRUE(errorsShown().empty());
}

// Holders that keep the handler by its interface must reach the service's own destructor.
static_assert(std::has_virtual_destructor<IMapHandler>::value, "IMapHandler needs a virtual destructor");

// Takes the default waits at the start and the end of a transfer, so the handling after completion
// runs at its normal pace; the other waits stay short.
class MapHandlerRealWaitTest : public MapHandlerFixture {
protected:
    MapHandlerRealWaitTest() : MapHandlerFixture(realStartAndDoneWaits()) { selectRobot(); }

    // Static because the base class needs the options before this object's own part exists.
    static MapHandlerOptions realStartAndDoneWaits()
    {
        MapHandlerOptions options = shortWaits();
        options.startWait = MapHandlerOptions().startWait;
        options.doneWait = MapHandlerOptions().doneWait;
        return options;
    }
};

TEST_F(MapHandlerRealWaitTest, the_status_is_reset_once_a_transfer_is_done)
{
    handler->startUploadMapAndPose();
    ASSERT_TRUE(waitIdle());
    const UploadStatus status = handler->getUploadStatus();
    EXPECT_TRUE(status.status.isEmpty());
    EXPECT_EQ(status.progress, 0);
    EXPECT_FALSE(status.failed);
    // The status is back at 0 while the journal still ends with 100: the reset happens after the
    // final value was shown.
    EXPECT_EQ(progressValues(*main).back(), "setProgressValue 100");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
