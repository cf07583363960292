// The measuring tool on the fake host: its command and dock, the form found by
// object name, and its pick workmode driven through the real workspace (100
// pixels a metre). Message boxes go to the scripted prompt runner.
#include "tools/measure/measure_plugin.h"
#include "tools/measure/measure_tool_cmd.h"
#include "tools/measure/measure_tool_widget.h"
#include "tools/measure/pick_measure_point_workmode.h"

#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/recording_command_manager.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/workspace_host.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <boost/make_shared.hpp>
#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Texts = std::vector<std::string>;

// The order is shared: texts() returns the values in it, and the typed and shown lists of the
// calculation cases are matched to it by position.
const char* const editNames[] = {"lnedtStartX", "lnedtStartY", "lnedtEndX", "lnedtEndY", "lnedtDistance", "lnedtTheta"};

class MeasureTest : public ::testing::Test {
protected:
    // The main window and command services are in the context before the plug-in is initialised,
    // because it registers its command there. A constructor cannot use ASSERT_*, which returns
    // from the function, so failures are only recorded with EXPECT_*.
    MeasureTest()
    {
        host.context->addService(main);
        host.context->startService(main);
        host.context->addService(commands);
        host.context->startService(commands);
        EXPECT_TRUE(plugin->initialize(pluginHost));
        command = plugin->command();
        // As the host starts every service once its plug-ins are initialised.
        EXPECT_TRUE(host.context->startService(command));
    }
    ~MeasureTest() override
    {
        // finalize_closes_the_dock has already called this once, so the plug-in is finalised twice
        // there.
        plugin->finalize();
        // The fake main service owns no dock, so nothing deleted the form.
        delete form_.data();
    }

    // Opens the form on first use and hands out the same one afterwards. The command must not be
    // run on each call: a second execute() toggles the dock and would hide it.
    MeasureToolWidget& form()
    {
        if (!form_) {
            EXPECT_EQ(command->execute(nullptr), 0);
            form_ = command->form();
        }
        return *form_;
    }
    // The name must exist in the form, as findChild() returns null for an unknown one and the
    // result is dereferenced at once.
    QLineEdit& edit(const char* name) { return *form().findChild<QLineEdit*>(name); }
    void click(const char* button) { form().findChild<QToolButton*>(button)->click(); }
    // Typed by the user, as the edit's textEdited reports it.
    void type(const char* name, const QString& text)
    {
        QLineEdit& line = edit(name);
        line.selectAll();
        // Deleting the selection counts as an edit by the user and emits textEdited; setText()
        // would emit only textChanged. Empty text therefore stops here, with the edit cleared the
        // way a user clears it.
        line.del();
        if (!text.isEmpty()) QTest::keyClicks(&line, text);
    }
    Texts texts()
    {
        Texts all;
        for (const char* name : editNames) all.push_back(edit(name).text().toStdString());
        return all;
    }
    // Metres to pixels at the workspace's scale: at(3, 4) is the pixel (300, 400), which the form
    // reads back as 3 and 4.
    static QPoint at(float x, float y) { return QPoint(static_cast<int>(x * 100), static_cast<int>(y * 100)); }
    // The workmode is registered with the workspace only while a pick is under way, so finding it
    // tells whether the tool still waits for a click.
    bool picking() { return host.workspace->findWorkmode(PickMeasurePointWorkmode::workmodeId) != nullptr; }

    // Declared first and so destroyed last: boxes raised while the other members go away still
    // reach the scripted runner.
    ScriptedPromptRunner::Scope prompts;
    WorkspaceHost host;
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<MeasurePlugin> plugin = boost::make_shared<MeasurePlugin>();
    // Takes the context from host, which therefore has to be declared above it.
    boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(host.context);
    boost::shared_ptr<MeasureToolCmd> command;
    // Goes null by itself when the widget is destroyed, so the destructor's delete does nothing
    // for a form that is already gone.
    QPointer<MeasureToolWidget> form_;
};

TEST_F(MeasureTest, command_opens_one_dock_on_the_right_and_toggles_it)
{
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getId(), "pilotdeck.plugin.measure.measure_tool_cmd");
    EXPECT_EQ(command->getCategory(), "Diagnosis");
    EXPECT_EQ(command->getMenuOrder(), 21);
    EXPECT_EQ(command->getButtonFlags(), 0);
    EXPECT_EQ(command->getText(""), "Measure\nTool");
    EXPECT_EQ(command->getIcon(""), "res/images/icons/MeasureTool.png");
    EXPECT_TRUE(command->isEnabled());
    // This first form() runs the command once and accounts for the addDockWidget line in the
    // journal below.
    EXPECT_EQ(form().objectName(), "MeasureToolWidget");
    EXPECT_EQ(form().windowTitle(), "Measure Tool");
    EXPECT_EQ(main->dockVisible(form_), boost::optional<bool>(true));
    // The dock exists by now, so this run hides it and the next one shows it again; both report
    // success with 0.
    EXPECT_EQ(command->execute(nullptr), 0);
    EXPECT_EQ(command->execute(nullptr), 0);
    EXPECT_EQ(command->form(), form_.data());
    EXPECT_EQ(main->journal(), (Texts{"addDockWidget Measure Tool area 1 min 125x75",
                                      "toggleDockWidget Measure Tool hidden", "toggleDockWidget Measure Tool shown"}));
}

