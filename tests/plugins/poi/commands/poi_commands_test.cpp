// The "POI" tab's twelve buttons as the plug-in registers them, the tag
// request's outcomes, and the manager's list.
#include "poi/commands/create_tag_poi_cmd.h"
#include "poi/commands/poi_commands.h"
#include "poi/commands/poi_manager_cmd.h"
#include "poi/manager/poi_manager_widget.h"
#include "poi/manager/poi_widget.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/recording_command_manager.h"
#include "support/app/screenshot.h"
#include "robot_platforms/sdk_exceptions.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Copies the plug-in's commands into a recording manager, so the tests can run them by id as the
// buttons would. Tests that need the concrete class look it up in the plug-in's own context with
// command<T>().
class PoiCommandsTest : public PoiPluginFixture {
protected:
    PoiCommandsTest()
    {
        // The manager is a service of the host's context, while the commands come from the
        // plug-in's context, where services that are not commands are skipped by the cast.
        host_.context->addService(manager_);
        for (const auto& service : plugin_->applicationContext()->getAllServices()) {
            if (const auto command = boost::dynamic_pointer_cast<ICommand>(service)) manager_->addCommand(command);
        }
    }
    ~PoiCommandsTest() override
    {
        // The plug-in is finalized while the manager is still registered, so its clean-up can
        // still find the service.
        plugin_->finalize();
        host_.context->removeService(manager_);
    }
    bool checked(const char* id) { return manager_->command(id)->isChecked(); }
    // A workmode counts as running while the workspace can find it by its id, even if another one
    // lies on top of it.
    bool running(const char* workmode) { return static_cast<bool>(host_.workspace->findWorkmode(workmode)); }

    boost::shared_ptr<RecordingCommandManager> manager_ = boost::make_shared<RecordingCommandManager>();
    // Returns the first service that is a T, as an ICommand, or null if the plug-in registered
    // none.
    template <class T>
    boost::shared_ptr<ICommand> command()
    {
        for (const auto& service : plugin_->applicationContext()->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<T>(service)) return found;
        }
        return nullptr;
    }
};

TEST_F(PoiCommandsTest, the_twelve_rows)
{
    // One button: what its command must report, with the command itself looked up by class and not
    // by id, so a wrong id shows as a mismatch.
    struct Row {
        boost::shared_ptr<ICommand> command;
        std::string id, name, label, icon;
        int order, flags;
    };
    const std::string p = "pilotdeck.plugin.poi.";
    const std::string i = "res/images/icons/";
    const std::vector<Row> rows{
        {command<PoiManagerCmd>(), p + "poi_manager", "POI Manager", "POIs", i + "poi.png", 1, 0},
        {command<CreatePoiCmd>(), p + "create_poi", "Create POI", "Create\nPOI", i + "create_poi.png", 2, 1},
        {command<CreatePoiByCurrentPositionCmd>(), p + "create_poi_by_current_position",
         "Create POI by Current Position", "Create POI by\nCurrent Position",
         i + "create_poi_by_current_position.png", 3, 0},
        {command<CreateQueuePoiCmd>(), p + "create_queue_poi", "Create Queue", "Add\nQueue", i + "create_poi.png", 4, 0},
        {command<CreateTagPoiCmd>(), p + "create_tag", "Create Tag", "Add\nTag", i + "create_tag_poi.png", 4, 0},
        {command<EditPoiCmd>(), p + "edit_poi", "Edit POI", "Edit\nPOI", i + "edit_poi.png", 10, 1},
        {command<EditPoiByCurrentPositionCmd>(), p + "edit_poi_by_current_position", "Change To Current Position",
         "Change To\nCurrent Position", i + "edit_poi.png", 11, 1},
        {command<AdjustPoiCmd>(), p + "adjust_poi", "Adjust POIs", "Adjust\nPOIs", i + "edit_poi.png", 13, 1},
        {command<SelectPoiCmd>(), p + "select_poi", "Select POI", "Select\nPOI", i + "select_poi.png", 20, 1},
        {command<ErasePoiCmd>(), p + "erase_poi", "Erase POI", "Erase\nPOI", i + "erase_poi.png", 21, 0},
        {command<ClearPoiCmd>(), p + "clear_poi", "Clear POI", "Clear\nPOI", i + "clear_poi.png", 22, 0},
        {command<MovePoiCmd>(), p + "move_poi", "Move POI", "Move\nPOI", i + "move_poi.png", 25, 1},
    };
    for (const Row& row : rows) {
        // The lookup returns null for a class that is not registered, so the test has to stop here
        // before the pointer is used.
        ASSERT_TRUE(row.command) << row.id;
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.command->getId(), row.id);
        EXPECT_EQ(row.command->getName(), row.name);
        EXPECT_EQ(row.command->getText(""), row.label);
        // The tooltip repeats the button label, line break included, and not the longer name.
        EXPECT_EQ(row.command->getText("tooltip"), row.label);
        EXPECT_EQ(row.command->getIcon(""), row.icon);
        EXPECT_EQ(row.command->getCategory(), "POI");
        EXPECT_EQ(row.command->getMenuOrder(), row.order);
        EXPECT_EQ(row.command->getButtonFlags(), row.flags);
        EXPECT_TRUE(row.command->isInMenu());
        EXPECT_EQ(row.command->getPlugin(), plugin_);
    }
}

