// The area commands of the six plug-ins on the fake workspace with the
// recording controller: the table every command answers, the enabled rules,
// the workmode stack, and what each operation sends.
#include "area_members.h"

#include "areas/common/area_commands.h"
#include "areas/common/area_metadata.h"
#include "areas/coverage_area/coverage_area_commands.h"
#include "areas/dangerous_area/dangerous_area_commands.h"
#include "areas/elevator_area/elevator_area_commands.h"
#include "areas/forbidden_area/forbidden_area_commands.h"
#include "areas/maintenance_area/maintenance_area_commands.h"
#include "areas/schedule_area/schedule_area_commands.h"
#include "host_api/commands/i_command.h"
#include "core/metadata_json.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_workspace_host.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/source_log_capture.h"
#include "support/test_executable.h"

#include <boost/make_shared.hpp>

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using pilotdeck::test::area;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Id prefixes; a test appends the rest of the id, as in forbidden + "drawforbiddenarea". The
// restricted kind lives in the schedule_area plug-in, so its prefix carries that name.
const std::string forbidden = "pilotdeck.plugin.forbidden_area.command_";
const std::string coverage = "pilotdeck.plugin.coverage_area.command_";
const std::string restricted = "pilotdeck.plugin.schedule_area.command_";
const std::string maintenance = "pilotdeck.plugin.maintenance_area.command_";

// A selected robot whose controller is gone while its data stays.
struct DataOnlyRobot : IRobot {
    // Borrows the data and does not own it. The tests pass the fixture's own robot data, which
    // must stay alive as long as this robot is selected.
    explicit DataOnlyRobot(IRobotData* data) : data(data) {}
    std::string getId() const override { return "SN-2"; }
    std::string getName() const override { return "Robot SN-2"; }
    std::string getIp() const override { return "127.0.0.1"; }
    // A null controller next to non-null data is the point of this type: an enabled rule that
    // looked at the data alone would wrongly pass.
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getController() const override { return nullptr; }
    IRobotData* getRobotData() const override { return data; }
    NrvnRobotClientDataModelHolder* getDataModelHolder() const override { return nullptr; }
    IRobotData* data;
};

// Runs the six area plug-ins against fakes. Tests find a command by id and click it or call its
// workmode callback; the requests it makes land in the recording controller's journal, and the
// dialogs and message boxes it raises land in the scripted prompt runner. Both records grow over a
// whole test, so later expectations include what earlier steps left there.
class AreaCommandsTest : public testing::Test {
public:  // the rows of the tables set up states through it

    // The command manager and the main service are registered and the robot is connected before
    // the first plug-in starts, so a plug-in finds them in place while it initializes.
    AreaCommandsTest()
    {
        host_.context->addService(commands_);
        host_.context->addService(main_);
        host_.robots->connectRobot();
        start<ScheduleAreaPlugin>();
        start<ElevatorAreaPlugin>();
        start<ForbiddenAreaPlugin>();
        start<DangerousAreaPlugin>();
        start<CoverageAreaPlugin>();
        start<MaintenanceAreaPlugin>();
    }
    // Finalizes the plug-ins while the services are still registered, then takes the services out
    // in the reverse order of their registration.
    ~AreaCommandsTest() override
    {
        for (const auto& finalize : finalizers_) finalize();
        host_.context->removeService(main_);
        host_.context->removeService(commands_);
    }

    // Initializes one plug-in, hands its commands to the command manager and queues its finalize
    // call for the destructor.
    template <class Plugin>
    void start()
    {
        const auto plugin = boost::make_shared<Plugin>();
        EXPECT_TRUE(plugin->initialize(pluginHost_));
        // What the host's command manager does once every plug-in has started.
        for (const auto& made : plugin->commands()) commands_->addCommand(made.command);
        // The lambda holds its own shared pointer, which keeps the plug-in alive after this method
        // returns and until finalizers_ is destroyed.
        finalizers_.push_back([plugin] { plugin->finalize(); });
    }
    // Returns the very object the command manager holds, so state set through the reference, such
    // as a shorter answer wait, is still there at the next lookup. The id has to be registered,
    // since the result is dereferenced.
    ICommand& command(const std::string& id)
    {
        const auto found = commands_->command(id);
        EXPECT_TRUE(found) << id;
        return *found;
    }
    // Runs execute without asking isEnabled first. The workmode test relies on this: it clicks
    // select, move and clear on a robot without areas, where the enabled rules turn those commands
    // off.
    void click(const std::string& id) { command(id).execute(nullptr); }
    FakeRobotData& data() { return host_.robots->robotData(); }
    RecordingController& robot() { return *host_.robots->controller(); }
    // Filters the journal down to the named calls. The default names cover area changes and the
    // sweep; elevator passages have to be asked for by name, or they go unseen.
    std::vector<std::string> sent(const std::vector<std::string>& names = {"addRectangleArea", "editRectangleArea",
                                                                           "removeRectangleAreaByIds",
                                                                           "clearRectangleAreas", "startRegionSweep"})
    {
        return robot().journalOf(names);
    }
    std::string top() { return host_.workspace->currentWorkmode()->id(); }
    // Puts the area in both places the commands look at: the robot's data, which says that areas
    // exist, and the workspace items, which stand for the selection. Filling data().areas alone
    // gives the state "areas, none selected".
    void select(const RectangleArea& area)
    {
        data().areas.push_back(area);
        host_.workspace->addAreaItem(int(area.usage), area);
    }
    // The callbacks as the host workmodes call them, found through the command classes.
    template <class Command, class Arg>
    void call(const std::string& id, void (Command::*member)(const Arg&), const Arg& arg)
    {
        // The cast checks that the id belongs to the expected command class before the member is
        // called. A failed ASSERT leaves this helper but not the calling test, which goes on with
        // its next line.
        auto* typed = dynamic_cast<Command*>(&command(id));
        ASSERT_TRUE(typed) << id;
        (typed->*member)(arg);
    }

    // The member order matters. The prompt runner is built first and destroyed last, so it covers
    // everything the plug-ins do, and host_ has to come before pluginHost_, whose initializer
    // reads host_.context.
    ScriptedPromptRunner::Scope prompts_;
    FakeWorkspaceHost host_;
    boost::shared_ptr<RecordingCommandManager> commands_ = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
    std::vector<std::function<void()>> finalizers_;
};