TEST_F(MeasureTest, without_a_workspace_the_command_fails_and_opens_nothing)
{
    // Only the workspace goes; the main service stays, so the empty journal below shows that no
    // dock was asked for.
    host.context->removeService(host.workspace);
    EXPECT_FALSE(command->isEnabled());
    EXPECT_EQ(command->execute(nullptr), 1);
    EXPECT_EQ(command->form(), nullptr);
    EXPECT_TRUE(main->journal().empty());
}

TEST_F(MeasureTest, finalize_closes_the_dock)
{
    form();
    plugin->finalize();
    // finalize() closes the dock, takes the command's service out of the context and removes the
    // command from the manager, that removal being the manager's last entry.
    EXPECT_EQ(main->journalOf("closeDockWidget"), (Texts{"closeDockWidget Measure Tool"}));
    EXPECT_FALSE(host.context->findServiceByType(typeid(MeasureToolCmd)));
    EXPECT_EQ(commands->journal().back(), "removeCommand pilotdeck.plugin.measure.measure_tool_cmd");
}

TEST_F(MeasureTest, calculations_show_six_significant_digits)
{
    struct Case {
        const char* label;
        Texts typed;  // StartX, StartY, EndX, EndY, Distance, Theta; "" leaves it unset
        const char* button;
        Texts shown;
    };
    // For 3-4-5, the distance is sqrt(9 + 16) = 5 and theta is atan2(4, 3) = 0.927295 radians. The
    // end point is 1 + 2 cos(theta) = 1 and 1 + 2 sin(theta) = 3 at a quarter turn. The start
    // point's 2.44929e-16 is what 2 sin(pi) gives in doubles, the step back from the end taken
    // along theta + pi; subtracting 2 sin(0) would show a plain 0.
    const std::vector<Case> cases{
        {"3-4-5", {"0", "0", "3", "4", "", ""}, "btnCalculateDistanceAndTheta", {"0", "0", "3", "4", "5", "0.927295"}},
        {"diagonal", {"0", "0", "1", "1", "", ""}, "btnCalculateDistanceAndTheta",
         {"0", "0", "1", "1", "1.41421", "0.785398"}},
        {"same point", {"2", "3", "2", "3", "", ""}, "btnCalculateDistanceAndTheta", {"2", "3", "2", "3", "0", "0"}},
        {"end point", {"1", "1", "", "", "2", "1.5707963"}, "btnCalculateEndPoint",
         {"1", "1", "1", "3", "2", "1.5708"}},
        {"start point", {"", "", "2", "0", "2", "0"}, "btnCalculateStartPoint",
         {"0", "2.44929e-16", "2", "0", "2", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one form, so each types all six fields; an empty string wipes what the
        // case before left behind.
        for (std::size_t i = 0; i < c.typed.size(); ++i) type(editNames[i], QString::fromStdString(c.typed[i]));
        click(c.button);
        // All six fields are compared, the inputs too: the typed 1.5707963 is shown again as
        // 1.5708, rounded to six digits with the trailing zero dropped.
        EXPECT_EQ(texts(), c.shown);
        EXPECT_TRUE(prompts->boxes().empty());
    }
}

TEST_F(MeasureTest, a_missing_value_is_named_in_check_order_and_changes_nothing)
{
    struct Case {
        const char* clear;
        const char* text;
    };
    type("lnedtStartX", "1");
    type("lnedtStartY", "1");
    type("lnedtDistance", "2");
    // The fields stay cleared from one round to the next. In the second round both startY and
    // theta are missing, and startY being the one named shows that it is checked first.
    for (const Case& c : {Case{"lnedtTheta", "theta has not been input."},
                          Case{"lnedtStartY", "startY has not been input."}}) {
        type(c.clear, "");
        const Texts before = texts();
        click("btnCalculateEndPoint");
        // back() on an empty list is undefined, so the test stops here if no box came up.
        ASSERT_FALSE(prompts->boxes().empty());
        EXPECT_EQ(prompts->boxes().back().title, "Error");
        EXPECT_EQ(prompts->boxes().back().text.toStdString(), c.text);
        EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Critical);
        EXPECT_EQ(texts(), before);
    }
}

TEST_F(MeasureTest, clearing_an_edit_by_hand_unsets_its_value)
{
    type("lnedtStartX", "0");
    type("lnedtStartY", "0");
    type("lnedtEndX", "3");
    type("lnedtEndY", "4");
    click("btnCalculateDistanceAndTheta");
    // The calculation before this one has already used endX = 3. Clearing the edit has to drop
    // that stored value as well, or the next click would calculate with it again.
    type("lnedtEndX", "");
    click("btnCalculateDistanceAndTheta");
    // Exactly one box: the first calculation raised none, the second raised this one.
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].text.toStdString(), "endX has not been input.");
}

