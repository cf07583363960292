// The action buttons with scripted file choices in a temporary folder: load,
// save, export, the robot's documents and the hand-over to the facade.
#include "config_tool/binary/config_binary.h"
#include "plugins/config_tool/form/config_form_fixture.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/file_bytes.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include <gmock/gmock.h>


namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::readFileBytes;
using pilotdeck::test::TempFolder;
using pilotdeck::test::writeFileBytes;
using ::testing::ElementsAre;

// Each test queues its file choice first and presses the button afterwards, because the button's
// work, choosers and boxes included, is over when press() returns. The prompts record what would
// have been shown, and the boxes add up over a whole test.
class ConfigFormActionsTest : public ConfigFormFixture {
protected:
    void press(const char* button) { child<QToolButton>(button).click(); }
    // Gives a path without a name filter. Tests that depend on the filter use chooseAtHome
    // instead.
    void choose(const std::string& path) { prompts->chooseFile({QString::fromStdString(path), {}}); }
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.file(name);
        writeFileBytes(path, bytes);
        return path;
    }
    // A text that does not parse fails the test and is printed, but the test goes on with whatever
    // the reader left in the document.
    static Json::Value parsed(const std::string& text)
    {
        Json::Value document;
        EXPECT_TRUE(Json::Reader().parse(text, document)) << text;
        return document;
    }
    // The journal mixes choosers, dialogs and boxes in the order they came up; this keeps the
    // boxes. Searching backwards from position 0 can only match at the start of a line, so it is a
    // prefix test.
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        for (const std::string& line : prompts->journal()) {
            if (line.rfind("box ", 0) == 0)
                out.push_back(line);
        }
        return out;
    }
    int sensorRows() const { return child<QTableWidget>("tableSensorsList").rowCount(); }

    TempFolder folder;
};

const std::string noRobot = "No robot is connected.\nConnect a robot from the robot list first, then try again.";

// The types differ on purpose: the id alone makes a duplicate.
const std::string twoSensorsWithId3 =
    R"({"base": {"sensors": [{"id": 3, "type": "bumper"}, {"id": 3, "type": "cliff"}]}})";