// Flattens each command's answers into one string and compares the whole set without regard to
// order. A missing command, an extra one or a single changed field fails the test, so a new area
// command needs a new row here.
TEST_F(AreaCommandsTest, every_command_answers_its_row)
{
    // id | name | category | text (\n as "/") | tooltip | icon | key | flags
    const std::vector<std::string> table = {
        "pilotdeck.plugin.schedule_area.command_drawschedulearea|Draw Restricted Area|Restricted Area|Draw/Restricted Area|Draw/Restricted Area|res/images/icons/DrawBox.png|12|1",
        "pilotdeck.plugin.schedule_area.command_selectschedulearea|Select Restricted Area|Restricted Area|Select/Restricted Area|Select/Restricted Area|res/images/icons/SelectBox.png|14|1",
        "pilotdeck.plugin.schedule_area.command_editshcedulearea|Edit Restricted Area|Restricted Area|Edit|Edit|res/images/icons/EditRect.png|16|0",
        "pilotdeck.plugin.schedule_area.command_eraseschedulearea|Erase Restricted Area|Restricted Area|Erase/Restricted Area|Erase/Restricted Area|res/images/icons/EraseBox.png|16|0",
        "pilotdeck.plugin.schedule_area.command_moveschedulearea|Move Restricted Area|Restricted Area|Transform|Translate, Rotate, Scale|res/images/icons/MoveRect.png|16|1",
        "pilotdeck.plugin.schedule_area.command_clearschedulearea|Clear Restricted Area|Restricted Area|Clear/Restricted Area|Clear/Restricted Area|res/images/icons/ClearBoxs.png|17|0",
        "pilotdeck.plugin.schedule_area.command_setmapid|Set Map Id|Tool|Set/Map Id|Set/Map Id|res/images/icons/SelectBox.png|18|0",
        "pilotdeck.plugin.schedule_area.command_extra_restricted_point_manager|Extra Restricted Point Manager|Restricted Area|Extra/Scheduling Points|Extra/Scheduling Points|res/images/icons/SchedulingPoint.png|18|1",
        "pilotdeck.plugin.elevator_area.command_drawelevatorarea|Draw Elevator Area|Elevator Area|Draw/Elevator Area|Draw/Elevator Area|:/Elevator/res/DrawBox.png|12|1",
        "pilotdeck.plugin.elevator_area.command_selectelevatorarea|Select Elevator Area|Elevator Area|Select/Elevator Area|Select/Elevator Area|:/Elevator/res/SelectBox.png|13|1",
        "pilotdeck.plugin.elevator_area.command_eraseelevatorarea|Erase Elevator Area|Elevator Area|Erase/Elevator Area|Erase/Elevator Area|:/Elevator/res/EraseBox.png|14|0",
        "pilotdeck.plugin.elevator_area.command_clearelevatorarea|Clear Elevator Area|Elevator Area|Clear/Elevator Area|Clear/Elevator Area|:/Elevator/res/ClearBoxs.png|15|0",
        "pilotdeck.plugin.elevator_area.command_moveelevatorarea|Move Elevator Area|Elevator Area|Transform|Translate, Rotate, Scale|res/images/icons/MoveRect.png|16|1",
        "pilotdeck.plugin.elevator_area.command_extra_scheduling_point_manager|Extra Scheduling Point Manager|Elevator Area|Extra/Scheduling Points|Extra/Scheduling Points|:/Elevator/res/SchedulingPoint.png|18|1",
        "pilotdeck.plugin.elevator_area.command_enterelevatorarea|Enter Elevator Area|Elevator Area|Enter/Elevator Area|Enter/Elevator Area|:/Elevator/res/Enter.png|16|0",
        "pilotdeck.plugin.elevator_area.command_Leaveelevatorarea|Leave Elevator Area|Elevator Area|Leave/Elevator Area|Leave/Elevator Area|:/Elevator/res/Leave.png|17|0",
        "pilotdeck.plugin.forbidden_area.command_drawforbiddenarea|Draw Forbidden Area|Forbidden Area|Draw|Draw|res/images/icons/DrawBox.png|10|1",
        "pilotdeck.plugin.forbidden_area.command_quickdrawforbiddenarea|Quick Draw Forbidden Area|Forbidden Area|Quick Draw|Quick Draw|res/images/icons/QuickDraw.png|12|1",
        "pilotdeck.plugin.forbidden_area.command_selectforbiddenarea|Select Forbidden Area|Forbidden Area|Select|Select|res/images/icons/SelectBox.png|15|1",
        "pilotdeck.plugin.forbidden_area.command_editforbiddenarea|Edit Forbidden Area|Forbidden Area|Edit|Edit|res/images/icons/EditRect.png|16|0",
        "pilotdeck.plugin.forbidden_area.command_moveforbiddenarea|Move Forbidden Area|Forbidden Area|Transform|Translate, Rotate, Scale|res/images/icons/MoveRect.png|16|1",
        "pilotdeck.plugin.forbidden_area.command_eraseforbiddenarea|Erase Forbidden Area|Forbidden Area|Erase|Erase|res/images/icons/EraseBox.png|17|0",
        "pilotdeck.plugin.forbidden_area.command_clearforbiddenarea|Clear Forbidden Area|Forbidden Area|Clear|Clear|res/images/icons/ClearBoxs.png|20|0",
        "pilotdeck.plugin.dangerous_area.command_drawdangerousarea|Draw Dangerous Area|Dangerous Area|Draw/Dangerous Area|Draw/Dangerous Area|res/images/icons/DrawBox.png|12|1",
        "pilotdeck.plugin.dangerous_area.command_selectdangerousarea|Select Dangerous Area|Dangerous Area|Select/Dangerous Area|Select/Dangerous Area|res/images/icons/SelectBox.png|14|1",
        "pilotdeck.plugin.dangerous_area.command_erasedangerousareamap|Erase Dangerous Area|Dangerous Area|Erase/Dangerous Area|Erase/Dangerous Area|res/images/icons/EraseBox.png|16|0",
        "pilotdeck.plugin.dangerous_area.command_movedangerousarea|Move Dangerous Area|Dangerous Area|Transform|Translate, Rotate, Scale|res/images/icons/MoveRect.png|16|1",
        "pilotdeck.plugin.dangerous_area.command_cleardangerousareamap|Clear Dangerous Area|Dangerous Area|Clear/Dangerous Area|Clear/Dangerous Area|res/images/icons/ClearBoxs.png|17|0",
        "pilotdeck.plugin.coverage_area.command_draw_coverage_area|Draw Coverage Area|Coverage Area|Draw|Draw|res/images/icons/DrawBox.png|10|1",
        "pilotdeck.plugin.coverage_area.command_select_coverage_area|Select Coverage Area|Coverage Area|Select|Select|res/images/icons/SelectBox.png|15|1",
        "pilotdeck.plugin.coverage_area.command_edit_coverage_area|Edit Coverage Area|Coverage Area|Edit|Edit|res/images/icons/EditRect.png|16|0",
        "pilotdeck.plugin.coverage_area.command_movecoveragearea|Move Coverage Area|Coverage Area|Transform|Translate, Rotate, Scale|res/images/icons/MoveRect.png|16|1",
        "pilotdeck.plugin.coverage_area.command_erase_coverage_area|Erase Coverage Area|Coverage Area|Erase|Erase|res/images/icons/EraseBox.png|17|0",
        "pilotdeck.plugin.coverage_area.command_clear_coverage_area|Clear Coverage Area|Coverage Area|Clear|Clear|res/images/icons/ClearBoxs.png|20|0",
        "pilotdeck.plugin.coverage_area.command_sweep_coverage_area|Sweep Coverage Area|Coverage Area|Sweep|Sweep|res/images/icons/SweepRect.png|21|0",
        "pilotdeck.plugin.maintenance_area.command_drawmaintenanceareamap|Draw Maitenance Area|Maintenance Area|Draw/Maintenance Area|Draw/Maintenance Area|res/images/icons/DrawBox.png|12|1",
        "pilotdeck.plugin.maintenance_area.command_selectmaintenancearea|Select Maintenance Area|Maintenance Area|Select/Maintenance Area|Select/Maintenance Area|res/images/icons/SelectBox.png|14|1",
        "pilotdeck.plugin.maintenance_area.command_erasemaintenanceareamap|Erase Maintenance Area|Maintenance Area|Erase/Maintenance Area|Erase/Maintenance Area|res/images/icons/EraseBox.png|16|0",
        "pilotdeck.plugin.maintenance_area.command_movemaintenancearea|Move Maintenance Area|Maintenance Area|Transform|Translate, Scale|res/images/icons/MoveRect.png|16|1",
        "pilotdeck.plugin.maintenance_area.command_clearmaintenanceareamap|Clear Maintenance Area|Maintenance Area|Clear/Maintenance Area|Clear/Maintenance Area|res/images/icons/ClearBoxs.png|17|0",
    };
    // Button texts hold line breaks, which would split a row: "Draw\nRestricted Area" becomes
    // "Draw/Restricted Area".
    const auto slashed = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', '/');
        return text;
    };
    std::vector<std::string> answered;
    for (const auto& service : host_.context->getAllServices()) {
        const auto command = boost::dynamic_pointer_cast<ICommand>(service);
        // rfind with position 0 matches at the start only, so this keeps ids that begin with the
        // plug-in prefix. Services that are not commands and commands with other ids are skipped.
        if (!command || command->getId().rfind("pilotdeck.plugin.", 0) != 0) continue;
        std::ostringstream row;
        row << command->getId() << "|" << command->getName() << "|" << command->getCategory() << "|"
            << slashed(command->getText("")) << "|" << slashed(command->getText("tooltip")) << "|"
            << command->getIcon("") << "|" << command->getMenuOrder() << "|" << command->getButtonFlags();
        answered.push_back(row.str());
        // These answers are the same for all the area commands, so they are checked here and have
        // no column in the table.
        EXPECT_TRUE(command->isInMenu());
        EXPECT_FALSE(command->isOnMap());
        EXPECT_EQ(command->getMapGroup(), 255);
        EXPECT_EQ(command->getMapOrder(), 255);
        EXPECT_EQ(command->getAutoRepeatDelay(), 300);
        EXPECT_EQ(command->getAutoRepeatInterval(), 300);
        EXPECT_FALSE(command->isChecked());
        EXPECT_TRUE(command->getPlugin());
    }
    EXPECT_THAT(answered, testing::UnorderedElementsAreArray(table));
    // An unknown text key falls back to the button text and not to the tooltip, which for this
    // command is "Translate, Rotate, Scale".
    EXPECT_EQ(command(forbidden + "moveforbiddenarea").getText("anything"), "Transform");
}

