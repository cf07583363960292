// Keeping the robot's POI list and the local one in step: every outcome of a
// robot command, the multi-POI operations and the go-to rules, over the
// recording controller with scripted futures and an instant wait policy.
#include "poi/plugin/poi_plugin.h"

#include "plugins/poi/poi_plugin_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the POI plug-in against scripted robot answers and checks what each answer leaves behind:
// the return value, the local POI map, the commands the robot received, the boxes shown and the
// log. One table of outcomes feeds both parameterised tests, the first through a whole addPoi and
// the second through the bare wait. The remaining cases script answers for each command and cover
// erase, clear, move, adjust and go-to. Answers have to be scripted before the plug-in call that
// uses them, and a lost connection shows its box only after the event loop has run.
const std::string unsupportedText = "This command is unsupported, POI will be held in Pilotdeck";

struct OutcomeCase {
    const char* label;
    Answer answer;
    // After this round the robot disconnects; 0: never.
    int disconnectAfter;
    // The plug-in core's log; empty: nothing logged.
    std::string logLine;
    // Both addPoi's return value and the POI's presence in the local map. The unsupported row has
    // true here and false in keepsPois: the POI is accepted, but only locally.
    bool stored;
    bool keepsPois;
    // "unsupported": the unsupported box; "lost": the robot's loss said as an unfinished action.
    std::string box;
    // Wait rounds used: 1 when the answer is there at once, 0 when the future is empty and there
    // is nothing to wait on, 66 when the wait runs to its deadline.
    int rounds;
    // What waitRobotTask writes: 0 for success, the robot's own code (7 here) when it refuses, -1
    // when the command ended without such a code.
    int errorCode;
    // What addPoi gives the create flow to show; empty: nothing more to say.
    std::string addError;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutcomeCase. Without it a failing row would be printed as raw bytes instead of its label.
void PrintTo(const OutcomeCase& row, std::ostream* out)
{
    *out << row.label;
}

const std::string refusedText = "Set POI failed or timeout\nPOI: p1";
const std::string unansweredAddText = "Set POI failed or timeout\nThe robot did not answer in time. The change may still "
                                   "take effect.\nStep: add a POI\nPOI: p1\nRobot: Robot SN-1 (SN-1)";

// The last row traced: the answer is held, the round callback disconnects the robot at round 3,
// and the wait ends there with 3 rounds instead of 66. Nothing is stored, the code is -1, and the
// loss is told by a box, so addError stays empty.
const OutcomeCase outcomeCases[] = {
    {"done", Answer::Done, 0, "", true, true, "", 1, 0, ""},
    {"error code", Answer::Refused, 0, "task add POI failed", false, true, "", 1, 7, refusedText},
    {"unsupported", Answer::Unsupported, 0, "command add POI failed with unsupported command", true, false,
     "unsupported", 1, -1, ""},
    {"connection fail", Answer::Failed, 0, "command add POI failed with connection fail", false, true, "lost", 1, -1,
     ""},
    {"other exception", Answer::Broken, 0, "command add POI failed with unknown exception", false, true, "", 1, -1,
     refusedText},
    {"never ready", Answer::Held, 0, "command add POI timeout", false, true, "", 66, -1, unansweredAddText},
    {"empty future", Answer::Empty, 0, "robot disconnected while waiting command add POI", false, true, "lost", 0, -1,
     ""},
    {"disconnect after 3 rounds", Answer::Held, 3, "robot disconnected while waiting command add POI", false, true,
     "lost", 3, -1, ""},
};

// The box the row expects, as title and text; the loss is said from the event loop.
void expectBox(const ScriptedPromptRunner& prompts, const std::string& box)
{
    // The loss box is queued rather than shown inside the call, so counting boxes before this
    // would find none in the "lost" rows.
    QCoreApplication::processEvents();
    // A failed ASSERT leaves only this helper, which keeps front() from being called on an empty
    // list; the calling test goes on.
    ASSERT_EQ(prompts.boxes().size(), box.empty() ? 0u : 1u);
    if (box.empty()) return;
    const MessageBoxPrompt& shown = prompts.boxes().front();
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    if (box == "lost") {
        EXPECT_EQ(shown.text.toStdString(),
                  "The connection to robot SN-1 was lost during \"Add POI\": it may not have finished.");
        return;
    }
    EXPECT_EQ(shown.title.toStdString(), "Warn");
    EXPECT_EQ(shown.text.toStdString(), unsupportedText);
    EXPECT_EQ(shown.detailedText.toStdString(), "add POI: unsupported command");
}

class PoiSyncOutcomeTest : public PoiPluginFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PoiSyncOutcomeTest, add_poi_changes_the_local_map_only_after_the_robot_took_it)
{
    const OutcomeCase& row = GetParam();
    robot().answer("addPoi", row.answer);
    if (row.disconnectAfter > 0) {
        // The callback keeps a reference to the row, which is valid because the parameter outlives
        // the test body.
        wait_->onRound([this, &row](int round) {
            if (round == row.disconnectAfter) robot().setConnected(false);
        });
    }
    QString error;
    EXPECT_EQ(plugin_->addPoi(&error, poiEntry("p1", 1, 2)), row.stored);

