// The relocation tool on the fake host: its command, and its rectangle
// workmode driven by mouse events through the real workspace (100 pixels a
// metre) against the recording controller of the selected robot.
#include "tools/relocation/recover_localization_cmd.h"
#include "tools/relocation/recover_localization_workmode.h"
#include "tools/relocation/relocation_plugin.h"

#include "support/app/fake_plugin_host.h"
#include "support/app/overlay_painting.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/screenshot.h"
#include "support/app/workspace_host.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<std::string>;

// Short name for the id under which the tests look the mode up on the workspace.
constexpr const char* workmodeId = RecoverLocalizationWorkmode::workmodeId;

// Each test starts with a robot connected and the plug-in initialized. Executing the command puts
// the mode on the workspace, the mouse events go in through the host, and the result is read back
// from the controller's journal, the workspace's overlay and cursor, and the command's checked
// state.
class RelocationTest : public ::testing::Test {
protected:
    RelocationTest()
    {
        host.context->addService(commands);
        host.context->startService(commands);
        host.robots->connectRobot();
        EXPECT_TRUE(plugin->initialize(pluginHost));
        // The command is picked out of the context's services by its type, so it is found only if
        // it is registered there once initialize has run. Otherwise the pointer stays null, which
        // the first test asserts.
        for (const auto& service : host.context->getAllServices()) {
            if (const auto found = boost::dynamic_pointer_cast<RecoverLocalizationCmd>(service)) command = found;
        }
        commands->addCommand(command);
    }
    // The destructor body runs before the members are destroyed, so the plug-in is finalized while
    // the host, the context and the command manager still exist.
    ~RelocationTest() override { plugin->finalize(); }

    // The journal grows over a whole test. A test that sends more than one gesture must remember
    // the size beforehand or compare the full list.
    Lines requests() const { return host.robots->controller()->journalOf({"recoverLocalization"}); }
    // The cross is the project's own pixmap.
    bool crossShown() { return host.view.viewWidget()->cursor().shape() == Qt::BitmapCursor; }
    bool active() { return host.workspace->findWorkmode(workmodeId) != nullptr; }
    // Metres to view pixels, truncated: at(3.5f, 2.5f) is pixel (350, 250). The coordinates used
    // here are whole or half metres, so nothing is lost in the cast.
    static QPoint at(float x, float y) { return QPoint(static_cast<int>(x * 100), static_cast<int>(y * 100)); }

    // Must stay the first member: the initializer of pluginHost reads host.context, and members
    // are destroyed in reverse order, so the host goes last.
    WorkspaceHost host;
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<RelocationPlugin> plugin = boost::make_shared<RelocationPlugin>();
    boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(host.context);
    boost::shared_ptr<ICommand> command;
};

TEST_F(RelocationTest, command_sits_checkable_in_the_slam_tab_while_a_workspace_exists)
{
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getId(), "pilotdeck.plugin.relocation.recover_localization");
    EXPECT_EQ(command->getCategory(), "SLAM");
    EXPECT_EQ(command->getMenuOrder(), 11);
    EXPECT_EQ(command->getButtonFlags(), 1);
    EXPECT_FALSE(command->isOnMap());
    EXPECT_EQ(command->getText(""), "Recover\nLocalization");
    EXPECT_EQ(command->getIcon(""), "res/images/icons/recover_localization.png");
    EXPECT_TRUE(command->isEnabled());
    // The command depends on the workspace service being in the context, not on the plug-in alone;
    // taking the service away disables it at once.
    host.context->removeService(host.workspace);
    EXPECT_FALSE(command->isEnabled());
    // A start that works returns 0, as the other tests assert; without a workspace the call
    // returns 1 and leaves the command unchecked.
    EXPECT_EQ(command->execute(nullptr), 1);
    EXPECT_FALSE(command->isChecked());
}