// Reads the enabled state of seven forbidden area commands in a series of states. Draw and quick
// draw need a robot that supports area maps, and a workspace. Select, move and clear also need
// areas to exist. Edit needs exactly one selected area, and erase needs a selection together with
// the select workmode.
TEST_F(AreaCommandsTest, enabled_rules_follow_robot_workspace_and_selection)
{
    const RectangleArea one = area(3, ArtifactUsage::ForbiddenArea, 0, 0, 2, 0, 0.5f);
    const RectangleArea two = area(4, ArtifactUsage::ForbiddenArea, 0, 2, 2, 2, 0.5f);
    const std::vector<std::string> ids = {"drawforbiddenarea", "quickdrawforbiddenarea", "selectforbiddenarea",
                                          "moveforbiddenarea", "editforbiddenarea", "eraseforbiddenarea",
                                          "clearforbiddenarea"};
    const struct {
        const char* label;
        std::function<void(AreaCommandsTest&)> state;
        // A letter stands for enabled and a dash for disabled, by position. "DQSM-XC" means that
        // everything but edit is enabled.
        std::string enabled;  // one letter per id: draw, quick, select, move, edit, erase, clear
    } rows[] = {
        {"robot without areas", [](AreaCommandsTest&) {}, "DQ-----"},
        {"rectangle-area maps unsupported", [](AreaCommandsTest& t) { t.robot().setRectangleAreaMapSupported(false); },
         "-------"},
        {"areas, none selected", [&](AreaCommandsTest& t) { t.data().areas = {one, two}; }, "DQSM--C"},
        {"areas in the robot's map only",
         [&](AreaCommandsTest& t) {
             // The list in data().areas stays empty here, so the areas are known through the map
             // alone. The expected letters equal those of the row before: either source is enough.
             t.data().areaMap = features::location_provider::RectangleAreaMap(1);
             t.data().areaMap.appendAreas({one});
         },
         "DQSM--C"},
        {"one selected, no select workmode", [&](AreaCommandsTest& t) { t.select(one); }, "DQSME-C"},
        {"one selected while selecting",
         [&](AreaCommandsTest& t) {
             // Same selection as in the row above, but now with the select workmode on. That adds
             // the X: erase depends on the workmode and edit does not.
             t.select(one);
             t.click(forbidden + "selectforbiddenarea");
         },
         "DQSMEXC"},
        {"two selected while selecting",
         [&](AreaCommandsTest& t) {
             // With two areas selected edit goes out, since it works on a single area, while erase
             // stays available for both.
             t.select(one);
             t.select(two);
             t.click(forbidden + "selectforbiddenarea");
         },
         "DQSM-XC"},
        {"no workspace",
         [&](AreaCommandsTest& t) {
             t.data().areas = {one};
             // Move is the one command that stays enabled without a workspace, because the robot
             // still has an area; the other six go out.
             t.host_.context->removeService(t.host_.workspace);
         },
         "---M---"},
        {"no robot",
         [&](AreaCommandsTest& t) {
             t.data().areas = {one};
             t.host_.robots->setSelectedRobot(nullptr);
         },
         "-------"},
        // As while the robot is retried: its data stays, its controller is gone.
        {"robot data without a controller",
         [&](AreaCommandsTest& t) {
             t.data().areas = {one};
             t.host_.robots->setSelectedRobot(boost::make_shared<DataOnlyRobot>(&t.data()));
         },
         "-------"},
        {"one selected while selecting, then the controller gone",
         [&](AreaCommandsTest& t) {
             t.select(one);
             // The click has to come before the robot is swapped, so that the select workmode is
             // already on when the controller goes. Even erase, which had all it needs, must then
             // be off.
             t.click(forbidden + "selectforbiddenarea");
             t.host_.robots->setSelectedRobot(boost::make_shared<DataOnlyRobot>(&t.data()));
         },
         "-------"},
    };
    const std::string letters = "DQSMEXC";
    for (const auto& row : rows) {
        AreaCommandsTest& t = *this;
        // The states are applied to the one shared fixture, not to a fresh one, which is why the
        // loop undoes them at its end.
        row.state(t);
        std::string enabled;
        // Builds the string in the order of ids: index 0 adds 'D' or '-', index 5 adds 'X' or '-'.
        for (size_t i = 0; i < ids.size(); ++i) enabled += command(forbidden + ids[i]).isEnabled() ? letters[i] : '-';
        EXPECT_EQ(enabled, row.enabled) << row.label;
        // Back to the connected robot without areas, workspace in place.
        robot().setRectangleAreaMapSupported(true);
        data().areas.clear();
        data().areaMap = {};
        // Only one row removes the workspace, so it is added back just when it is missing;
        // otherwise the service would be registered a second time.
        if (!host_.context->findServiceByType(typeid(IWorkspace))) host_.context->addService(host_.workspace);
        // Selects the fake's own robot again after the rows that set a null robot or one without a
        // controller.
        host_.robots->connectRobot();
        host_.workspace->clearAreaItems();
        // Takes the select workmode off again. Left on, it would change the erase letter of the
        // next row and turn that row's click on select into a switch off.
        host_.workspace->resetWorkmodes();
    }
}

