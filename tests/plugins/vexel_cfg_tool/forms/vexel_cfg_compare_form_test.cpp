// The compare form of work mode 3 with the fake device on the left and files
// on the right.
#include "plugins/vexel_cfg_tool/failure_words.h"
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "support/app/screenshot.h"
#include "support/json_text.h"
#include "support/temp_folder.h"
#include "vexel_cfg_tool/forms/vexel_cfg_compare_form.h"
#include "vexel_cfg_tool/forms/vexel_cfg_compared_item_widget.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"

#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include <fstream>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::FakeRestRobot;

// Opens the wizard at the mode step and picks the compare mode, so each test begins with an empty
// form. The form pointer is borrowed and ends with the run. The two sides are driven through their
// slots: the helpers load a file on the right and connect to the robot on the left.
class VexelCfgCompareFormTest : public test::ToolRunFixture {
protected:
    VexelCfgCompareFormTest()
    {
        VexelCfgInitForm& wizard = openAtModeStep();
        wizard.modeSelection().onBtnCfgWorkModeCompareClicked_();
        form = controller()->compareForm();
    }

    std::string writeFile(const std::string& name, const std::string& text) const
    {
        const std::string path = folder.path() + "/" + name;
        // Binary mode keeps the bytes as given, and the temporary stream closes the file at the
        // end of the statement, so it is complete when the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void loadRight(const std::string& path)
    {
        // Queue the chooser's answer first, because the slot asks for it at once.
        prompts->chooseFile({QString::fromStdString(path), {}});
        form->right().onBtnLoadFileClicked_();
    }
    void connectLeft()
    {
        form->left().hostEdit().setText(QString::fromStdString(deviceAddress()));
        // Returns before the answer is there; tests wait for the configuration or for a message
        // box.
        form->left().onBtnConnectClicked_();
    }
    // The colours of differences exist only in the HTML. Tests of the visible words use the plain
    // text instead.
    QString html(VexelCfgComparedItemWidget& item) const { return item.browser().toHtml(); }

    pilotdeck::test::TempFolder folder;
    VexelCfgCompareForm* form = nullptr;
};

TEST_F(VexelCfgCompareFormTest, opens_alone_with_a_device_side_and_a_file_side)
{
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(controller()->batchUploadForm(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Compare Vexel Configuration");
    EXPECT_TRUE(form->left().deviceMode());
    EXPECT_FALSE(form->right().deviceMode());
    EXPECT_EQ(form->left().hostEdit().text(), "10.20.30.40");
    EXPECT_TRUE(form->left().browser().toPlainText().isEmpty());
}

// At its own width the two sides keep 100 px from the edges; on a 1024 px
// screen they keep to the window side by side, the margins giving way.
TEST_F(VexelCfgCompareFormTest, both_sides_lie_inside_the_window_it_has)
{
    ASSERT_NE(form, nullptr);
    // leftX is the expected distance from the layout's edge; 0 means that the position is not
    // checked, only that the sides fit and stay apart.
    struct Case {
        int width;
        int leftX;
    };
    for (const Case& shown : {Case{1280, 100}, Case{1024, 0}}) {
        form->resize(shown.width, 720);
        // Lets outstanding layout work finish, so the geometry read below belongs to the new
        // width.
        QCoreApplication::processEvents();
        const QRect inside = form->rect();
        // A child's geometry and the form's rect are both in the form's coordinates, so they can
        // be compared without mapping.
        for (const QWidget* side : {static_cast<QWidget*>(&form->left()), static_cast<QWidget*>(&form->right())}) {
            EXPECT_TRUE(inside.contains(side->geometry()))
                << shown.width << ": " << side->geometry().x() << "+" << side->geometry().width();
        }
        EXPECT_FALSE(form->left().geometry().intersects(form->right().geometry()))
            << shown.width << ": left ends at " << form->left().geometry().right() << ", right starts at "
            << form->right().x();
        if (shown.leftX > 0) {
            // The layout's own margin is added because it depends on the style, so a fixed 100
            // would tie the test to one style.
            EXPECT_EQ(form->left().x(), shown.leftX + form->layout()->contentsMargins().left());
        }
    }
}

TEST_F(VexelCfgCompareFormTest, device_against_file)
{
    // Against the file loaded below, "aperture" differs (270 and 180), "speed" exists only here,
    // "extra" only there, and the rest is equal. The angle brackets in "name" test the escaping.
    robot.on("GET", "/service/system/components/vexel.config?",
             FakeRestRobot::reply(200, R"({"base": {"user": {"pmu_enable": 1}},
                 "kairond": {"lidar": {"aperture": 270, "name": "<front>"}, "speed": 1.2}})"));
    connectLeft();
    // The button is off for as long as the request runs and comes back with the answer, which
    // keeps one side from asking twice.
    EXPECT_FALSE(form->left().connectButton().isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->left().configuration().isNull(); }, waitMs));
    EXPECT_TRUE(form->left().connectButton().isEnabled());

    // Loading a file is finished when the slot returns, so unlike the device side it needs no
    // wait.
    loadRight(writeFile("right.json", R"({"base": {"user": {"pmu_enable": 1}},
        // comments are kept out of the values
        "kairond": {"lidar": {"aperture": 180, "name": "<front>"}, "extra": [1, 2]}})"));
    EXPECT_TRUE(form->right().pathEdit().text().endsWith("right.json"));
    EXPECT_TRUE(form->right().loadButton().isEnabled());
    // Colours appear once both sides hold a document: red on the left, green on the right.
    EXPECT_TRUE(html(form->left()).contains("color:#ff0000"));
    EXPECT_TRUE(html(form->right()).contains("color:#008000"));
    // Unescaped, the browser would take <front> for a tag and the plain text would lose it.
    EXPECT_TRUE(form->left().browser().toPlainText().contains("\"<front>\""));
    EXPECT_FALSE(test::saveScreenshot(*form, "vexelcfg_compare").empty());

    // Switching a side clears it: both sides show plain JSON.
    form->right().onBtnSwitchClicked_();
    EXPECT_TRUE(form->right().deviceMode());
    EXPECT_TRUE(form->right().configuration().isNull());
    // An empty JSON value is written as the word null, so a cleared side shows this rather than
    // nothing.
    EXPECT_EQ(form->right().browser().toPlainText(), "null");
    // Clearing one side redraws the other as well, or the left would keep marks of a comparison
    // that no longer exists.
    EXPECT_FALSE(html(form->left()).contains("color:#ff0000"));
}

TEST_F(VexelCfgCompareFormTest, failures_show_their_own_warning)
{
    // The host query comes before the configuration request. Failing it first, and the
    // configuration next, shows that each stage has its own sentence.
    robot.on("GET", "/?", FakeRestRobot::reply(404));
    connectLeft();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    EXPECT_EQ(prompts->boxes().back().title, "Warning");
    const QString address = QString::fromStdString(deviceAddress());
    EXPECT_EQ(prompts->boxes().back().text, "Failed to get vexel host info (" + address + ").\nThe device at " + address +
                                                " answered with HTTP status 404.");
    EXPECT_EQ(prompts->boxes().back().detailedText, "HTTP status 404");

    robot.on("GET", "/?", FakeRestRobot::reply(200));
    robot.on("GET", "/service/system/components/vexel.config?", FakeRestRobot::reply(500));
    connectLeft();
    // The box of the first failure is still in the list, so the second one is recognised by the
    // count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->boxes().size() == 2; }, waitMs));
    EXPECT_EQ(prompts->boxes().back().text, "Failed to get config from device (" + address + ").\nThe device at " +
                                                address + " answered with HTTP status 500.");
    EXPECT_TRUE(form->left().connectButton().isEnabled());
    // A failed request leaves the side without a configuration and ready to connect again.
    EXPECT_TRUE(form->left().configuration().isNull());
}

TEST_F(VexelCfgCompareFormTest, a_second_request_replaces_the_first)
{
    // The left side's query stays open for good, so only its replacement can free the left side.
    robot.on("GET", "/?", FakeRestRobot::never());
    connectLeft();
    // Makes sure the left query is on its way before the answer changes; otherwise it could be
    // given the 200 meant for the right side.
    ASSERT_TRUE(robot.waitForRequests(1));
    form->right().onBtnSwitchClicked_();
    robot.on("GET", "/?", FakeRestRobot::reply(200));
    form->right().hostEdit().setText(QString::fromStdString(deviceAddress()));
    form->right().onBtnConnectClicked_();
    // The left side is free again at once and never takes the right side's answer.
    EXPECT_TRUE(form->left().connectButton().isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->right().configuration().isNull(); }, waitMs));
    // Gives a late or misdirected answer time to show up before the left side is checked. The
    // replaced request raises no message box either.
    settle();
    EXPECT_TRUE(form->left().configuration().isNull());
    EXPECT_TRUE(prompts->boxes().empty());
}