TEST_F(ConfigFormActionsTest, load_reports_what_it_cannot_read)
{
    open();
    struct Row {
        const char* label;
        const char* bytes;  // null: the path names a folder
        std::vector<std::string> boxes;  // "title: text | details", %1 the file
        // The model id field after the load. Each row starts from 5, so 5 means that the form kept
        // what it showed, 7 or 8 that the file was taken.
        QString modelId;
    };
    // The last row is a partial success: robot_size is reported by its key, yet model_id 8 from
    // the same file reaches the form. In the rows before it that end in a box, the form is left
    // alone.
    const Row rows[] = {
        {"byte order mark", "\xEF\xBB\xBF{\"base\": {\"model_id\": 7}}\n", {}, "7"},
        {"empty", "", {"failed to load config file: file content is empty\nFile: %1 | %1: file content is empty"}, "5"},
        {"not JSON", "{\"base\": ",
         {"failed to load config file: The file is not valid JSON.\nFile: %1 | %1: * Line 1, Column 10\n"
          "  Syntax error: value, object or array expected."},
         "5"},
        {"a folder", nullptr,
         {"failed to load config file: failed to open file\nFile: %1\nIt is a folder or a device, not a file. | "
          "%1: failed to open file"},
         "5"},
        {"JSON of something else", R"({"map": {"name": "office"}})",
         {"failed to load config file: The file holds no robot configuration.\nFile: %1 | %1: none of the items found"},
         "5"},
        {"string as number", R"({"base": {"model_id": 8, "robot_size": "wide"}})",
         {"parsing from JSON: There may be some problem(s) in the following node(s) when parsing from JSON "
          "object:\nbase.robot_size."},
         "8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        form->showConfigDocument(parsed(R"({"base": {"model_id": 5}})"), true);
        // Boxes of earlier rows stay in the list, so this row's own begin at this index.
        const size_t before = prompts->boxes().size();
        // The folder row chooses the temporary folder itself instead of a file in it.
        const std::string path = row.bytes ? write("in.krconf", row.bytes) : folder.path();
        choose(path);
        press("btnLoadFromFile");
        std::vector<std::string> shown;
        for (size_t box = before; box < prompts->boxes().size(); ++box) {
            const auto& prompt = prompts->boxes()[box];
            QString words = prompt.title + ": " + prompt.text;
            if (!prompt.detailedText.isEmpty())
                words += " | " + prompt.detailedText;
            // The path is different in each run, so it is put back to %1 before the texts are
            // compared.
            shown.push_back(words.replace(QString::fromStdString(path), "%1").toStdString());
        }
        EXPECT_EQ(shown, row.boxes);
        EXPECT_EQ(child<QLineEdit>("lnedtModelId").text(), row.modelId);
    }
}

// Under 中文 with the program's and the tool's own catalogue, as when the
// device tool is not loaded: the load failure reads Chinese and names the file.
TEST_F(ConfigFormActionsTest, a_load_failure_reads_chinese_from_the_tools_own_catalogue)
{
    // Lives until the end of the test, so both the form opened below and the box raised by the
    // press find the catalogue.
    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    open();
    const std::string path = write("empty.krconf", "");
    choose(path);
    press("btnLoadFromFile");
    ASSERT_FALSE(prompts->boxes().empty());
    const auto& box = prompts->boxes().back();
    EXPECT_EQ(box.title.toStdString(), "加载配置文件失败");
    EXPECT_EQ(box.text.toStdString(), "文件内容为空\n文件：" + path);
    // The details keep the English wording; only the title and the main text are translated.
    EXPECT_EQ(box.detailedText.toStdString(), path + ": file content is empty");
    EXPECT_FALSE(saveBoxPicture(box, "config_tool_zh_load_not_json_box").empty());
    EXPECT_FALSE(saveScreenWithBox(box, "config_tool_zh_load_not_json_1024x768").empty());
}

// The same check has two outcomes. Loading warns and still shows both sensors, so that the
// operator can repair them, while saving and exporting stop with an error before a file is
// created.
TEST_F(ConfigFormActionsTest, duplicate_sensor_ids_warn_on_load_and_refuse_save_and_export)
{
    open();
    choose(write("dup.krconf", twoSensorsWithId3));
    press("btnLoadFromFile");
    EXPECT_EQ(boxes(), std::vector<std::string>{"box check config: sensor id 3 duplicated"});
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Warning);
    EXPECT_EQ(sensorRows(), 2);

    choose(folder.file("out.krconf"));
    press("btnSaveToFile");
    choose(folder.file("robot.c"));
    press("btnExportConfig");
    // One box from the load and one refusal each from save and export.
    EXPECT_EQ(boxes().size(), 3u);
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Critical);
    EXPECT_EQ(prompts->boxes().back().title, "check config");
    // Not even an empty file may be left behind by a refusal.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("out.krconf"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("robot.c"))));

    // Elements without an integer id are no part of the check.
    QString error;
    // The 1 and the "1" are no pair because the second is a string. 4294967296 is 2 to the power
    // of 32, one more than a 32-bit unsigned integer holds, so even twice it is not reported. The
    // bare 7 and the empty object are passed over.
    EXPECT_TRUE(form->checkConfig(error, parsed(R"({"base": {"sensors": [{"id": 1}, {"id": "1"}, {"id": 1.5},
        {"id": 4294967296}, {"id": 4294967296}, 7, {}]}})")));
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(ConfigFormActionsTest, save_in_public_mode_writes_public_items_only)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    // Without this the missing member below could simply mean that the item was never selected. It
    // is selected, so public mode is what keeps it out.
    ASSERT_TRUE(isSelected("docking.dock_supported"));
    choose(folder.file("public.krconf"));
    press("btnSaveToFile");
    const std::string text = readFileBytes(folder.file("public.krconf"));
    // One line break in the whole file, and it is the last character: the document is written as a
    // single line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text.back(), '\n');
    const Json::Value saved = parsed(text);
    EXPECT_FALSE(saved["docking"].isMember("dock_supported"));
    EXPECT_FALSE(saved["base"].isMember("low_battery_percentage_for_charging"));
    // Public items of the same section are still written, as are all five sensors.
    EXPECT_EQ(saved["base"]["model_id"], 4098);
    EXPECT_EQ(saved["base"]["sensors"].size(), 5u);
    EXPECT_TRUE(boxes().empty());
}