TEST_F(PoiCommandsTest, enabled_rules_under_four_host_states)
{
    // robot, POIs, selection, workspace; in the order of the columns below.
    const std::vector<std::pair<std::string, std::vector<std::string>>> enabledBy{
        {"robot", {"create_poi", "create_poi_by_current_position", "create_tag", "adjust_poi"}},
        {"pois", {"edit_poi", "edit_poi_by_current_position", "select_poi", "clear_poi"}},
        {"selection", {"erase_poi", "move_poi", "create_queue_poi"}},
        {"workspace", {"poi_manager"}},
    };
    // One host state: enter changes the host, and rules names the conditions that hold afterwards.
    struct State {
        const char* name;
        std::function<void()> enter;
        std::set<std::string> rules;
    };
    // Kept before the first state deselects the robot, so the second state can select it again.
    const boost::shared_ptr<IRobot> robot = host_.robots->getSelectedRobot();
    // The states build on each other and must run in this order: the second brings back the robot,
    // the third the workspace that the first removed, and the fourth adds a POI and selects it.
    const std::vector<State> states{
        {"no robot", [&] { host_.robots->setSelectedRobot(nullptr); host_.context->removeService(host_.workspace); },
         {}},
        {"robot without a workspace", [&] { host_.robots->setSelectedRobot(robot); }, {"robot"}},
        {"workspace without POIs", [&] { host_.context->addService(host_.workspace); }, {"robot", "workspace"}},
        {"POIs selected while selecting",
         [&] {
             addLocal(poiEntry("a", 1, 1));
             manager_->command("pilotdeck.plugin.poi.select_poi")->execute(nullptr);
             plugin_->selectPois({"a"}, false);
         },
         {"robot", "pois", "selection", "workspace"}},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.enter();
        // A command is expected to be enabled exactly when its rule is among those of the state.
        // In the third state, for example, create_poi and poi_manager are enabled, while edit_poi
        // and erase_poi are not.
        for (const auto& [rule, ids] : enabledBy) {
            for (const std::string& id : ids) {
                EXPECT_EQ(manager_->command("pilotdeck.plugin.poi." + id)->isEnabled(), state.rules.count(rule) > 0)
                    << id;
            }
        }
    }
}