// Follows the workmode stack through the top workmode's id and the commands' checked state. Draw
// and select replace each other, while move lies on top of select and gives way to it again.
TEST_F(AreaCommandsTest, workmode_commands_toggle_replace_and_stack_on_the_selection)
{
    const std::string select = forbidden + "selectforbiddenarea";
    const std::string move = forbidden + "moveforbiddenarea";
    const std::string draw = forbidden + "drawforbiddenarea";
    click(draw);
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_createline");
    EXPECT_TRUE(command(draw).isChecked());
    // A second click unchecks.
    click(draw);
    EXPECT_FALSE(command(draw).isChecked());
    // Unchecking also takes the workmode out of the stack; it is not merely covered by another
    // one.
    EXPECT_EQ(host_.workspace->findWorkmode("com.norvane.kairon.pilot_deck.workmode_createline"), nullptr);

    // Another workmode command replaces it; the host unchecks the first.
    click(draw);
    click(select);
    EXPECT_FALSE(command(draw).isChecked());
    EXPECT_TRUE(command(select).isChecked());
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_selectrectanglearea");

    // Move goes on top of the selection; a second click leaves the user selecting.
    click(move);
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_moverectanglearea");
    // Select stays checked under move because its workmode is still in the stack, ready to come
    // back when move ends.
    EXPECT_TRUE(command(select).isChecked());
    click(move);
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_selectrectanglearea");

    // Erase pops Move (unchecked) and keeps selecting; Clear leaves selecting.
    click(move);
    // Nothing is selected here, yet erase still returns the stack to the select workmode. The move
    // command has to follow and lose its check, or its button would show a mode that is gone.
    click(forbidden + "eraseforbiddenarea");
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_selectrectanglearea");
    EXPECT_FALSE(command(move).isChecked());
    click(forbidden + "clearforbiddenarea");
    EXPECT_EQ(host_.workspace->findWorkmode("com.norvane.kairon.pilot_deck.workmode_selectrectanglearea"), nullptr);
    EXPECT_FALSE(command(select).isChecked());
    // Clear without the select workmode leaves the stack as it is.
    click(draw);
    click(forbidden + "clearforbiddenarea");
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_createline");
    // Both clears reached the robot, the one that ended selecting and the one made while drawing.
    // The request carries the kind, 4 for forbidden areas, and no ids.
    EXPECT_THAT(sent({"clearRectangleAreas"}), ElementsAre("clearRectangleAreas 4", "clearRectangleAreas 4"));
}

// An elevator area whose metadata holds the id, when one is given.
RectangleArea elevator(uint32_t id, float y, const char* elevatorId)
{
    // A null id leaves the metadata key out, while "" stores it with an empty value. The commands
    // have to treat both as an area without an id, and the tests pass both forms.
    RectangleArea made = area(id, ArtifactUsage::ElevatorArea, 0, y, 2, y, 0.8f);
    if (elevatorId) made.metadata[area_keys::elevatorId] = elevatorId;
    return made;
}

const std::string lift = "pilotdeck.plugin.elevator_area.command_";
// The select commands of the forbidden, elevator and coverage kinds all enter a workmode with this
// one id.
const std::string selectingWorkmode = "com.norvane.kairon.pilot_deck.workmode_selectrectanglearea";