    EXPECT_EQ(data().pois.count("p1"), row.stored ? 1u : 0u);
    EXPECT_EQ(error.toStdString(), row.addError);
    EXPECT_EQ(plugin_->robotKeepsPois(), row.keepsPois);
    EXPECT_EQ(wait_->rounds(), row.rounds);
    expectBox(*prompts_, row.box);
    if (row.logLine.empty()) {
        EXPECT_THAT(logLines(), IsEmpty());
    } else {
        EXPECT_THAT(logLines(), ElementsAre(row.logLine));
    }
    // Exactly one command in each row: neither a refusal, a timeout nor a disconnection makes the
    // plug-in send it again.
    EXPECT_THAT(robot().journalOf({"addPoi"}), ElementsAre("addPoi p1"));
}

TEST_P(PoiSyncOutcomeTest, the_wait_reports_the_robots_error_code)
{
    const OutcomeCase& row = GetParam();
    robot().answer("erasePoi", row.answer);
    if (row.disconnectAfter > 0) {
        wait_->onRound([this, &row](int round) {
            if (round == row.disconnectAfter) robot().setConnected(false);
        });
    }
    // 99 appears in no row, so a wait that left the code unwritten would fail the comparison
    // below.
    int error = 99;
    plugin_->waitRobotTask("erase POIs", &error, robot().erasePoi("p1"));
    EXPECT_EQ(error, row.errorCode);
    // Said from the event loop, in this case.
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PoiSyncOutcomeTest, ::testing::ValuesIn(outcomeCases));

class PoiSyncTest : public PoiPluginFixture {
protected:
    void selectThree()
    {
        for (const char* id : {"p1", "p2", "p3"}) addLocal(poiEntry(id));
        enterSelectWorkmode();
        plugin_->selectPois({"p1", "p2", "p3"}, false);
    }
    void selectRobotWithoutController() { host_.robots->setSelectedRobot(boost::make_shared<StandInRobot>("SN-1", &data())); }
};

TEST_F(PoiSyncTest, erasing_three_with_one_refused_keeps_that_one_locally_and_empties_the_selection)
{
    selectThree();
    // Answers are used up in call order, and the journal check below pins that order to p1, p2,
    // p3, so the refusal falls on p2.
    robot().answerNext("erasePoi", {Answer::Done, Answer::Refused, Answer::Done});

    // True even though one erase was refused; the refusal shows only in the log and in p2 staying
    // in the map.
    EXPECT_TRUE(plugin_->eraseSelectedPois());

    EXPECT_THAT(robot().journalOf({"erasePoi"}), ElementsAre("erasePoi p1", "erasePoi p2", "erasePoi p3"));
    ASSERT_EQ(data().pois.size(), 1u);
    EXPECT_EQ(data().pois.begin()->first, "p2");
    EXPECT_TRUE(plugin_->selectedPois().empty());
    EXPECT_THAT(logLines(), ElementsAre("task erase POIs failed"));
    EXPECT_FALSE(plugin_->isSelectPoiWorkmodeActive());
}