TEST_F(PoiCommandsTest, toggles_uncheck_through_their_workmodes)
{
    addLocal(poiEntry("a", 1, 1));
    const auto execute = [this](const char* id) { manager_->command(std::string("pilotdeck.plugin.poi.") + id)->execute(nullptr); };
    execute("create_poi");
    EXPECT_TRUE(checked("pilotdeck.plugin.poi.create_poi"));
    // Running the same command again switches it off, and its workmode ends with it.
    execute("create_poi");
    EXPECT_FALSE(checked("pilotdeck.plugin.poi.create_poi"));
    EXPECT_FALSE(running("pilotdeck.plugin.poi.workmode_create_poi"));

    execute("create_poi");
    // Starting the selection ends the creation, and the create button loses its check without
    // being run again.
    execute("select_poi");
    EXPECT_FALSE(checked("pilotdeck.plugin.poi.create_poi"));
    EXPECT_TRUE(checked("pilotdeck.plugin.poi.select_poi"));

    plugin_->selectPois({"a"}, false);
    // Moving works on the selected POIs, so its workmode runs on top of the selection instead of
    // replacing it, and the selection survives.
    execute("move_poi");
    EXPECT_TRUE(running("pilotdeck.plugin.poi.workmode_select_poi"));
    EXPECT_EQ(plugin_->selectedPois().size(), 1u);
    // Switching the move off ends that workmode alone and leaves the selection running.
    execute("move_poi");
    EXPECT_FALSE(running("pilotdeck.plugin.poi.workmode_move_poi"));
    EXPECT_TRUE(running("pilotdeck.plugin.poi.workmode_select_poi"));
    execute("move_poi");
    // Switching off the selection underneath also ends the move on top of it, so neither button
    // stays checked.
    execute("select_poi");
    EXPECT_FALSE(running("pilotdeck.plugin.poi.workmode_move_poi"));
    EXPECT_FALSE(checked("pilotdeck.plugin.poi.move_poi"));
    EXPECT_FALSE(checked("pilotdeck.plugin.poi.select_poi"));

    execute("edit_poi");
    // The two edit commands exclude each other: starting the second unchecks the first.
    execute("edit_poi_by_current_position");
    EXPECT_FALSE(checked("pilotdeck.plugin.poi.edit_poi"));
    EXPECT_TRUE(checked("pilotdeck.plugin.poi.edit_poi_by_current_position"));
}

TEST_F(PoiCommandsTest, add_queue_attaches_to_the_first_selected_poi)
{
    // The POIs are added in the order b, a, while the queue must attach to a, so the order of
    // adding does not decide which one is first.
    addLocal(poiEntry("b", 1, 1));
    addLocal(poiEntry("a", 2, 2));
    manager_->command("pilotdeck.plugin.poi.select_poi")->execute(nullptr);
    plugin_->selectPois({"a", "b"}, false);
    std::vector<core::Metadata> requested;
    // Listening to the signal lets the test read the request itself, with the metadata the
    // workmode filled in.
    QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigReqCreateNewPoi,
                     [&requested](const core::Pose&, const core::Metadata& metadata) { requested.push_back(metadata); });
    manager_->command("pilotdeck.plugin.poi.create_queue_poi")->execute(nullptr);
    const auto queue = host_.workspace->currentWorkmode();
    ASSERT_EQ(queue->id(), "pilotdeck.plugin.poi.workmode_create_queue_poi");
    WorkmodeMouseEvent click;
    click.button = WorkmodeMouseButton::Left;
    // Press and release use the same event, so the pointer has not moved in between and this
    // counts as a click.
    queue->onMousePress(click);
    queue->onMouseRelease(click);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].at("attached_id"), "a");
}

TEST_F(PoiCommandsTest, clear_asks_first_and_no_changes_nothing)
{
    addLocal(poiEntry("a", 1, 1));
    // The answer has to be set before the command runs, because the command asks its question
    // inside execute.
    prompts_->answerBox(QMessageBox::No);
    // Answering no returns 1, the same value as a failed tag request, where a command that did its
    // work returns 0.
    EXPECT_EQ(command<ClearPoiCmd>()->execute(nullptr), 1);
    EXPECT_EQ(data().pois.size(), 1u);
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    EXPECT_EQ(prompts_->boxes()[0].text, "Do you wish to clear all the POIs?");
}

