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
using vemo::kairon::pilot_deck::loadJsonFile;
using vemo::kairon::pilot_deck::saveJsonFile;

TEST(ConfigJsonFiles, load_outcomes)
{
    struct Row {
        const char* label;
        const char* bytes;  // null: no file
        bool ok;
        const char* result;  // the document, or the start of the raw text
        const char* sentence;  // %1: the file
    };
    const Row rows[] = {
        {"byte order mark and an empty object", "\xEF\xBB\xBF{}", true, "{}", nullptr},
        {"comments", "// robot\n{\"base\": {/* id */ \"model_id\": 1}}\n", true, R"({"base":{"model_id":1}})", nullptr},
        {"empty file", "", false, "file content is empty", "The file %1 is not JSON."},
        {"missing file", nullptr, false, "failed to open file", "The file %1 cannot be opened."},
        {"bad JSON", "{\"base\": }", false, "* Line 1, Column 10", "The file %1 is not JSON."},
    };
    const TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string path = folder.file(std::string(row.label) + ".krconf");
        if (row.bytes)
            writeFileBytes(path, row.bytes);
        vemo::kairon::pilot_deck::FailureText failure{"untouched", {}};
        Json::Value out("kept");
        EXPECT_EQ(loadJsonFile(failure, out, QString::fromStdString(path)), row.ok);
        if (row.ok) {
            EXPECT_EQ(out, parseJson(row.result));
            EXPECT_EQ(failure.sentence, "untouched");
        } else {
            EXPECT_EQ(failure.sentence, QString(row.sentence).arg(QString::fromStdString(path)));
            EXPECT_TRUE(failure.details.startsWith(row.result)) << failure.details.toStdString();
            EXPECT_EQ(out, Json::Value("kept"));
        }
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
    EXPECT_EQ(readFileBytes(path), "{\"base\":{\"model_name\":\"K\",\"robot_size\":0.5}}\n");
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
    document["base"]["model_name"] = std::string(300, 'k');
    bool saved = true;
    {
        const FileSizeLimit diskFull(100);
        saved = saveJsonFile(QString::fromStdString(path), document, true);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(path), "old");
}

} // namespace