TEST_F(AreaCommandsTest, elevator_passage_sends_the_id_and_the_destination_then_leaves_selecting)
{
    // Starts from exactly one selected elevator area, which a passage needs. It may be called only
    // while the select workmode is off, since a second click on select would leave the workmode;
    // here each call follows a passage that has ended it. The ASSERT leaves the lambda, not the
    // test.
    const auto selecting = [&] {
        host_.workspace->clearAreaItems();
        data().areas.clear();
        select(elevator(3, 0, "E1"));
        click(lift + "selectelevatorarea");
        ASSERT_EQ(top(), selectingWorkmode);
    };
    const auto passages = [&] { return sent({"enterElevator", "leaveElevator"}); };
    selecting();
    click(lift + "enterelevatorarea");
    EXPECT_THAT(passages(), ElementsAre("enterElevator E1"));
    EXPECT_EQ(host_.workspace->findWorkmode(selectingWorkmode), nullptr);

    // Leave asks from 0, 0 for where to go.
    selecting();
    // Values the dialog should not show, so reading 0 afterwards proves that the fields really
    // were read and that they start at 0.
    double startX = -1, startY = -1;
    // The action runs when the command opens its dialog, inside the click below. It types the
    // destination, presses the real button and returns the result the dialog then has, so the
    // button's own wiring is tested too.
    prompts_->actOnDialog([&](QDialog& dialog) {
        auto* x = dialog.findChild<QDoubleSpinBox*>("doubleSpinBoxX");
        auto* y = dialog.findChild<QDoubleSpinBox*>("doubleSpinBoxY");
        startX = x->value();
        startY = y->value();
        x->setValue(2.5);
        y->setValue(-1);
        QTest::mouseClick(dialog.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        return dialog.result();
    });
    click(lift + "Leaveelevatorarea");
    EXPECT_EQ(startX, 0);
    EXPECT_EQ(startY, 0);
    // The request carries the elevator id and then the typed x and y. The earlier enter is still
    // in the journal, so both lines are listed.
    EXPECT_THAT(passages(), ElementsAre("enterElevator E1", "leaveElevator E1 2.5 -1 0"));
    EXPECT_EQ(host_.workspace->findWorkmode(selectingWorkmode), nullptr);

    // Cancelled: nothing goes out and the operator is still selecting.
    selecting();
    // No answer is scripted this time, and the prompt runner then treats the dialog as cancelled.
    click(lift + "Leaveelevatorarea");
    EXPECT_EQ(passages().size(), 2u);
    EXPECT_EQ(top(), selectingWorkmode);
    // The second entry shows that the cancelled passage did ask for a destination and stopped
    // there.
    EXPECT_THAT(prompts_->journal(), ElementsAre("dialog Input Destination", "dialog Input Destination"));
}

// Checks both passage commands against the same selections. The select workmode is not entered in
// any row, so their enabled rule does not depend on it, unlike the rule of the erase command.
TEST_F(AreaCommandsTest, elevator_passage_needs_exactly_one_elevator_area_and_keeps_its_capital_l)
{
    const struct {
        const char* label;
        std::function<void(AreaCommandsTest&)> state;
        bool enabled;
    } rows[] = {
        {"nothing selected", [](AreaCommandsTest&) {}, false},
        {"one elevator area", [](AreaCommandsTest& t) { t.select(elevator(3, 0, "E1")); }, true},
        {"two elevator areas",
         [](AreaCommandsTest& t) {
             t.select(elevator(3, 0, "E1"));
             t.select(elevator(4, 3, "E2"));
         },
         false},
        {"a restricted area only",
         [](AreaCommandsTest& t) { t.select(area(5, ArtifactUsage::RestrictedArea, 0, 0, 2, 0, 0.5f)); }, false},
        {"no robot",
         [](AreaCommandsTest& t) {
             t.select(elevator(3, 0, "E1"));
             t.host_.robots->setSelectedRobot(nullptr);
         },
         false},
    };
    for (const auto& row : rows) {
        // Applies the row to the shared fixture. The lines after the checks reconnect the robot
        // and drop the areas, or the next row would start with a selection of its own.
        row.state(*this);
        EXPECT_EQ(command(lift + "enterelevatorarea").isEnabled(), row.enabled) << row.label;
        EXPECT_EQ(command(lift + "Leaveelevatorarea").isEnabled(), row.enabled) << row.label;
        host_.robots->connectRobot();
        host_.workspace->clearAreaItems();
        data().areas.clear();
    }
    // Lookup by id is case sensitive: the command answers to "Leaveelevatorarea", and the same id
    // with a small l finds nothing. Whoever stores or binds this id has to keep the capital.
    EXPECT_EQ(commands_->command(lift + "leaveelevatorarea"), nullptr);
}

TEST_F(AreaCommandsTest, elevator_passage_without_an_id_sends_nothing_and_failures_are_shown)
{
    // Enters the select workmode once with an area that has an id. The loop then swaps the
    // selected area without leaving the workmode, so the checks on top() show that a passage
    // without an id leaves it alone.
    select(elevator(9, 6, "E9"));
    click(lift + "selectelevatorarea");
    // A missing id and an empty one.
    for (const RectangleArea& unnamed : {elevator(3, 0, nullptr), elevator(4, 3, "")}) {
        host_.workspace->clearAreaItems();
        select(unnamed);
        click(lift + "enterelevatorarea");
        click(lift + "Leaveelevatorarea");
        EXPECT_EQ(top(), selectingWorkmode);
    }
    // Two areas and two commands give four clicks, and none of them reaches the robot.
    EXPECT_THAT(sent({"enterElevator", "leaveElevator"}), IsEmpty());
    // Not even the destination is asked for.
    EXPECT_THAT(prompts_->journal(), IsEmpty());

    host_.workspace->clearAreaItems();
    select(elevator(5, -3, "E1"));
    // The hook sees each call as its journal line. "Elevator" occurs in enterElevator and
    // leaveElevator but not in the names of the area requests.
    robot().setCallHook([](const std::string& line) {
        if (line.find("Elevator") != std::string::npos) throw robot_platforms::OperationFailException("lift busy");
    });
    // One answer is enough for the two passes: entering opens no dialog, so the accept is still
    // there when leaving asks for its destination.
    prompts_->answerDialog(QDialog::Accepted);
    for (const char* id : {"enterelevatorarea", "Leaveelevatorarea"}) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW(click(lift + id));
        ASSERT_FALSE(prompts_->boxes().empty());
        EXPECT_EQ(prompts_->boxes().back().icon, QMessageBox::Warning);
        EXPECT_EQ(prompts_->boxes().back().title, "Error");
        // The first letter tells the two ids apart: 'e' for entering, and the capital L for
        // leaving.
        const std::string step = id[0] == 'e' ? "enter the elevator" : "leave the elevator";
        // The box gives a general sentence followed by the step and the elevator. The exception's
        // own text, "lift busy", goes to the details and not into the sentence.
        EXPECT_EQ(prompts_->boxes().back().text.toStdString(),
                  "The robot could not carry out the operation.\nStep: " + step + "\nElevator: E1");
        EXPECT_EQ(prompts_->boxes().back().detailedText, "lift busy");
        // The selection workmode stays for another try.
        EXPECT_EQ(top(), selectingWorkmode);
    }
    // One box for each failed passage: a failure is reported once and not raised again further up.
    EXPECT_EQ(prompts_->boxes().size(), 2u);
    // Takes the throwing hook off before the fixture's destructor finalizes the plug-ins.
    robot().setCallHook({});
}

// Calls the line callbacks directly, in place of a line drawn with the mouse. A normal draw asks
// for the area's values in a dialog before it sends anything; a quick draw sends at once with
// fixed values.
TEST_F(AreaCommandsTest, drawing_sends_the_new_area_or_shows_why_not)
{
    using Draw = AreaLineCommand<DrawForbiddenAreaCommand, ForbiddenAreaPlugin>;
    // Cancelled, then accepted.
    call<Draw>(forbidden + "drawforbiddenarea", &Draw::onLineDrawn, core::Line{1, 1, 3, 1, 0});
    prompts_->answerDialog(QDialog::Accepted);
    // Only this second call sends an area. Its journal line reads as kind 4, id 0 for a new area,
    // start 1 1, end 3 1 and a last value of 0.
    call<Draw>(forbidden + "drawforbiddenarea", &Draw::onLineDrawn, core::Line{1, 1, 3, 1, 0});
    // The bare accept keeps the dialog's width of 0; the dialog tests cover its fields.
    EXPECT_THAT(sent(), ElementsAre("addRectangleArea 4 0 1 1 3 1 0"));
    EXPECT_EQ(robot().lastArea().usage, ArtifactUsage::ForbiddenArea);

    // The controller's own failure shows the kind's text; any other failure is only logged.
    robot().setCallHook([](const std::string& line) {
        // Matches by prefix, so just the add request fails. The call is already in the journal
        // when the hook throws, which the count of five further down depends on.
        if (line.rfind("addRectangleArea", 0) == 0) throw robot_platforms::OperationFailException("disk full");
    });
    prompts_->answerDialog(QDialog::Accepted);
    call<Draw>(forbidden + "drawforbiddenarea", &Draw::onLineDrawn, core::Line{1, 1, 3, 1, 0});
    ASSERT_FALSE(prompts_->boxes().empty());
    EXPECT_EQ(prompts_->boxes().back().title, "Error");
    // The kind's own sentence comes first and the general failure text follows the colon. The
    // SDK's message goes to the details.
    EXPECT_EQ(prompts_->boxes().back().text,
              "Failed to add forbidden area:The robot could not carry out the operation.");
    EXPECT_EQ(prompts_->boxes().back().detailedText, "disk full");
    // A runtime_error is not one of the SDK's exceptions. The command has to catch it as well, but
    // no box may appear for it.
    robot().setCallHook([](const std::string&) { throw std::runtime_error("not the SDK's"); });
    prompts_->answerDialog(QDialog::Accepted);
    // Counts boxes from before the call, since the box of the failed add above is still in the
    // list.
    const size_t boxes = prompts_->boxes().size();
    EXPECT_NO_THROW(call<Draw>(forbidden + "drawforbiddenarea", &Draw::onLineDrawn, core::Line{1, 1, 3, 1, 0}));
    EXPECT_EQ(prompts_->boxes().size(), boxes);
    robot().setCallHook({});

    using Quick = AreaLineCommand<QuickDrawForbiddenAreaCommand, ForbiddenAreaPlugin>;
    // Lengths just below, at and well above the limit: 0.09 is dropped, while 0.1 is accepted, so
    // the limit itself counts as long enough. No dialog answer is scripted, and the quick draw
    // needs none.
    for (const float length : {0.09f, 0.1f, 1.0f})
        call<Quick>(forbidden + "quickdrawforbiddenarea", &Quick::onLineDrawn, core::Line{0, 0, length, 0, 0});
    // The two failed adds were asked for too; 0.09 m adds nothing.
    const auto lines = sent();
    // One accepted add, two failed ones and two quick draws make five.
    ASSERT_EQ(lines.size(), 5u);
    // Skips the first three lines, which belong to the normal draws above. Both quick areas end in
    // the fixed value 0.1.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 3, lines.end()),
                ElementsAre("addRectangleArea 4 0 0 0 0.1 0 0.1", "addRectangleArea 4 0 0 0 1 0 0.1"));
    // Starts at 0, so the 0.1 compared below must have come from the area's metadata.
    float escape = 0;
    EXPECT_TRUE(core::getTyped(robot().lastArea().metadata, area_keys::escapeDistance, escape));
    EXPECT_FLOAT_EQ(escape, 0.1f);
}