TEST_F(RelocationTest, each_gesture_sends_its_rectangle_or_nothing)
{
    // An empty sent list stands for two expectations: no request reaches the controller and the
    // mode stays active.
    struct Case {
        const char* label;
        std::vector<QPoint> presses;  // empty: no press
        Qt::MouseButton button;
        QPoint release;
        Lines sent;
    };
    // The journal line gives the low corner, then width and height. Dragging from (1, 1) to (3, 2)
    // or back from (3, 2) to (1, 1) both give 1 1 2 1, so the direction of the drag must not show.
    // A click is still sent, as a rectangle of size 0 by 0.
    const std::vector<Case> cases{
        {"drag up right", {at(1, 1)}, Qt::LeftButton, at(3, 2), {"recoverLocalization 1 1 2 1"}},
        {"drag down left", {at(3, 2)}, Qt::LeftButton, at(1, 1), {"recoverLocalization 1 1 2 1"}},
        {"click", {at(1.5f, 0.5f)}, Qt::LeftButton, at(1.5f, 0.5f), {"recoverLocalization 1.5 0.5 0 0"}},
        {"right button", {at(1, 1)}, Qt::RightButton, at(3, 2), {}},
        {"release without press", {}, Qt::LeftButton, at(3, 2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(command->execute(nullptr), 0);
        // Requests of earlier cases stay in the journal, so only the entries past this count
        // belong to the current gesture.
        const std::size_t before = requests().size();
        for (const QPoint& press : c.presses) host.press(c.button, press);
        host.move(c.release, c.button);
        host.release(c.button, c.release);
        const Lines all = requests();
        EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent);
        // A sent rectangle ends the mode; a gesture that sends nothing leaves it waiting for the
        // next one.
        EXPECT_EQ(active(), c.sent.empty());
        // Execute toggles. A mode left on by this case has to be switched off here, or the next
        // case's execute would end it instead of starting it.
        if (command->isChecked()) command->execute(nullptr);
    }
}

TEST_F(RelocationTest, the_drag_shows_one_closed_green_outline_and_the_release_ends_the_mode)
{
    ASSERT_EQ(command->execute(nullptr), 0);
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(crossShown(), true);
    host.press(Qt::LeftButton, at(1, 1));
    host.move(at(2, 1.5f), Qt::LeftButton);
    // The second move must replace the outline of the first, which is why a single polyline is
    // expected below.
    host.move(at(3.5f, 2.5f), Qt::LeftButton);
    const auto outlines = host.workspace->overlayPolylinesForPainting();
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].pen.color().rgba(), 0xff00ff00u);
    EXPECT_EQ(outlines[0].pen.widthF(), 2.0);
    const QPolygonF outline = outlines[0].path.toFillPolygon();
    // Four corners plus the first one repeated to close the path.
    ASSERT_EQ(outline.size(), 5);
    EXPECT_EQ(outline.first(), outline.last());
    // Pixels, from the press at (100, 100) to the last move at (350, 250): 250 wide and 150 high.
    EXPECT_EQ(outline.boundingRect(), QRectF(100, 100, 250, 150));

    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(20, 20, 20), 4));
    painter.drawRect(QRect(40, 40, 520, 320));
    painter.drawLine(300, 40, 300, 160);
    painter.setPen(QPen(QColor(140, 140, 140), 1));
    for (int x = 0; x < 600; x += 100) painter.drawLine(x, 0, x, 400);
    for (int y = 0; y < 400; y += 100) painter.drawLine(0, y, 600, y);
    paintOverlay(painter, *host.workspace, host.workspace->viewZoom());
    painter.end();
    ASSERT_TRUE(image.save(screenshotPath("relocation_outline.png")));

    host.release(Qt::LeftButton, at(3.5f, 2.5f));
    EXPECT_TRUE(host.workspace->overlayPolylinesForPainting().empty());
    EXPECT_EQ(host.workspace->cursorShape(), WorkspaceCursor::Arrow);
    EXPECT_FALSE(active());
    EXPECT_FALSE(command->isChecked());
    EXPECT_FALSE(crossShown());
    // A second rectangle needs the command again.
    host.press(Qt::LeftButton, at(1, 1));
    // The mode is already gone, so this drag must leave the journal with the first rectangle
    // alone: 3.5 - 1 = 2.5 wide and 2.5 - 1 = 1.5 high.
    host.release(Qt::LeftButton, at(2, 2));
    EXPECT_EQ(requests(), (Lines{"recoverLocalization 1 1 2.5 1.5"}));
}