// The user's home folder is the test's folder while it runs.
class ConfigFilesAtHomeTest : public ConfigFormActionsTest {
protected:
    // The base class has made the folder by now, and home_ has already read the old value, since
    // members are initialised before this body runs.
    ConfigFilesAtHomeTest() { qputenv("HOME", QByteArray::fromStdString(folder.path())); }
    // The variable is put back before the base class removes the folder it pointed to.
    ~ConfigFilesAtHomeTest() override { qputenv("HOME", home_); }
    // Cleaned so that it can be compared as text with the directories the choosers were given.
    QString home() const { return QDir::cleanPath(QString::fromStdString(folder.path())); }
    // Unlike choose(), this also hands back the filter, as a chooser does when the user types a
    // name with the filter set.
    void chooseAtHome(const QString& name) { prompts->chooseFile({home() + "/" + name, configFilter}); }

    const QString configFilter = QStringLiteral("Kairon Configuration (*.krconf)");

private:
    // Has to stay a member initialiser: read in the constructor's body after qputenv, it would
    // hold the test's folder and not the user's.
    const QByteArray home_ = qgetenv("HOME");
};

TEST_F(ConfigFilesAtHomeTest, a_bare_name_is_saved_at_home_with_the_extension_and_short_floats_and_loads_back_equal)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    // Typed into the field, so the number takes the way of an operator's input through the form
    // and not only that of a loaded document.
    child<QLineEdit>("lnedtMotionPlanRobotLineSpeed").setText("0.6");
    chooseAtHome("cfg1");
    press("btnSaveToFile");
    ASSERT_EQ(prompts->filePrompts().size(), 1u);
    EXPECT_EQ(QDir::cleanPath(prompts->filePrompts()[0].directory), home());
    EXPECT_EQ(prompts->filePrompts()[0].filter, configFilter);
    // The extension is added to the name, so nothing may be written under the bare one.
    EXPECT_FALSE(QFile::exists(home() + "/cfg1"));
    const std::string text = readFileBytes(folder.file("cfg1.krconf"));
    // The comma belongs to the search: it ends the number, so 0.60000002 would not match.
    EXPECT_NE(text.find("\"robot_line_speed\":0.6,"), std::string::npos) << text;
    // No float carries the digits of its binary value (0.60000002384185791, 0.019999999552965164).
    EXPECT_FALSE(QRegularExpression("0000000|9999999").match(QString::fromStdString(text)).hasMatch()) << text;

    // Opened under the name it was saved under.
    chooseAtHome("cfg1");
    // Only cfg1.krconf exists on disk, so loading has to add the extension as saving did.
    press("btnLoadFromFile");
    EXPECT_EQ(QDir::cleanPath(prompts->filePrompts()[1].directory), home());
    EXPECT_EQ(child<QLineEdit>("lnedtMotionPlanRobotLineSpeed").text(), "0.6");
    chooseAtHome("cfg2.krconf");
    press("btnSaveToFile");
    // Equal byte for byte: loading and saving again neither loses an item nor changes a digit.
    EXPECT_EQ(readFileBytes(folder.file("cfg2.krconf")), text);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConfigFilesAtHomeTest, a_failed_save_keeps_its_text_and_gives_the_path_and_the_reason_as_details)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    // The folder "gone" is never made, so opening the file has to fail.
    chooseAtHome("gone/cfg1");
    press("btnSaveToFile");
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "failed to save config file\nFile: " + home() + "/gone/cfg1.krconf\nThe folder " + home() +
                            "/gone does not exist.");
    // The details hold the full path, with the extension added, and the system's own reason after
    // a colon. The main text gives the reason as a sentence instead.
    EXPECT_EQ(box.detailedText, home() + "/gone/cfg1.krconf: No such file or directory");
}