TEST_F(PoiSyncTest, a_robot_refusing_erase_as_unsupported_gets_every_erase_then_nothing_more)
{
    selectThree();
    robot().answer("erasePoi", Answer::Unsupported);

    EXPECT_TRUE(plugin_->eraseSelectedPois());
    // The first unsupported answer doesn't cut the running batch short: all three commands go out,
    // each with its own box. Only later calls see that the robot keeps no POIs.
    EXPECT_EQ(robot().journalOf({"erasePoi"}).size(), 3u);
    EXPECT_EQ(prompts_->boxes().size(), 3u);
    EXPECT_TRUE(data().pois.empty());
    EXPECT_FALSE(plugin_->robotKeepsPois());

    // From now on the POIs are local only: no command, no box.
    QString error;
    EXPECT_TRUE(plugin_->addPoi(&error, poiEntry("p4")));
    EXPECT_TRUE(plugin_->clearPois());
    // False because adjusting has no local counterpart here, whereas add and clear still succeed
    // on the local map.
    EXPECT_FALSE(plugin_->adjustPois());
    EXPECT_THAT(robot().journalOf({"addPoi", "clearPois", "adjustPois"}), IsEmpty());
    EXPECT_EQ(prompts_->boxes().size(), 3u);
    EXPECT_TRUE(data().pois.empty());

    // A disconnection asks the next robot to keep its POIs again.
    host_.robots->robotDisconnectedEvent().fire(host_.robots->getSelectedRobot());
    EXPECT_TRUE(plugin_->robotKeepsPois());
}

TEST_F(PoiSyncTest, clearing_on_an_unsupporting_robot_clears_locally_without_a_box)
{
    addLocal(poiEntry("p1"));
    robot().answer("clearPois", Answer::Unsupported);

    EXPECT_TRUE(plugin_->clearPois());
    EXPECT_TRUE(data().pois.empty());
    EXPECT_THAT(prompts_->boxes(), IsEmpty());
    EXPECT_FALSE(plugin_->robotKeepsPois());
}

TEST_F(PoiSyncTest, clearing_that_the_robot_refused_reports_failure_and_keeps_the_local_pois)
{
    addLocal(poiEntry("p1"));
    robot().answer("clearPois", Answer::Refused);

    EXPECT_FALSE(plugin_->clearPois());
    EXPECT_EQ(data().pois.count("p1"), 1u);
    EXPECT_TRUE(data().poisChanged);
}

TEST_F(PoiSyncTest, add_poi_refusals_name_their_reason_and_send_nothing)
{
    addLocal(poiEntry("taken"));
    const struct {
        const char* label;
        std::string id;
        std::string error;
    } rows[] = {
        {"bad byte", "a b", "Invalid char ' ' in POI ID"},
        {"a letter with a diacritic is named whole", "caf\xC3\xA9", "Invalid char '\xC3\xA9' in POI ID"},
        {"duplicate", "taken", "duplicated POI ID: taken"},
    };
    // The second row's letter is two bytes in UTF-8; the message must carry both, since half of it
    // would not be valid text.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        QString error;
        EXPECT_FALSE(plugin_->addPoi(&error, poiEntry(row.id)));
        EXPECT_EQ(error.toStdString(), row.error);
    }
    EXPECT_THAT(robot().journalOf({"addPoi"}), IsEmpty());

    // The ID "fresh" passes the ID checks, so the refusal comes from the robot's state: first no
    // controller, then no selected robot at all.
    selectRobotWithoutController();
    QString error;
    EXPECT_FALSE(plugin_->addPoi(&error, poiEntry("fresh")));
    EXPECT_EQ(error.toStdString(), "no robot controller\nPOI: fresh");

    host_.robots->setSelectedRobot(nullptr);
    // A POI with a display name is reported as "Dock door (fresh)", one without by its ID alone.
    // The same error string is reused, so the exact match also shows that the old text is
    // replaced, not appended to.
    EXPECT_FALSE(plugin_->addPoi(&error, poiEntry("fresh", 0, 0, "Dock door")));
    EXPECT_EQ(error.toStdString(), "failed to get current mutable robot data\nPOI: Dock door (fresh)");
}

