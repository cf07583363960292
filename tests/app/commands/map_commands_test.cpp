/*
 * Runs the commands that clear the map, the auxiliary map and the walls, and the one that toggles
 * mapping, against a scripted host, then reads back the requests the controller received. Box
 * answers are queued in prompts before a command runs, and sent() picks the requests with the
 * given names out of the record. That record grows over a whole test, so later checks list the
 * earlier requests as well.
 */
#include "commands/map_commands.h"

#include "host_command_fixture.h"
#include "support/app/fake_poi_plugin_visitor.h"
#include "support/app/recording_workmode.h"
#include "support/app/scripted_prompt_runner.h"
#include "workmodes/default_workmode.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<std::string>;
// Names matched by sent(requests). A request under another name passes these checks unnoticed, so
// a new map request has to be added here to be seen.
const Lines requests{"clearMap", "setMapUpdate", "clearLines"};

struct MapCommandsTest : HostCommandFixture {
    // Called just by the tests that count the visitor's clears. The others run without this
    // service in the context, which is a case of its own for the clear map command.
    void loadPoiPlugin()
    {
        host.context->addService(pois);
        host.context->startService(pois);
    }

    ScriptedPromptRunner::Scope prompts;
    boost::shared_ptr<FakePoiPluginVisitor> pois = boost::make_shared<FakePoiPluginVisitor>();
};

TEST_F(MapCommandsTest, clear_map_asks_first_and_on_yes_clears_the_points_of_interest_before_the_map)
{
    loadPoiPlugin();
    // The callback cannot produce 99 here, so the later check for 0 also proves that onClear ran.
    size_t clearedMapsBeforePois = 99;
    // Runs inside the visitor's clear and counts the clearMap requests sent by then: 0 means the
    // points of interest went first, 1 would mean the map did.
    pois->onClear = [&] { clearedMapsBeforePois = sent({"clearMap"}).size(); };
    const auto command = make<ClearMapCommand>();

    // No and Yes both end with result 0, so the requests and the clear count are what tell them
    // apart.
    prompts->answerBox(QMessageBox::No);
    EXPECT_EQ(run(*command), 0);
    EXPECT_TRUE(sent(requests).empty());
    EXPECT_EQ(pois->clears, 0);

    prompts->answerBox(QMessageBox::Yes);
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(pois->clears, 1);
    EXPECT_EQ(clearedMapsBeforePois, 0u);
    EXPECT_EQ(sent(requests), (Lines{"clearMap 0"}));

    // One box for each of the two runs. The check is fatal because the next line indexes into the
    // list.
    ASSERT_EQ(prompts->boxes().size(), 2u);
    const MessageBoxPrompt& box = prompts->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.text, "Do you wish to clear the existing map data?");
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.buttonTexts.at(QMessageBox::Yes), "Yes");
    EXPECT_EQ(box.buttonTexts.at(QMessageBox::No), "No");
    EXPECT_EQ(box.parent, nullptr);
}

TEST_F(MapCommandsTest, a_box_closed_without_an_answer_clears_nothing_and_no_plugin_is_needed)
{
    const auto command = make<ClearMapCommand>();
    EXPECT_EQ(run(*command), 0);  // unscripted: the box is closed
    EXPECT_TRUE(sent(requests).empty());
    prompts->answerBox(QMessageBox::Yes);
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(sent(requests), (Lines{"clearMap 0"}));
}

TEST_F(MapCommandsTest, clear_auxiliary_map_clears_kind_20_and_is_greyed_without_uwb_support)
{
    loadPoiPlugin();
    const auto command = make<ClearAuxilialyMapCommand>();
    EXPECT_TRUE(command->isEnabled());
    prompts->answerBox(QMessageBox::Yes);
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(sent(requests), (Lines{"clearMap 20"}));
    // The visitor is loaded in this test to show that clearing kind 20 leaves the points of
    // interest alone.
    EXPECT_EQ(pois->clears, 0);
    EXPECT_EQ(prompts->boxes().at(0).text, "Do you wish to clear the existing uwb map data?");

    // The command already exists when support is withdrawn, so isEnabled has to ask the controller
    // at each call and not remember an earlier answer.
    controller().setUwbMapSupported(false);
    EXPECT_FALSE(command->isEnabled());
}

TEST_F(MapCommandsTest, toggle_mapping_shows_the_mapping_bit_and_sends_the_stored_flag)
{
    const auto command = make<ToggleMappingCommand>();
    // Flags 1 leaves the bit of value 2 clear, so the command is unchecked and sends false; flags
    // 2 sets it, so it is checked and sends true.
    host.robots->robotData().ctrlFlags = 1;
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(run(*command), 0);
    host.robots->robotData().ctrlFlags = 2;
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(sent(requests), (Lines{"setMapUpdate false 0", "setMapUpdate true 0"}));
}

TEST_F(MapCommandsTest, clear_walls_clears_them_empties_the_selection_and_pops_the_select_workmode_and_above)
{
    const auto command = make<ClearWallsCommand>();
    EXPECT_FALSE(command->isEnabled()) << "the robot reports no wall";
    host.robots->robotData().walls = {core::Line{0, 0, 1, 0, 7}};
    EXPECT_TRUE(command->isEnabled());

    const auto select = boost::make_shared<RecordingWorkmode>(ClearWallsCommand::selectWorkmodeId);
    const auto above = boost::make_shared<RecordingWorkmode>("above");
    // The stack becomes default, select, above. Popping just the top one would leave the select
    // workmode active, so the command has to go down to select and take it off too.
    host.workspace->pushWorkmode(select);
    host.workspace->pushWorkmode(above);
    // Selected as kind 1, the same kind that is looked up after the run.
    host.workspace->addSelection(core::Line{0, 0, 1, 0, 7}, 1, 0xFFA60909, false);

    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(sent(requests), (Lines{"clearLines 0"}));
    EXPECT_TRUE(host.workspace->selectionOfKind(1).empty());
    EXPECT_EQ(select->deactivations(), 1);
    EXPECT_EQ(above->deactivations(), 1);
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), DefaultWorkmode::workmodeId);

    EXPECT_EQ(run(*command), 0) << "without a select workmode the stack stays";
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), DefaultWorkmode::workmodeId);
}

TEST_F(MapCommandsTest, without_a_workspace_or_a_controller_nothing_is_asked_or_sent)
{
    const auto context = bare();
    for (const boost::shared_ptr<ICommand>& command : std::vector<boost::shared_ptr<ICommand>>{
             boost::make_shared<ClearMapCommand>(context), boost::make_shared<ClearAuxilialyMapCommand>(context),
             boost::make_shared<ToggleMappingCommand>(context), boost::make_shared<ClearWallsCommand>(context)}) {
        SCOPED_TRACE(command->getId());
        EXPECT_FALSE(command->isEnabled());
        EXPECT_EQ(run(*command), 1);
    }
    // Second case: the full context is there, but no robot is selected and so there is no
    // controller to send to.
    host.robots->setSelectedRobot(nullptr);
    EXPECT_EQ(run(*make<ClearMapCommand>()), 1);
    EXPECT_EQ(run(*make<ClearWallsCommand>()), 1);
    // Boxes are recorded even when no answer is queued, so an empty list proves the controller is
    // looked for before the question is asked.
    EXPECT_TRUE(prompts->boxes().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