TEST_F(ConfigFormActionsTest, save_with_a_facade_writes_every_selected_item)
{
    // With a facade the form is not in public mode. The same document as in the public save above
    // now keeps dock_supported.
    addFacade();
    open();
    form->showConfigDocument(realisticConfig(), true);
    choose(folder.file("all.krconf"));
    press("btnSaveToFile");
    const Json::Value saved = parsed(readFileBytes(folder.file("all.krconf")));
    EXPECT_EQ(saved["docking"]["dock_supported"], true);
    // Compared as floats, because the text 0.8 read as a double is not the same number as 0.8f.
    EXPECT_EQ(saved["base"]["high_battery_percentage_for_resume"].asFloat(), 0.8f);
}

TEST_F(ConfigFormActionsTest, export_writes_the_c_source_and_the_encoded_bytes)
{
    open();
    Json::Value shown = realisticConfig();
    shown["base"]["robot_line_speed"] = 0.6;  // a float field
    form->showConfigDocument(shown, true);
    // One choice gives two files: the C source under this name and the encoded bytes under the
    // same name with .bin added.
    choose(folder.file("robot.c"));
    press("btnExportConfig");
    // Save writes the same document, so its encoding is what the .bin must hold.
    choose(folder.file("same.krconf"));
    press("btnSaveToFile");
    EXPECT_TRUE(boxes().empty());
    const Json::Value saved = parsed(readFileBytes(folder.file("same.krconf")));
    std::vector<uint8_t> encoded;
    std::string error;
    ASSERT_TRUE(serializeConfigBinary(saved, encoded, error)) << error;
    // Makes sure that the data holds a line feed byte. Writing the .bin in text mode could change
    // just that byte on some systems, and the comparison below would notice only if there is one.
    EXPECT_NE(std::find(encoded.begin(), encoded.end(), uint8_t{0x0A}), encoded.end());
    EXPECT_EQ(readFileBytes(folder.file("robot.c.bin")), std::string(encoded.begin(), encoded.end()));
    const std::string source = readFileBytes(folder.file("robot.c"));
    EXPECT_NE(source.find("kairon_config_size"), std::string::npos);

    // The comment holds the document with every number as its shortest text, and reads back as it:
    // only the lidar's yaw of pi needs all its digits.
    const size_t begin = source.find("\n{\n") + 1;
    // Cuts out the braces and what is between them. Nested braces are indented, so only the outer
    // pair stands alone at the start of a line. With "x\n{\na\n}\ny" begin is 2, the closing
    // search finds 5, and the length 5 + 2 - 2 = 5 gives "{\na\n}" without the last line break.
    const std::string comment = source.substr(begin, source.find("\n}\n", begin) + 2 - begin);
    EXPECT_THAT(pilotdeck::test::longDecimals(comment), ElementsAre("3.141592653589793")) << comment;
    EXPECT_NE(comment.find("\"robot_line_speed\" : 0.6,"), std::string::npos) << comment;
    // The line break after the number has the same use as a comma: it shows that no further digits
    // follow.
    EXPECT_NE(comment.find("\"start\" : -2.0943951\n"), std::string::npos) << comment;
    EXPECT_EQ(parsed(comment), saved);
    // The short text loses nothing for a float field: 0.6 read as a double and narrowed gives the
    // same float again.
    EXPECT_EQ(static_cast<float>(parsed(comment)["base"]["robot_line_speed"].asDouble()), 0.6f);
}

TEST_F(ConfigFormActionsTest, an_encoding_refusal_is_a_sentence_with_the_encoder_text_as_details_and_writes_nothing)
{
    open();
    Json::Value document;
    // More characters than the encoder accepts for this item. The form itself takes the name, so
    // the refusal only comes with the export.
    document["base"]["model_name"] = std::string(300, 'k');
    form->showConfigDocument(document, true);
    choose(folder.file("robot.c"));
    press("btnExportConfig");
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "Error");
    EXPECT_EQ(prompts->boxes()[0].text, "The configuration cannot be encoded for the robot.");
    // The details name the item at fault, the main text stays a plain sentence.
    EXPECT_NE(prompts->boxes()[0].detailedText.indexOf("base.model_name"), -1);
    // Neither file exists, so the encoding has to succeed before the C source is opened.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("robot.c"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("robot.c.bin"))));
}