TEST_F(RelocationTest, a_relocation_the_robot_refuses_or_loses_is_said_once_and_a_done_one_not_at_all)
{
    // A dropped connection and a request that was never answered share one text, since in both
    // cases the outcome on the robot is unknown.
    const struct {
        const char* label;
        Answer answer;
        std::string box;  // empty: none
    } rows[] = {
        {"robot refused", Answer::Broken,
         "box Recover Localization: The robot did not recover its localisation: The robot could not carry out the "
         "operation."},
        {"connection dropped", Answer::Failed,
         "box Recover Localization: The connection to robot SN-1 was lost during \"Recover Localization\": it may "
         "not have finished."},
        {"nothing sent", Answer::Empty,
         "box Recover Localization: The connection to robot SN-1 was lost during \"Recover Localization\": it may "
         "not have finished."},
        {"done", Answer::Done, ""},
    };
    ScriptedPromptRunner::Scope prompts;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        host.robots->controller()->answer("recoverLocalization", row.answer);
        // Boxes pile up over the rows, so each row counts from here.
        const size_t before = prompts->boxes().size();
        ASSERT_EQ(command->execute(nullptr), 0);
        host.press(Qt::LeftButton, at(1, 1));
        // The release counts as handled whatever the robot answers; the failure is reported later,
        // through the event loop.
        ASSERT_TRUE(host.release(Qt::LeftButton, at(2, 2)));
        if (row.box.empty()) {
            // An answer already there is read at once.
            QCoreApplication::processEvents();
            EXPECT_EQ(prompts->boxes().size(), before);
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->boxes().size() > before; }, 10000));
        // One more round of events gives a second box the chance to appear, so the count below
        // really checks that the failure is said once.
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts->boxes().size(), before + 1);
        EXPECT_EQ(prompts->journal().back(), row.box);
    }
}

TEST_F(RelocationTest, executing_the_checked_command_ends_the_mode_and_keeps_the_others)
{
    // Remembered so the test can check that ending the mode makes the previous one current again.
    const auto below = host.workspace->currentWorkmode();
    ASSERT_EQ(command->execute(nullptr), 0);
    host.press(Qt::LeftButton, at(1, 1));
    // The drag is left open, with no release, so ending the mode has to clear a visible outline
    // and drop the unfinished rectangle.
    host.move(at(2, 2), Qt::LeftButton);
    ASSERT_EQ(command->execute(nullptr), 0);
    EXPECT_FALSE(command->isChecked());
    EXPECT_FALSE(active());
    EXPECT_EQ(host.workspace->currentWorkmode(), below);
    EXPECT_EQ(host.workspace->cursorShape(), WorkspaceCursor::Arrow);
    EXPECT_TRUE(host.workspace->overlayPolylinesForPainting().empty());
    EXPECT_TRUE(requests().empty());
}

TEST_F(RelocationTest, a_release_off_the_map_or_without_a_robot_is_not_handled)
{
    ASSERT_EQ(command->execute(nullptr), 0);
    host.view.setDeadRegion(QRect(500, 500, 100, 100));
    host.press(Qt::LeftButton, at(1, 1));
    host.move(at(2, 2), Qt::LeftButton);
    // Pixel (550, 550) lies inside the dead region, which covers 500 to 599 both ways, so the drag
    // has a start on the map but no end.
    host.release(Qt::LeftButton, QPoint(550, 550));
    EXPECT_TRUE(active());
    // The second drag lies wholly on the map; this time the missing robot is what keeps the
    // request from being sent.
    host.robots->setSelectedRobot(nullptr);
    host.press(Qt::LeftButton, at(1, 1));
    host.release(Qt::LeftButton, at(2, 2));
    EXPECT_TRUE(active());
    EXPECT_TRUE(requests().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