TEST_F(VexelCfgCompareFormTest, file_errors_and_tool_files)
{
    struct Row {
        const char* label;
        std::string path;
        const char* words;  // the box's text | its details, %1 the file
    };
    // The files are written while this table is built, so they all exist before the first row
    // runs. In "{ nope" the brace is column 1 and the blank column 2, hence the error at column 3.
    // The last row is valid JSON and fails only on its model type.
    const Row rows[] = {
        {"missing", folder.path() + "/missing.json",
         "failed to open file\nFile: %1\nThere is no such file. | %1: failed to open file"},
        {"a folder", folder.path(),
         "failed to open file\nFile: %1\nIt is a folder or a device, not a file. | %1: failed to open file"},
        {"empty", writeFile("empty.json", ""), "failed to load json file\nFile: %1 | %1: file content is empty"},
        {"not json", writeFile("bad.json", "{ nope"),
         "failed to load json file\nFile: %1\nThe file is not valid JSON. | %1: * Line 1, Column 3\n"
         "  Missing '}' or object member name"},
        {"a tool file of no known model", writeFile("odd.vexel_cfg_dat", R"({"selected_vexel_model_type": 77})"),
         "the selected model type id is invalid.\nFile: %1 | %1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        loadRight(row.path);
        ASSERT_FALSE(prompts->boxes().empty());
        EXPECT_EQ(prompts->boxes().back().title, "Error");
        const FailureText shown{prompts->boxes().back().text, prompts->boxes().back().detailedText};
        // The row's path turns into %1 in both texts, so the table doesn't depend on the temporary
        // folder's name.
        EXPECT_EQ(test::failureWords(shown, QString::fromStdString(row.path)), row.words);
        EXPECT_TRUE(form->right().loadButton().isEnabled());
        // Each failure leaves the right side empty and its button usable for the next row.
        EXPECT_TRUE(form->right().configuration().isNull());
    }
    VexelCfgToolFile file;
    file.baseUserCfg["pmu_enable"] = 0;
    file.kaironCustomizedCfg["speed"] = 2;
    // The agent document is saved in the file but takes no part in the comparison: the expected
    // text below has only "base" and "kairond".
    file.agentCfg["secret"] = "kept out";
    file.selectedModelType = 3;
    const std::string path = folder.path() + "/saved.vexel_cfg_dat";
    ASSERT_EQ(saveVexelToolFile(file, QString::fromStdString(path)), "");
    loadRight(path);
    EXPECT_EQ(pilotdeck::test::compactJson(form->right().configuration()),
              R"({"base":{"user":{"pmu_enable":0}},"kairond":{"speed":2}})");
}

TEST_F(VexelCfgCompareFormTest, closing_the_form_ends_the_run)
{
    QPointer<VexelCfgCompareForm> guard = form;
    form->close();
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_TRUE(guard.isNull());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