TEST_F(AreaCommandsTest, maintenance_boxes_become_areas_and_empty_ones_are_refused)
{
    using Box = AreaBoxDrawCommand<DrawMaintenanceAreaMapCommand, MaintenanceAreaPlugin>;
    const std::string draw = maintenance + "drawmaintenanceareamap";
    // The box has its corner at 1, 2 and is 4 wide and 2 high. It becomes the horizontal middle
    // line from 1, 3 to 5, 3, since 2 + 2 / 2 = 3, and the last number, 1, is half the height.
    // Kind 3 is maintenance and id 0 marks a new area.
    call<Box>(draw, &Box::onBoxDrawn, core::RectangleF(1, 2, 4, 2));
    EXPECT_THAT(sent(), ElementsAre("addRectangleArea 3 0 1 3 5 3 1"));
    // Either side empty: the map editor could not draw the area.
    call<Box>(draw, &Box::onBoxDrawn, core::RectangleF(1, 2, 0, 2));
    call<Box>(draw, &Box::onBoxDrawn, core::RectangleF(1, 2, 0, 0));
    // Still the one area from the first box: an empty box is refused before anything is sent.
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_THAT(prompts_->journal(), ElementsAre("box Warning: rectangle is empty, can not add maintenance area",
                                                 "box Warning: rectangle is empty, can not add maintenance area"));
    // A failing request shows its message.
    robot().setCallHook([](const std::string&) { throw robot_platforms::OperationFailException("no map"); });
    // The callback has to keep the exception to itself, as a workmode calls it and does not expect
    // one.
    EXPECT_NO_THROW(call<Box>(draw, &Box::onBoxDrawn, core::RectangleF(1, 2, 4, 2)));
    EXPECT_EQ(prompts_->boxes().back().title, "Error");
    robot().setCallHook({});

    click(draw);
    // This kind is drawn as a box, so the command enters the box workmode and not the line
    // workmode of the forbidden kind.
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_createbox");
}

// Covers what happens when the robot does not know the edit request. An edit then falls back to
// removing and adding the area under its old id, and the command remembers that for later edits. A
// move has no such fallback: it reports the failure and shows the area where the robot still has
// it.
TEST_F(AreaCommandsTest, edit_and_move_keep_the_id_and_fall_back_once_the_robot_has_no_edit)
{
    // Captures the log under the command's own service id. It has to exist before the first edit,
    // or the message counted below could be missed.
    pilotdeck::test::SourceLogCapture log(
        dynamic_cast<context::IService&>(command(restricted + "editshcedulearea")).getServiceId());
    const RectangleArea old = area(5, ArtifactUsage::RestrictedArea, 0, 0, 2, 0, 0.5f);
    // Selects the same area afresh, so that exactly one is selected at every call, then accepts
    // the dialog without changing a field.
    const auto edit = [&] {
        host_.workspace->clearAreaItems();
        data().areas.clear();
        select(old);
        prompts_->answerDialog(QDialog::Accepted);
        click(restricted + "editshcedulearea");
    };
    edit();
    ASSERT_EQ(sent().size(), 1u);
    // Compares just the request, the kind 10 and the id 5, which are 22 characters. The rest of
    // the line comes from the dialog.
    EXPECT_EQ(sent()[0].substr(0, 22), "editRectangleArea 10 5");

    // Only the next edit request is answered as unsupported. The second edit below would get a
    // normal answer if it sent the request, so its absence shows that the command remembered the
    // first answer.
    robot().answerNext("editRectangleArea", {Answer::Unsupported});
    edit();
    edit();
    const auto lines = sent();
    // One line from the first edit, three from the one that fell back (edit, remove, add) and two
    // from the last (remove, add). Remove comes before add because both use id 5; the other way
    // round would delete the new area.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].substr(0, 22), "editRectangleArea 10 5");
    EXPECT_EQ(lines[2], "removeRectangleAreaByIds 10 5");
    EXPECT_EQ(lines[3].substr(0, 21), "addRectangleArea 10 5");
    // Later edits go straight to remove and add.
    EXPECT_EQ(lines[4], "removeRectangleAreaByIds 10 5");
    EXPECT_EQ(lines[5].substr(0, 21), "addRectangleArea 10 5");
    using Edit = AreaEditCommand<EditScheduleAreaCommand, ScheduleAreaPlugin, addRestrictedAreaDlg>;
    // The memory is kept in the command's own edit request, which now counts as unsupported.
    EXPECT_FALSE(dynamic_cast<Edit&>(command(restricted + "editshcedulearea")).editRequest().supported());
    const auto texts = log.texts();
    // The message is logged once although two edits used the fallback: it marks the discovery, not
    // each use.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& line) {
                                return line.find("edit rectangle area command not supported") != std::string::npos;
                            }),
              1);

    // A move has no way but the edit request: unsupported, the area stays where the robot holds it.
    using Move = AreaMoveCommand<MoveForbiddenAreaCommand, ForbiddenAreaPlugin>;
    const RectangleArea wall = area(8, ArtifactUsage::ForbiddenArea, 0, 0, 2, 0, 0.5f);
    data().areas = {wall};
    RectangleArea moved = wall;
    moved.rect = core::OrientedRect(1, 1, 3, 1, 0.5f);
    // The workspace shows the dragged copy at 1, 1 while data().areas still holds the wall at 0,
    // 0, as after a drag the robot has not confirmed yet.
    host_.workspace->addAreaItem(int(moved.usage), moved);
    // Unlike answerNext above, this answer holds for all edit requests that follow.
    robot().answer("editRectangleArea", Answer::Unsupported);
    const size_t sentBefore = sent().size();
    call<Move>(forbidden + "moveforbiddenarea", &Move::onAreaMoved, moved);
    const auto moveSent = sent();
    // Exactly one new line: the move was tried as an edit, and no remove or add came after it.
    ASSERT_EQ(moveSent.size(), sentBefore + 1);
    EXPECT_EQ(moveSent.back(), "editRectangleArea 4 8 1 1 3 1 0.5");
    std::vector<RectangleArea> shown;
    host_.workspace->areaItemsOfKind(int(moved.usage), shown);
    ASSERT_EQ(shown.size(), 1u);
    // One item is left and it starts at 0, so the robot's version has taken the place of the
    // dragged one.
    EXPECT_FLOAT_EQ(shown[0].rect.startX, 0) << "the dragged copy is no longer selected";
    EXPECT_EQ(prompts_->boxes().back().title, "Error");
    EXPECT_TRUE(prompts_->boxes().back().text.startsWith("Failed to update forbidden area:"));
}