TEST_F(ConfigFormActionsTest, an_export_file_that_cannot_be_written_has_its_path_and_the_systems_reason_as_details)
{
    // A folder where the file should go refuses it as the system would.
    const struct {
        const char* blocked;
        const char* text;
    } cases[] = {{"robot.c", "failed to save C source file"}, {"robot.c.bin", "failed to open .bin file"}};
    open();
    form->showConfigDocument(realisticConfig(), true);
    size_t shown = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        // A new folder for each case, so the first case's blocked robot.c cannot stop the second
        // before it reaches its .bin.
        TempFolder place;
        const std::string blocked = place.file(c.blocked);
        // Makes a folder with the name of the file, which then cannot be opened for writing.
        QDir().mkpath(QString::fromStdString(blocked));
        choose(place.file("robot.c"));
        press("btnExportConfig");
        // The list grows over all cases; counting along shows that each export raised exactly one
        // box.
        ASSERT_EQ(prompts->boxes().size(), ++shown);
        const MessageBoxPrompt& box = prompts->boxes().back();
        EXPECT_EQ(box.title, "Error");
        // The box names the file that failed, which in the second case is robot.c.bin and not the
        // chosen robot.c.
        EXPECT_EQ(box.text, QString(c.text) + "\nFile: " + QString::fromStdString(blocked));
        EXPECT_TRUE(box.detailedText.startsWith(QString::fromStdString(blocked + ": "))) << box.detailedText.toStdString();
        // The system's wording is not fixed here, only that there is some: the details must be
        // longer than the path and the two characters ": " after it.
        EXPECT_GT(box.detailedText.size(), static_cast<int>(blocked.size()) + 2);
    }

    // The .bin beside a written C source, as a 中文 operator reads it.
    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    TempFolder place;
    const std::string blocked = place.file("robot.c.bin");
    QDir().mkpath(QString::fromStdString(blocked));
    // The form was opened before the translators were made and is not opened again. The box still
    // has to be Chinese, so its text must be looked up when it is shown.
    choose(place.file("robot.c"));
    press("btnExportConfig");
    ASSERT_EQ(prompts->boxes().size(), ++shown);
    EXPECT_EQ(prompts->boxes().back().title.toStdString(), "错误");
    EXPECT_EQ(prompts->boxes().back().text.toStdString(), "无法打开 .bin 文件\n文件：" + blocked);
    EXPECT_FALSE(saveBoxPicture(prompts->boxes().back(), "config_tool_zh_bin_not_opened_box").empty());
}

// What the operator can do about it is in the main text; the system's words
// stay in the details. The system words a file in the path as a missing
// folder or "Not a directory".
TEST_F(ConfigFormActionsTest, an_export_no_folder_takes_says_why_in_the_main_text_in_chinese_too)
{
    // An ordinary file that the second row uses as if it were a folder.
    const std::string file = write("afile", "a file, not a folder");
    struct Row {
        const char* label;
        std::string path;
        std::string why;
        std::string whyInChinese;
        const char* picture;
    };
    const Row rows[] = {
        {"missing folder", folder.file("gone/robot.c"), "The folder " + folder.file("gone") + " does not exist.",
         "文件夹 " + folder.file("gone") + " 不存在。", "config_tool_zh_export_missing_folder_1024x768"},
        {"under a file", folder.file("afile/robot.c"), "In the path, " + file + " is a file, not a folder.",
         "路径中的 " + file + " 是文件，不是文件夹。", "config_tool_zh_export_under_a_file_1024x768"},
    };
    open();
    form->showConfigDocument(realisticConfig(), true);
    size_t shown = 0;
    std::vector<std::string> details;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        choose(row.path);
        press("btnExportConfig");
        ASSERT_EQ(prompts->boxes().size(), ++shown);
        // The main text has three parts: what failed, the chosen file, and the sentence that tells
        // the operator which part of the path is wrong.
        EXPECT_EQ(prompts->boxes().back().text.toStdString(),
                  "failed to save C source file\nFile: " + row.path + "\n" + row.why);
        details.push_back(prompts->boxes().back().detailedText.toStdString());
    }
    EXPECT_EQ(details[0], rows[0].path + ": No such file or directory");
    // Only the path is compared, as the reason for a file in the path is worded differently
    // between systems.
    EXPECT_EQ(details[1].rfind(rows[1].path + ": ", 0), 0u) << details[1];
    // The file in the way is neither replaced nor emptied by the attempt.
    EXPECT_EQ(readFileBytes(file), "a file, not a folder");

    // The editor as a 中文 operator opens it, Qt's buttons included.
    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    open();
    form->showConfigDocument(realisticConfig(), true);
    // The same two exports again. The count goes on from the English run, so these are boxes three
    // and four.
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].label);
        choose(rows[i].path);
        press("btnExportConfig");
        ASSERT_EQ(prompts->boxes().size(), ++shown);
        const MessageBoxPrompt& box = prompts->boxes().back();
        EXPECT_EQ(box.title.toStdString(), "错误");
        EXPECT_EQ(box.text.toStdString(), "保存 C 源文件失败\n文件：" + rows[i].path + "\n" + rows[i].whyInChinese);
        // Word for word the details of the English run: they are not translated.
        EXPECT_EQ(box.detailedText.toStdString(), details[i]);
        EXPECT_FALSE(saveScreenWithBox(box, rows[i].picture).empty());
    }
}