TEST_F(PoiCommandsTest, tag_failures_warn_and_request_nothing)
{
    int requests = 0;
    QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigReqCreateNewPoi,
                     [&requests](const core::Pose&, const core::Metadata&) { ++requests; });
    using Tag = boost::optional<core::VisualTagPose>;
    // Never answered.
    boost::promise<Tag> held;
    // The future is made by a function, so it is created when its case runs.
    struct Case {
        std::function<boost::shared_future<Tag>()> future;
        std::string text;
        // The exception's own message, only behind the details.
        std::string details = {};
    };
    // Builds a function that returns an already failed future. The auto parameter keeps the
    // concrete exception type, which decides the sentence shown. The promise may end here, since
    // the shared future keeps the stored exception.
    const auto failed = [](auto error) {
        return [error] {
            boost::promise<Tag> promise;
            promise.set_exception(error);
            return promise.get_future().share();
        };
    };
    // Each names the step and the robot after its sentence.
    const std::string named = "\nStep: get the tag pose\nRobot: Robot SN-1";
    // held lives until the end of the test: a promise destroyed without an answer would put a
    // broken-promise error into its future, and the first case would no longer be a timeout. The
    // percent signs in the last message must reach the details unchanged and not be read as format
    // codes.
    const std::vector<Case> cases{
        {[&held] { return held.get_future().share(); }, "Get tag pose timeout" + named},
        {[] { return boost::make_ready_future(Tag()).share(); }, "No valid tag was identified" + named},
        {failed(robot_platforms::OperationFailException("error 12")),
         "Failed to get tag pose due to camera fault" + named},
        {failed(robot_platforms::UnsupportedCommandException("no")), "This command is not supported" + named},
        {failed(std::runtime_error("bad %n%s")), "Unknwon exception:The operation failed." + named, "bad %n%s"},
    };
    for (const Case& c : cases) {
        robot().setTagPoseFuture(c.future());
        // The counter runs on through the cases, so the rounds of one case are the difference from
        // this value.
        const int roundsBefore = wait_->rounds();
        EXPECT_EQ(command<CreateTagPoiCmd>()->execute(nullptr), 1);
        // 50 rounds of 100 ms at most; a ready answer ends the first.
        EXPECT_EQ(wait_->rounds() - roundsBefore, c.text == "Get tag pose timeout" + named ? 50 : 1) << c.text;
        ASSERT_FALSE(prompts_->boxes().empty());
        EXPECT_EQ(prompts_->boxes().back().title, "Warning");
        EXPECT_EQ(prompts_->boxes().back().text.toStdString(), c.text);
        EXPECT_EQ(prompts_->boxes().back().detailedText.toStdString(), c.details);
    }
    // Checked once after the loop, so a request sent by any of the five cases would show.
    EXPECT_EQ(requests, 0);
}

// What an operator who chose 中文 reads of every way a tag request fails: no
// answer in time, a camera fault, no tag, a robot without tag poses, and a
// request that failed another way.
TEST_F(PoiCommandsTest, under_chinese_a_refused_or_failed_tag_request_names_its_step_and_robot)
{
    const ChineseTranslators chinese(poiPluginFolder);
    // Without the translations the boxes would show the English sentences, so the test stops here
    // with the plain reason.
    ASSERT_TRUE(chinese.loaded());
    using Tag = boost::optional<core::VisualTagPose>;
    // Returns the future itself and not a function that makes one, because the case table below
    // stores futures.
    const auto failed = [](auto error) {
        boost::promise<Tag> promise;
        promise.set_exception(error);
        return promise.get_future().share();
    };
    // Never answered.
    boost::promise<Tag> held;
    const std::string named = "\n步骤：获取标签位姿\n机器人：Robot SN-1";
    // The order counts: the pictures at the end pick their boxes by position, the unsupported
    // command at 0 and the timeout at 2.
    const struct {
        boost::shared_future<Tag> future;
        std::string text;
    } cases[] = {
        {failed(robot_platforms::UnsupportedCommandException("unsupported command")), "不支持该命令" + named},
        {failed(std::runtime_error("camera thread gone")), "未知异常：操作失败。" + named},
        {held.get_future().share(), "获取标签位姿超时" + named},
        {failed(robot_platforms::OperationFailException("camera 2 down")), "相机故障，获取标签位姿失败" + named},
        {boost::make_ready_future(Tag()).share(), "未识别到有效标签" + named},
    };
    for (const auto& c : cases) {
        robot().setTagPoseFuture(c.future);
        EXPECT_EQ(command<CreateTagPoiCmd>()->execute(nullptr), 1);
        ASSERT_FALSE(prompts_->boxes().empty());
        EXPECT_EQ(prompts_->boxes().back().title.toStdString(), "警告");
        EXPECT_EQ(prompts_->boxes().back().text.toStdString(), c.text);
    }
    // One box is shown for each case, so the first belongs to the unsupported command.
    EXPECT_FALSE(saveBoxPicture(prompts_->boxes().front(), "poi_tag_unsupported_zh").empty());
    EXPECT_FALSE(saveBoxPicture(prompts_->boxes()[2], "poi_tag_timeout_zh").empty());
}