TEST_F(MeasureTest, picking_start_and_end_fills_the_form_and_restores_the_cursor)
{
    const ProgramStyleSheet look;
    // A shape set beforehand, so that the check after the pick can tell a restored cursor from a
    // default one.
    host.workspace->setCursorShape(WorkspaceCursor::PointingHand);
    type("lnedtDistance", "9");
    click("btnPickStartAndEndPoint");
    // Starting to pick both points empties all six fields, the typed distance of 9 included.
    EXPECT_EQ(texts(), (Texts{"", "", "", "", "", ""}));
    // The cross is the project's own pixmap.
    EXPECT_EQ(host.view.viewWidget()->cursor().shape(), Qt::BitmapCursor);
    // A drag between press and release records nothing.
    host.press(Qt::LeftButton, at(1, 1));
    host.move(at(2, 2), Qt::LeftButton);
    host.release(Qt::LeftButton, at(2, 2));
    EXPECT_EQ(texts(), (Texts{"", "", "", "", "", ""}));
    host.click(Qt::LeftButton, at(0, 0));
    // The first click fills only the start and leaves the workmode active; the second fills the
    // end, calculates distance and theta without a button, and ends the pick.
    EXPECT_EQ(texts(), (Texts{"0", "0", "", "", "", ""}));
    EXPECT_TRUE(picking());
    host.click(Qt::LeftButton, at(3, 4));
    EXPECT_EQ(texts(), (Texts{"0", "0", "3", "4", "5", "0.927295"}));
    EXPECT_FALSE(picking());
    EXPECT_EQ(host.workspace->cursorShape(), WorkspaceCursor::PointingHand);
    EXPECT_TRUE(prompts->boxes().empty());
    form().resize(240, 320);
    type("lnedtTheta", "-0.927295");
    // Saving lays the form out; then every text shows whole: the two-line
    // button label and the longest value.
    DockedForm docked(form());
    docked.dock().show();
    EXPECT_FALSE(saveScreenshot(docked.dock(), "measure_tool").empty());
    const QToolButton& pickBoth = *form().findChild<QToolButton*>("btnPickStartAndEndPoint");
    EXPECT_GE(pickBoth.width(), pickBoth.sizeHint().width());
    // A line edit's smallest size is one widest glyph plus its frame and margins.
    const QLineEdit& theta = edit("lnedtTheta");
    // The smallest size minus one widest glyph leaves the frame and margins, and the rest of the
    // width is room for text. With a width of 100, a smallest width of 30 and a glyph of 20, the
    // frame takes 10 and 90 remain.
    const int textRoom = theta.width() - (theta.minimumSizeHint().width() - theta.fontMetrics().maxWidth());
    EXPECT_GE(textRoom, theta.fontMetrics().horizontalAdvance(theta.text()));
}

TEST_F(MeasureTest, picking_one_point_recomputes_only_when_the_other_is_complete)
{
    type("lnedtEndX", "3");
    type("lnedtEndY", "4");
    click("btnPickStartPoint");
    host.click(Qt::LeftButton, at(0, 0));
    // The end was typed in full, so picking the start is enough to calculate: again 5 and
    // 0.927295.
    EXPECT_EQ(texts(), (Texts{"0", "0", "3", "4", "5", "0.927295"}));
    EXPECT_FALSE(picking());

    type("lnedtStartY", "");
    click("btnPickEndPoint");
    host.click(Qt::LeftButton, at(1, 1));
    // The end point is written, but with startY unset nothing is calculated. Distance and theta
    // keep the values of the earlier pick, and no error box appears.
    EXPECT_EQ(texts(), (Texts{"0", "", "1", "1", "5", "0.927295"}));
    EXPECT_FALSE(picking());
    EXPECT_TRUE(prompts->boxes().empty());
}

TEST_F(MeasureTest, pick_buttons_do_nothing_without_a_workspace)
{
    // The form has to be opened while the workspace is still there: without it execute() fails, no
    // form exists, and form() would dereference null.
    form();
    type("lnedtStartX", "1");
    host.context->removeService(host.workspace);
    click("btnPickStartAndEndPoint");
    // With a workspace this button empties the fields, so the value still standing shows that the
    // click stopped before that.
    EXPECT_EQ(edit("lnedtStartX").text(), "1");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
