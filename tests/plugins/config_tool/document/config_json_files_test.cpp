// The tool's JSON files: what loads, what is refused with which text, and a
// save that fails leaving the old file as it was.
#include "config_tool/document/config_json_files.h"

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/json_text.h"
#include "support/temp_folder.h"
#include "system/util/json_text.h"

#include <gtest/gtest.h>


namespace {

using pilotdeck::test::FileSizeLimit;
using pilotdeck::test::readFileBytes;
using pilotdeck::test::writeFileBytes;
using pilotdeck::test::parseJson;
using pilotdeck::test::TempFolder;
using vemo::kairon::pilot_deck::configFileFailure;
using vemo::kairon::pilot_deck::JsonFileProblem;
using vemo::kairon::pilot_deck::loadJsonFile;
using vemo::kairon::pilot_deck::saveJsonFile;

TEST(ConfigJsonFiles, load_outcomes)
{
    struct Row {
        const char* label;
        const char* bytes;  // null: no file
        bool ok;
        const char* result;  // the document, or the error text (the JSON reader's: its start)
        JsonFileProblem problem;
    };
    // A byte order mark and comments are accepted, but a file without any bytes is refused with a
    // text of its own and not treated as an empty object. In the bad JSON the closing brace, where
    // a value should stand, is the tenth character, which gives "Column 10".
    const Row rows[] = {
        {"byte order mark and an empty object", "\xEF\xBB\xBF{}", true, "{}", JsonFileProblem::none},
        {"comments", "// robot\n{\"base\": {/* id */ \"model_id\": 1}}\n", true, R"({"base":{"model_id":1}})",
         JsonFileProblem::none},
        {"empty file", "", false, "file content is empty", JsonFileProblem::empty},
        {"missing file", nullptr, false, "failed to open file", JsonFileProblem::cannotOpen},
        {"bad JSON", "{\"base\": }", false, "* Line 1, Column 10", JsonFileProblem::notJson},
    };
    const TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The rows share one folder, so their labels must differ; otherwise the missing file could
        // exist from an earlier row.
        const std::string path = folder.file(std::string(row.label) + ".krconf");
        if (row.bytes)
            writeFileBytes(path, row.bytes);
        // Markers for both outcomes: success must leave the error text alone, and failure must
        // leave the caller's document as it was.
        QString error = "untouched";
        JsonFileProblem problem = JsonFileProblem::none;
        Json::Value out("kept");
        EXPECT_EQ(loadJsonFile(error, out, QString::fromStdString(path), &problem), row.ok);
        EXPECT_EQ(problem, row.problem);
        if (row.ok) {
            EXPECT_EQ(out, parseJson(row.result));
            EXPECT_EQ(error, "untouched");
        } else {
            // The JSON reader's message goes on after the position, so only its start is compared.
            // The other texts must match whole.
            if (row.problem == JsonFileProblem::notJson)
                EXPECT_TRUE(error.startsWith(row.result)) << error.toStdString();
            else
                EXPECT_EQ(error.toStdString(), row.result);
            EXPECT_EQ(out, Json::Value("kept"));
        }
    }
}

// The load box: the loader's own text translated as its first line, then the
// file and the kind; the English text behind the details.
TEST(ConfigJsonFiles, the_load_box_keeps_the_loaders_text_first)
{
    const TempFolder folder;
    // Nothing is written under this name. That is why the row for a file that cannot be opened
    // expects the extra line saying there is no such file; the other kinds do not add it, though
    // they get the same path.
    const QString missing = QString::fromStdString(folder.file("gone.krconf"));
    struct Row {
        QString error;
        JsonFileProblem problem;
        QString text;
        QString details;
    };
    // The loader's own fixed texts stay as the first line. A foreign text such as "bad_alloc" or
    // the JSON reader's message gives way to a general sentence and appears only in the details,
    // where its final line feed is cut off.
    const Row rows[] = {
        {"failed to open file", JsonFileProblem::cannotOpen, "failed to open file\nFile: %1\nThere is no such file.",
         "%1: failed to open file"},
        {"file content is empty", JsonFileProblem::empty, "file content is empty\nFile: %1", "%1: file content is empty"},
        {"unknown exception", JsonFileProblem::raised, "unknown exception\nFile: %1", "%1: unknown exception"},
        {"bad_alloc", JsonFileProblem::raised, "The file could not be read.\nFile: %1", "%1: bad_alloc"},
        {"* Line 1, Column 1\n  Syntax error\n", JsonFileProblem::notJson, "The file is not valid JSON.\nFile: %1",
         "%1: * Line 1, Column 1\n  Syntax error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error.toStdString());
        const vemo::kairon::pilot_deck::FailureText box = configFileFailure(row.error, row.problem, missing);
        // arg puts the path in place of %1.
        EXPECT_EQ(box.sentence, row.text.arg(missing));
        EXPECT_EQ(box.details, row.details.arg(missing));
    }
}

TEST(ConfigJsonFiles, compact_save_is_one_line_with_a_single_line_feed)
{
    const TempFolder folder;
    const std::string path = folder.file("robot.krconf");
    Json::Value document;
    document["base"]["model_name"] = "K";
    document["base"]["robot_size"] = 0.5;
    ASSERT_TRUE(saveJsonFile(QString::fromStdString(path), document, true));
    // The third argument true asks for the compact form. The comparison covers the whole file, so
    // a missing or second line feed at the end fails.
    EXPECT_EQ(readFileBytes(path), "{\"base\":{\"model_name\":\"K\",\"robot_size\":0.5}}\n");
    // Saving again to the same path must replace the compact text completely with the indented
    // form.
    ASSERT_TRUE(saveJsonFile(QString::fromStdString(path), document, false));
    EXPECT_EQ(readFileBytes(path), vemo::system::util::styledJsonText(document));
}

TEST(ConfigJsonFiles, failed_save_leaves_the_old_file)
{
    const TempFolder folder;
    const std::string path = folder.file("robot.krconf");
    writeFileBytes(path, "old");
    // A configuration file of a few hundred bytes, which the file buffer holds whole.
    Json::Value document;
    // The compact text comes to 327 bytes, well over the limit of 100 set below. As it fits in the
    // buffer, the error can surface as late as the flush or close, so a save that checked only its
    // writes would report success.
    document["base"]["model_name"] = std::string(300, 'k');
    bool saved = true;
    {
        // The inner block ends this object's life before the checks run and the file is read back.
        const FileSizeLimit diskFull(100);
        saved = saveJsonFile(QString::fromStdString(path), document, true);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(path), "old");
}

} // namespace