TEST_F(PoiCommandsTest, a_seen_tag_asks_for_a_tag_poi_and_logs_each_id)
{
    std::vector<std::pair<core::Pose, core::Metadata>> requested;
    QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigReqCreateNewPoi,
                     [&requested](const core::Pose& pose, const core::Metadata& metadata) {
                         requested.push_back({pose, metadata});
                     });
    core::VisualTagPose tag;
    // Three ids, to show that they end up together in a single request while the log gets a line
    // for each.
    tag.tagIds = {3, 14, 15};
    tag.pose.x = 2;
    robot().setTagPoseFuture(boost::make_ready_future(boost::optional<core::VisualTagPose>(tag)).share());
    // The capture has to exist before the command runs, because the ids are logged during execute.
    pilotdeck::test::SourceLogCapture tagLog{"vemo.kairon.pilot_deck.CreateTagPoiCmd"};
    EXPECT_EQ(manager_->command("pilotdeck.plugin.poi.create_tag")->execute(nullptr), 0);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].second.at("type"), "TAG");
    // The ids are stored as array text, and the line break at the end is part of the value.
    EXPECT_EQ(requested[0].second.at("tag_ids"), "[3,14,15]\n");
    float size = 0;
    data().getRobotSize(size);
    // The tag's yaw is left at its default, so the whole offset goes into x: half the robot's size
    // plus 0.3 in front of the tag at 2. A size of 0.36 would give 2.48.
    EXPECT_NEAR(requested[0].first.x, 2 + size * 0.5 + 0.3, 1e-6);
    std::vector<std::string> lines;
    // Lines that start with "end of test " do not come from the command, so they are left out
    // before the comparison.
    for (const std::string& line : tagLog.texts()) {
        if (line.rfind("end of test ", 0) != 0) lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"identified tag id:3", "identified tag id:14", "identified tag id:15"}));
}

TEST_F(PoiCommandsTest, create_poi_by_current_position_copies_the_whole_pose)
{
    core::Pose requested;
    QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigReqCreateNewPoi,
                     [&requested](const core::Pose& pose, const core::Metadata&) { requested = pose; });
    // All six values differ, so a field that is dropped or swapped shows up. The command reads the
    // pose when it runs, so it is set just before.
    data().pose = core::Pose{1, 2, 3, 0.4, 0.5, 0.6};
    EXPECT_EQ(manager_->command("pilotdeck.plugin.poi.create_poi_by_current_position")->execute(nullptr), 0);
    EXPECT_EQ(requested, data().pose);
}

TEST_F(PoiCommandsTest, a_tag_poi_stands_in_front_of_the_tag)
{
    core::Pose tag;
    tag.x = 1;
    tag.y = 2;
    tag.yaw = M_PI / 2;
    // The offset is 0.36 / 2 + 0.3 = 0.48 along the tag's heading. A yaw of 90 degrees points
    // along y, so y becomes 2 + 0.48 = 2.48 and x stays 1.
    const core::Pose poi = CreateTagPoiCmd::poiPoseInFront(tag, 0.36f);
    EXPECT_NEAR(poi.x, 1, 1e-6);
    EXPECT_NEAR(poi.y, 2.48, 1e-6);
    EXPECT_EQ(poi.yaw, tag.yaw);
}