TEST_F(PoiSyncTest, moving_a_poi_to_the_robot_sends_the_robots_pose_and_keeps_other_metadata)
{
    core::PoseEntry entry = poiEntry("p1", 1, 1, "Desk");
    entry.metadata["custom"] = "kept";
    addLocal(entry);
    data().pose = core::Pose{2.5, -1, 0, 0.5, 0, 0};

    plugin_->movePoiToRobotPose("p1");

    EXPECT_THAT(robot().journalOf({"editPoi"}), ElementsAre("editPoi p1 2.5 -1 0.5"));
    EXPECT_EQ(data().pois["p1"].pose, data().pose);
    EXPECT_EQ(data().pois["p1"].metadata.at("custom"), "kept");
    EXPECT_EQ(data().pois["p1"].metadata.at("display_name"), "Desk");
}

TEST_F(PoiSyncTest, applying_moved_selection_stores_each_poi_and_goes_on_after_a_refusal)
{
    selectThree();
    // selectedPois() gives access to the selection itself, so these moves stay in the selection
    // until they are applied; the local map still has the old poses.
    plugin_->selectedPois()["p1"].pose.x = 1;
    plugin_->selectedPois()["p2"].pose.x = 2;
    plugin_->selectedPois()["p3"].pose.x = 3;
    // Only two answers are scripted for three edits; p3 falls back to the controller's default,
    // which accepts.
    robot().answerNext("editPoi", {Answer::Done, Answer::Refused});

    plugin_->applySelectedPois();

    EXPECT_EQ(robot().journalOf({"editPoi"}).size(), 3u);
    EXPECT_EQ(data().pois["p1"].pose.x, 1);
    // The refused edit leaves p2 at its old x of 0 in the map, while p1 and p3 take 1 and 3.
    EXPECT_EQ(data().pois["p2"].pose.x, 0);
    EXPECT_EQ(data().pois["p3"].pose.x, 3);
    // Unlike erasing, applying leaves the selection filled, the refused POI included.
    EXPECT_EQ(plugin_->selectedPois().size(), 3u);
    EXPECT_FALSE(plugin_->isSelectPoiWorkmodeActive());
}

TEST_F(PoiSyncTest, adjusting_sends_without_waiting_while_the_robot_keeps_pois)
{
    EXPECT_TRUE(plugin_->adjustPois());
    EXPECT_THAT(robot().journalOf({"adjustPois"}), ElementsAre("adjustPois"));
    // Zero rounds: the true result means the command was sent, not that the robot has carried it
    // out.
    EXPECT_EQ(wait_->rounds(), 0);
}

TEST_F(PoiSyncTest, going_to_a_poi_follows_the_track_rules_and_takes_the_pois_yaw)
{
    core::PoseEntry entry = poiEntry("p1", 1.5, -2);
    entry.pose.yaw = 0.75;
    addLocal(entry);
    robot().setVirtualTrackSupported(false);

    features::motion_planner::MoveOptions strictTrack(1, 0);
    plugin_->asyncCurrentRobotGoToPoi("p1", strictTrack);
    EXPECT_THAT(robot().journalOf({"moveTo"}), IsEmpty());
    // The options are the caller's object and the plug-in writes the yaw into it, so a move that
    // is turned down must leave it unset.
    EXPECT_FALSE(strictTrack.yaw);
    EXPECT_THAT(logLines(), IsEmpty());

    features::motion_planner::MoveOptions free(0, 0);
    plugin_->asyncCurrentRobotGoToPoi("p1", free);
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(free.yaw);
    EXPECT_EQ(*free.yaw, 0.75);
    ASSERT_EQ(robot().lastWayPoints().size(), 1u);
    EXPECT_EQ(robot().lastWayPoints().front().x, 1.5);
    EXPECT_EQ(robot().lastWayPoints().front().y, -2);

    plugin_->asyncCurrentRobotGoToPoi("gone", free);
    EXPECT_THAT(logLines(), ElementsAre("asyncCurrentRobotGoToPoi(\"gone\"), POI not found."));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