// The kind's sentence names the refusal in the operator's language.
TEST_F(AreaCommandsTest, a_move_the_robot_refuses_is_named_in_the_kinds_sentence)
{
    using Move = AreaMoveCommand<MoveForbiddenAreaCommand, ForbiddenAreaPlugin>;
    // A refusal is a different outcome from an unsupported request: the robot knows the request
    // and says no, and the text has to say so.
    robot().answer("editRectangleArea", Answer::Refused);
    call<Move>(forbidden + "moveforbiddenarea", &Move::onAreaMoved,
               area(8, ArtifactUsage::ForbiddenArea, 0, 0, 2, 0, 0.5f));
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts_->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.title, "Error");
    // The sentence is followed by the area and the robot, so the operator can tell which change
    // failed.
    EXPECT_EQ(box.text.toStdString(),
              "Failed to update forbidden area:The robot refused the change.\nArea: 8\nRobot: SN-1");
    // There is no further message from the robot behind a refusal, so the details stay empty.
    EXPECT_TRUE(box.detailedText.isEmpty());
    EXPECT_FALSE(saveBoxPicture(box, "area_move_refused_box").empty());
}

TEST_F(AreaCommandsTest, an_unanswered_update_is_said_as_a_change_that_may_still_take_effect)
{
    using Move = AreaMoveCommand<MoveDangerousAreaCommand, DangerousAreaPlugin>;
    auto& move = dynamic_cast<Move&>(command("pilotdeck.plugin.dangerous_area.command_movedangerousarea"));
    // Shortens the wait so that the held answer runs out after 20 ms and the test does not sit
    // through the normal wait.
    move.setAnswerWait(std::chrono::milliseconds(20));
    // Held means that the request goes out and is recorded, but no answer arrives.
    robot().answer("editRectangleArea", Answer::Held);
    move.onAreaMoved(area(2, ArtifactUsage::DangerousArea, 0, 0, 1, 0, 0.5f));
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    // Compares the start of the entry, since more text may follow the sentence.
    EXPECT_EQ(prompts_->journal().back().rfind(
                  "box Warning: The robot did not answer in time. The change may still take effect.", 0),
              0u);
    // Silence must not trigger the remove and add fallback: the robot may still carry out the
    // edit, and a second change would then meet the first.
    EXPECT_THAT(sent({"addRectangleArea", "removeRectangleAreaByIds", "editRectangleArea"}),
                ElementsAre("editRectangleArea 7 2 0 0 1 0 0.5"))
        << "nothing but the edit request is sent";
}

TEST_F(AreaCommandsTest, a_failed_maintenance_area_move_shows_the_failure_itself)
{
    // The maintenance kind has no failure sentence of its own: the box shows the
    // failure, the same words the dangerous kind puts after its sentence, and the step.
    using Dangerous = AreaMoveCommand<MoveDangerousAreaCommand, DangerousAreaPlugin>;
    using Maintenance = AreaMoveCommand<MoveMaintenanceAreaCommand, MaintenanceAreaPlugin>;
    auto& dangerous = dynamic_cast<Dangerous&>(command("pilotdeck.plugin.dangerous_area.command_movedangerousarea"));
    auto& maintenance =
        dynamic_cast<Maintenance&>(command("pilotdeck.plugin.maintenance_area.command_movemaintenancearea"));
    // Both moves meet the same failure, so the two boxes can be compared with each other without
    // spelling out the failure text here.
    robot().answer("editRectangleArea", Answer::Broken);
    dangerous.onAreaMoved(area(2, ArtifactUsage::DangerousArea, 0, 0, 1, 0, 0.5f));
    maintenance.onAreaMoved(area(3, ArtifactUsage::MaintenanceArea, 0, 0, 1, 0, 0.5f));
    ASSERT_EQ(prompts_->boxes().size(), 2u);
    const QString prefix = "Failed to update dangerous area:";
    // Has to hold before the text is cut below, because mid() removes as many characters as the
    // prefix has without looking at them.
    ASSERT_TRUE(prompts_->boxes()[0].text.startsWith(prefix));
    EXPECT_EQ(prompts_->boxes()[1].title, "Error");
    EXPECT_FALSE(prompts_->boxes()[1].text.isEmpty());
    // Takes the dangerous box's text, drops the prefix and keeps what stands before the first line
    // break, which is the bare failure. The maintenance box must show exactly that, followed by
    // its step with the area id and by the robot.
    EXPECT_EQ(prompts_->boxes()[1].text, prompts_->boxes()[0].text.mid(prefix.size()).section('\n', 0, 0) +
                                             "\nStep: move maintenance area 3\nRobot: SN-1");
}

// Accepts the coming dialog and reports a drawn line to the command. The command and plug-in types
// have to be the ones behind the id, since call() casts to the class they form.
template <class Command, class Plugin>
void drawLine(AreaCommandsTest& t, const std::string& id)
{
    using Draw = AreaLineCommand<Command, Plugin>;
    t.prompts_->answerDialog(QDialog::Accepted);
    t.call<Draw>(id, &Draw::onLineDrawn, core::Line{1, 1, 3, 1, 0});
}

// Selects one area with id 5 of the given kind and runs its edit command. The expected texts of
// the edit rows name this id.
void editOne(AreaCommandsTest& t, ArtifactUsage usage, const std::string& id)
{
    t.select(area(5, usage, 0, 0, 2, 0, 0.5f));
    t.prompts_->answerDialog(QDialog::Accepted);
    t.click(id);
}