TEST_F(ConfigFormActionsTest, cancelled_choosers_and_missing_services_change_nothing)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    // No choice is queued, which the scripted chooser treats as cancelled. The same goes for the
    // next two presses.
    press("btnLoadFromFile");
    press("btnSaveToFile");
    press("btnExportConfig");
    // Without a facade Update does nothing, even when triggered directly.
    QMetaObject::invokeMethod(form.get(), "onUpdateRobotConfigButtonClicked");
    // Each chooser came up once and no box followed a cancel. Update left no entry at all. Export
    // uses the same chooser title as save.
    EXPECT_EQ(prompts->journal(), (std::vector<std::string>{"open Load File", "save Save File", "save Save File"}));
    EXPECT_EQ(sensorRows(), 5);
    EXPECT_TRUE(QDir(QString::fromStdString(folder.path())).isEmpty());

    // There is no robot service in the context here. The operator reads the same advice as with a
    // service that has no robot, which the next test covers.
    press("btnGetBinaryConfig");
    // The slot is called by its name, so a rename has to be followed here: invokeMethod returns
    // false for a name it does not know and calls nothing.
    QMetaObject::invokeMethod(form.get(), "onBtnShowAllConfigClicked");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"box Error: failed to get robot data.\n" + noRobot,
                                                 "box Error: failed to get robot config.\n" + noRobot}));
}

// A robot has its documents from its connection on: without one, both
// actions say so and what to do, and the form keeps what it showed.
TEST_F(ConfigFormActionsTest, the_robot_documents_without_a_connected_robot_say_what_to_do_in_chinese_too)
{
    // The service is there but no robot is connected to it; addRobotHost() is what other tests use
    // for that.
    context->addService(robots);
    open();
    form->showConfigDocument(parsed(R"({"base": {"model_id": 5}})"), true);
    press("btnGetBinaryConfig");
    // Public mode, as operators run it, hides Show All Config's button.
    QMetaObject::invokeMethod(form.get(), "onBtnShowAllConfigClicked");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"box Error: failed to get robot data.\n" + noRobot,
                                                 "box Error: failed to get robot config.\n" + noRobot}));
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Critical);
    // The 5 shown before is still there, so a failed request does not clear the form.
    EXPECT_EQ(child<QLineEdit>("lnedtModelId").text(), "5");

    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    // Opened anew so that the form, too, is built with the Chinese catalogue for the picture.
    open();
    press("btnGetBinaryConfig");
    // Two boxes from the English part and this one.
    ASSERT_EQ(prompts->boxes().size(), 3u);
    const MessageBoxPrompt& box = prompts->boxes().back();
    EXPECT_EQ(box.title.toStdString(), "错误");
    EXPECT_EQ(box.text.toStdString(), "获取机器人数据失败。\n未连接机器人。\n请先从机器人列表连接机器人，然后重试。");
    EXPECT_FALSE(saveScreenWithBox(box, "config_tool_zh_get_binary_without_robot_1024x768").empty());
}