TEST_F(PoiCommandsTest, the_manager_lists_by_name_and_a_row_may_remove_itself)
{
    // The plug-in's context keeps the command alive, so the plain pointer stays valid after the
    // temporary shared pointer is gone.
    auto* manager = dynamic_cast<PoiManagerCmd*>(command<PoiManagerCmd>().get());
    ASSERT_EQ(manager->execute(nullptr), 0);
    PoiManagerWidget* widget = manager->managerWidget();
    ASSERT_NE(widget, nullptr);
    widget->resize(240, 400);
    widget->show();
    // There are no POIs yet, so this refresh has to show the hint in place of rows.
    widget->refreshNow();
    EXPECT_FALSE(widget->hint()->isHidden());
    // The names are chosen for their case: sorting by character code puts capitals first and gives
    // A, B, a, while a sort that ignores case would put a before B.
    addLocal(poiEntry("1", 0, 0, "B"));
    addLocal(poiEntry("2", 0, 0, "a"));
    addLocal(poiEntry("3", 0, 0, "A"));
    widget->refreshNow();
    EXPECT_TRUE(widget->hint()->isHidden());
    QStringList names;
    for (int row = 0; row < widget->list()->count(); ++row) {
        names << widget->rowWidget(row)->displayName();
    }
    EXPECT_EQ(names, (QStringList{"A", "B", "a"}));

    // A QPointer turns null when its widget is destroyed, so it can tell later whether the row is
    // really gone. Row 0 shows "A", the POI with id 3.
    QPointer<PoiWidget> row = widget->rowWidget(0);
    // The row asks for its own removal while its own method is still running, so it must not be
    // destroyed until that method has returned.
    row->onDeletePoi_();
    // The queued refresh, then the rows it dropped.
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletions here, so they are sent explicitly;
    // otherwise the row would still exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(data().pois.count("3"), 0u);
    EXPECT_TRUE(row.isNull());
    EXPECT_EQ(widget->list()->count(), 2);
}

TEST_F(PoiCommandsTest, screenshot_of_the_manager)
{
    const char* names[] = {"Reception", "Room 101", "Room 102", "Kitchen", "Charging dock", "Lobby", "Meeting room",
                           "Parking east"};
    // The ids run from p0 to p7 in the order of the names, so p3, selected below, is Kitchen.
    for (int i = 0; i < 8; ++i) addLocal(poiEntry("p" + std::to_string(i), i, 0, names[i]));
    auto* manager = dynamic_cast<PoiManagerCmd*>(command<PoiManagerCmd>().get());
    manager->execute(nullptr);
    // The selection workmode is started first, and then a POI is selected, so the picture includes
    // a selected row.
    manager_->command("pilotdeck.plugin.poi.select_poi")->execute(nullptr);
    plugin_->selectPois({"p3"}, false);
    PoiManagerWidget* widget = manager->managerWidget();
    // The host's dark theme.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(37, 37, 38));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    // The palette belongs to the whole application, so the old one is kept and put back at the end
    // for the tests that follow.
    const QPalette previous = QApplication::palette();
    QApplication::setPalette(dark);
    // Makes the widget paint its own background in the window colour, so the grabbed picture shows
    // the dark theme behind the rows.
    widget->setAutoFillBackground(true);
    widget->refreshNow();
    widget->resize(340, 420);
    widget->show();
    // Lets the pending show and layout events run, since the row positions used below depend on
    // them.
    QCoreApplication::processEvents();
    // Hover over the sixth row, as the mouse would.
    QWidget* viewport = widget->list()->viewport();
    // Rows are sorted by name, so item 5 is Reception and not the sixth name of the array.
    const QPoint over = widget->list()->visualItemRect(widget->list()->item(5)).center();
    // The old position lies outside the viewport, so the pointer appears to have just come in.
    QHoverEvent hover(QEvent::HoverMove, over, QPoint(-1, -1));
    QCoreApplication::sendEvent(viewport, &hover);
    QMouseEvent move(QEvent::MouseMove, over, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QEvent enter(QEvent::Enter);
    // The row widget sits on top of the list item and gets no event from the viewport, so it is
    // told separately that the pointer has entered.
    QCoreApplication::sendEvent(widget->rowWidget(5), &enter);
    auto menu = widget->buildMenu();
    ASSERT_TRUE(menu);
    // The menu is never opened on screen, so it has to be brought to its proper size before it is
    // grabbed.
    menu->adjustSize();
    QPixmap shot = widget->grab();
    QPainter canvas(&shot);
    // The menu is not part of the widget's own picture, so it is painted over it at a fixed place.
    canvas.drawPixmap(QPoint(40, 170), menu->grab());
    // The painter has to finish before the pixmap it draws on is saved.
    canvas.end();
    EXPECT_TRUE(shot.save(screenshotPath("poi_manager.png")));
    QApplication::setPalette(previous);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