// Every failed add, edit, move and elevator passage as an operator who chose
// 中文 reads it, each kind under its own catalogue: the kind's sentence, or the
// failure with the step (and the elevator) where the kind has no sentence.
TEST_F(AreaCommandsTest, under_chinese_every_failed_change_names_its_kind_or_its_step)
{
    // A row names the plug-in whose catalogue is loaded, the action that fails and the complete
    // text of its box. Adds of most kinds end in the kind's sentence alone; edits add the area and
    // the robot; maintenance changes and elevator passages name their step instead.
    const struct {
        const char* label;
        const char* plugin;
        std::function<void(AreaCommandsTest&)> act;
        std::string text;
    } rows[] = {
        {"restricted add", "schedule_area",
         [](AreaCommandsTest& t) {
             drawLine<DrawScheduleAreaCommand, ScheduleAreaPlugin>(t, restricted + "drawschedulearea");
         },
         "添加限行区域失败：机器人无法执行该操作。"},
        {"elevator add", "elevator_area",
         [](AreaCommandsTest& t) {
             drawLine<DrawElevatorAreaCommand, ElevatorAreaPlugin>(t, lift + "drawelevatorarea");
         },
         "添加电梯区域失败：机器人无法执行该操作。"},
        {"forbidden add", "forbidden_area",
         [](AreaCommandsTest& t) {
             drawLine<DrawForbiddenAreaCommand, ForbiddenAreaPlugin>(t, forbidden + "drawforbiddenarea");
         },
         "添加禁行区域失败：机器人无法执行该操作。"},
        {"forbidden quick add", "forbidden_area",
         [](AreaCommandsTest& t) {
             drawLine<QuickDrawForbiddenAreaCommand, ForbiddenAreaPlugin>(t, forbidden + "quickdrawforbiddenarea");
         },
         "添加禁行区域失败：机器人无法执行该操作。"},
        {"dangerous add", "dangerous_area",
         [](AreaCommandsTest& t) {
             drawLine<DrawDangerousAreaCommand, DangerousAreaPlugin>(
                 t, "pilotdeck.plugin.dangerous_area.command_drawdangerousarea");
         },
         "添加危险区域失败：机器人无法执行该操作。"},
        {"coverage add", "coverage_area",
         [](AreaCommandsTest& t) {
             drawLine<DrawCoverageAreaCommand, CoverageAreaPlugin>(t, coverage + "draw_coverage_area");
         },
         "添加覆盖区域失败：机器人无法执行该操作。"},
        {"maintenance add", "maintenance_area",
         [](AreaCommandsTest& t) {
             using Box = AreaBoxDrawCommand<DrawMaintenanceAreaMapCommand, MaintenanceAreaPlugin>;
             // Maintenance areas are drawn as boxes, so drawLine does not fit here. The box is not
             // empty, or the command would refuse it before asking the robot.
             t.call<Box>(maintenance + "drawmaintenanceareamap", &Box::onBoxDrawn, core::RectangleF(1, 2, 4, 2));
         },
         "机器人无法执行该操作。\n步骤：添加维护区域"},
        {"maintenance move", "maintenance_area",
         [](AreaCommandsTest& t) {
             using Move = AreaMoveCommand<MoveMaintenanceAreaCommand, MaintenanceAreaPlugin>;
             t.call<Move>(maintenance + "movemaintenancearea", &Move::onAreaMoved,
                          area(3, ArtifactUsage::MaintenanceArea, 0, 0, 1, 0, 0.5f));
         },
         "机器人无法执行该操作。\n步骤：移动维护区域 3\n机器人：SN-1"},
        {"restricted edit", "schedule_area",
         [](AreaCommandsTest& t) { editOne(t, ArtifactUsage::RestrictedArea, restricted + "editshcedulearea"); },
         "更新限行区域失败：机器人无法执行该操作。\n区域：5\n机器人：SN-1"},
        {"forbidden edit", "forbidden_area",
         [](AreaCommandsTest& t) { editOne(t, ArtifactUsage::ForbiddenArea, forbidden + "editforbiddenarea"); },
         "更新禁行区域失败：机器人无法执行该操作。\n区域：5\n机器人：SN-1"},
        {"coverage edit", "coverage_area",
         [](AreaCommandsTest& t) { editOne(t, ArtifactUsage::CoverageArea, coverage + "edit_coverage_area"); },
         "更新覆盖区域失败：机器人无法执行该操作。\n区域：5\n机器人：SN-1"},
        {"elevator enter", "elevator_area",
         [](AreaCommandsTest& t) {
             t.select(elevator(3, 0, "E1"));
             t.click(lift + "enterelevatorarea");
         },
         "机器人无法执行该操作。\n步骤：进入电梯\n电梯：E1"},
        {"elevator leave", "elevator_area",
         [](AreaCommandsTest& t) {
             t.select(elevator(3, 0, "E1"));
             t.prompts_->answerDialog(QDialog::Accepted);
             t.click(lift + "Leaveelevatorarea");
         },
         "机器人无法执行该操作。\n步骤：离开电梯\n电梯：E1"},
    };
    // The robot refuses every change the way it says it could not carry one out.
    robot().setCallHook([](const std::string& line) {
        // Adds and passages fail by an exception from the call itself. Edits and moves are left
        // out of this list because they go through a request with a scripted answer, set below.
        for (const char* refused : {"addRectangleArea", "enterElevator", "leaveElevator"})
            if (line.rfind(refused, 0) == 0) throw robot_platforms::OperationFailException("no map loaded");
    });
    robot().answer("editRectangleArea", Answer::Broken);
    const std::string plugins = pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Lives for one pass of the loop, so the catalogues of two kinds do not mix. The plug-ins
        // were started before it existed, so a text is translated only if the command looks it up
        // when the box is shown.
        const ChineseTranslators chinese(plugins + "/pilotdeck.plugin." + row.plugin);
        ASSERT_TRUE(chinese.loaded());
        const size_t before = prompts_->boxes().size();
        EXPECT_NO_THROW(row.act(*this));
        // Exactly one new box, which makes back() below the box of this row.
        ASSERT_EQ(prompts_->boxes().size(), before + 1);
        const MessageBoxPrompt& box = prompts_->boxes().back();
        EXPECT_EQ(box.title.toStdString(), "错误");
        EXPECT_EQ(box.text.toStdString(), row.text);
        EXPECT_FALSE(box.detailedText.isEmpty());
        // The label is a plain character pointer; wrapping one side in std::string compares the
        // text and not the addresses.
        if (row.label == std::string("elevator enter"))
            EXPECT_FALSE(saveBoxPicture(box, "area_elevator_enter_failed_zh").empty());
        if (row.label == std::string("maintenance move"))
            EXPECT_FALSE(saveBoxPicture(box, "area_maintenance_move_failed_zh").empty());
        // An area left selected would give the next edit or passage two areas, and both need
        // exactly one.
        host_.workspace->clearAreaItems();
        data().areas.clear();
    }
    robot().setCallHook({});
}

TEST_F(AreaCommandsTest, erase_and_sweep_send_the_selection_in_order)
{
    click(coverage + "select_coverage_area");
    // The request names kind 9 and no ids, and it is sent although there is nothing to erase.
    click(coverage + "erase_coverage_area");
    // Nothing selected: the removal still goes out.
    EXPECT_THAT(sent(), ElementsAre("removeRectangleAreaByIds 9"));

    select(area(5, ArtifactUsage::CoverageArea, 0, 0, 2, 0, 0.5f));
    // The ids are deliberately out of numeric order: the sweep has to send "5 2", the order of
    // selection, and not a sorted list.
    select(area(2, ArtifactUsage::CoverageArea, 0, 3, 2, 3, 0.5f));
    click(coverage + "sweep_coverage_area");
    EXPECT_THAT(sent(), ElementsAre("removeRectangleAreaByIds 9", "startRegionSweep 5 2"));
    std::vector<RectangleArea> left;
    // 9 is the coverage kind, as in the removal line above. The sweep has dropped both items from
    // the selection.
    host_.workspace->areaItemsOfKind(9, left);
    EXPECT_THAT(left, IsEmpty());
    // The sweep clears the selection but keeps the select workmode, unlike an elevator passage,
    // which ends it.
    EXPECT_EQ(top(), "com.norvane.kairon.pilot_deck.workmode_selectrectanglearea");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