TEST_F(ConfigFormActionsTest, the_robot_documents_are_shown)
{
    // The facade takes the form out of public mode, so Show All Config can be pressed like any
    // other button further down.
    addFacade();
    addRobotHost();
    // Two separate documents of the robot: the first is loaded into the form by Get Binary Config,
    // the second is what Show All Config displays.
    robots->robotData().binaryConfig = realisticConfig();
    robots->robotData().robotConfig = realisticConfig();
    open();
    press("btnGetBinaryConfig");
    EXPECT_EQ(child<QLineEdit>("lnedtModelId").text(), "4098");
    std::string shownText;
    // Queued before the press, since the dialog is over when press() returns. Its text has to be
    // read inside this function, while the dialog still exists.
    prompts->actOnDialog([&](QDialog& dialog) {
        shownText = dialog.findChild<QTextEdit*>()->toPlainText().toStdString();
        return int(QDialog::Accepted);
    });
    press("btnShowAllConfig");
    // The only entry: fetching the binary document went through without a box.
    EXPECT_EQ(prompts->journal(), std::vector<std::string>{"dialog NrvnShowConfigForm"});
    // The robot's document in the three-space layout, every number as its shortest text.
    EXPECT_EQ(shownText.rfind("{\n   \"base\" : {\n      \"driving_model\" : \"differential\",\n", 0), 0u)
        << shownText;
    EXPECT_THAT(pilotdeck::test::longDecimals(shownText), ElementsAre("3.141592653589793")) << shownText;
    EXPECT_NE(shownText.find("\"x\" : 0.15,"), std::string::npos) << shownText;
    // The layout and the shortened numbers change only the text; read back, it equals the robot's
    // document.
    EXPECT_EQ(parsed(shownText), robots->robotData().robotConfig);
}

TEST_F(ConfigFormActionsTest, update_checks_first_and_keeps_what_the_form_cannot_show)
{
    addFacade();
    addRobotHost();
    open();
    // The four values set below have no place in the form: an unknown item, an unknown section and
    // two members of the third sensor. An update has to carry them along, otherwise it would wipe
    // them from the robot's configuration.
    Json::Value shown = realisticConfig();
    shown["base"]["serial_number"] = "SN-1";
    shown["vendor"]["tuning"] = 3;
    shown["base"]["sensors"][2]["installation_pose"]["roll"] = 0.1;
    shown["base"]["sensors"][2]["sensor_detail_config"]["beam_angle"] = 0.4;
    form->showConfigDocument(shown, true);
    press("btnUpdateRobotConfig");
    // Asserted before the call is looked at, as an empty list has no first element.
    ASSERT_EQ(facade->calls().size(), 1u);
    const RecordingConfigFacade::Call& call = facade->calls()[0];
    EXPECT_EQ(call.parent, form.get());
    EXPECT_EQ(call.mode, 0);
    EXPECT_EQ(call.config["base"]["serial_number"], "SN-1");
    EXPECT_EQ(call.config["vendor"]["tuning"], 3);
    // Values from the document that were not touched have to arrive as well.
    EXPECT_EQ(call.config["lidar"]["installation_pose"]["z"], 0.2);
    EXPECT_EQ(call.config["base"]["sensors"][2]["installation_pose"]["roll"], 0.1);
    EXPECT_EQ(call.config["base"]["sensors"][2]["sensor_detail_config"]["beam_angle"], 0.4);
    EXPECT_EQ(call.config["base"]["model_id"], 4098);

    form->showConfigDocument(parsed(twoSensorsWithId3), true);
    press("btnUpdateRobotConfig");
    // Still the one call from before: the duplicate id is found before anything is handed over.
    EXPECT_EQ(facade->calls().size(), 1u);
    EXPECT_EQ(boxes(), std::vector<std::string>{"box check config: sensor id 3 duplicated"});
}


TEST_F(ConfigFormActionsTest, update_without_a_connected_robot_says_so_and_hands_nothing_over)
{
    addFacade();
    // A facade and the robot service are present, only the connection is missing. Unlike the case
    // without a facade, where Update stays silent, the operator is told what to do.
    context->addService(robots);
    open();
    form->showConfigDocument(realisticConfig(), true);
    press("btnUpdateRobotConfig");
    // The box alone is not enough; the facade must not have been called.
    EXPECT_TRUE(facade->calls().empty());
    EXPECT_EQ(boxes(), std::vector<std::string>{"box Update Robot Config: No robot is connected.\n"
                                                "Connect a robot from the robot list first, then try again."});
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
