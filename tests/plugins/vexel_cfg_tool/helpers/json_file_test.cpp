/*
 * Checks reading and writing of JSON and plain text on real files in a temporary folder. A JSON
 * read reports its outcome as a return value, an error text and, if asked for, a problem kind,
 * which tells apart causes that share one text. Writing is tested for its two layouts and for
 * leaving existing content alone when it fails. The write failure is produced with a process-wide
 * limit that has to be lifted again before the test goes on.
 */
#include "vexel_cfg_tool/helpers/json_file.h"

#include "support/file_bytes.h"
#include "support/json_text.h"
#include "support/temp_folder.h"
#include "system/util/json_text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::readFileBytes;
using pilotdeck::test::writeFileBytes;

using pilotdeck::test::TempFolder;

TEST(JsonFile, reads_or_gives_the_readers_own_text_and_its_kind)
{
    TempFolder folder;
    struct Case {
        const char* label;
        std::string bytes;
        JsonFileProblem problem;  // none: read
        const char* value;        // or the error text, whole (the JSON reader's: its start)
    };
    // A lone byte-order mark counts as not JSON rather than empty, since the file does have bytes.
    // For "{" the error is at column 2, just behind the brace, where the text ends too early.
    const Case cases[] = {
        {"plain", R"({"a": 1})", JsonFileProblem::none, R"({"a":1})"},
        {"after a byte-order mark", "\xEF\xBB\xBF{}", JsonFileProblem::none, "{}"},
        {"with a comment", "// note\n[1]", JsonFileProblem::none, "[1]"},
        {"only a byte-order mark", "\xEF\xBB\xBF", JsonFileProblem::notJson, "* Line 1, Column 1"},
        {"empty", "", JsonFileProblem::empty, "file content is empty"},
        {"not JSON", "{", JsonFileProblem::notJson, "* Line 1, Column 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeFileBytes(folder.file("f.json"), c.bytes);
        QString error;
        JsonFileProblem problem = JsonFileProblem::none;
        // Starts with a value that no case expects, so a successful read must really have replaced
        // it.
        Json::Value value("kept");
        EXPECT_EQ(readJsonFile(error, value, QString::fromStdString(folder.file("f.json")), &problem),
                  c.problem == JsonFileProblem::none);
        EXPECT_EQ(problem, c.problem);
        if (c.problem == JsonFileProblem::none) {
            EXPECT_EQ(value, pilotdeck::test::parseJson(c.value));
            EXPECT_EQ(error, "");
        } else if (c.problem == JsonFileProblem::notJson) {
            EXPECT_TRUE(error.startsWith(c.value)) << error.toStdString();
            // The reader's formatted messages as it gives them, line feed included.
            EXPECT_TRUE(error.endsWith('\n')) << error.toStdString();
        } else {
            EXPECT_EQ(error.toStdString(), c.value);
        }
    }
    // The text alone, as the operation gives it.
    QString error;
    Json::Value value;
    // The problem argument is optional; without it the caller gets just the text.
    EXPECT_FALSE(readJsonFile(error, value, QString::fromStdString(folder.file("missing.json"))));
    EXPECT_EQ(error.toStdString(), "failed to open file");
}

TEST(JsonFile, a_file_above_the_limit_is_refused_unread)
{
    TempFolder folder;
    QFile file(QString::fromStdString(folder.file("big.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte above the limit, the smallest size that must be refused. Being sparse, the file
    // takes hardly any disk space.
    ASSERT_TRUE(file.resize(maxJsonFileBytes + 1));  // sparse
    file.close();
    QString error;
    JsonFileProblem problem = JsonFileProblem::none;
    Json::Value value;
    EXPECT_FALSE(readJsonFile(error, value, file.fileName(), &problem));
    // The text is the same as for a missing file, so only the kind tells the caller that the size
    // was the reason.
    EXPECT_EQ(problem, JsonFileProblem::tooLarge);
    EXPECT_EQ(error.toStdString(), "failed to open file");
}

TEST(JsonFile, a_pipe_or_a_folder_is_refused_by_its_type_without_waiting_for_a_writer)
{
    TempFolder folder;
    const std::string pipe = folder.file("stream.json");
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a reader that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, folder.path()}) {
        QString error;
        JsonFileProblem problem = JsonFileProblem::none;
        Json::Value value;
        EXPECT_FALSE(readJsonFile(error, value, QString::fromStdString(path), &problem));
        EXPECT_EQ(problem, JsonFileProblem::notAFile);
        EXPECT_EQ(error.toStdString(), "failed to open file");
    }
}

TEST(JsonFile, writes_compact_and_styled)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.file("out.json"));
    Json::Value value;
    value["b"] = 1;
    value["a"]["c"] = "x";
    ASSERT_TRUE(writeJsonFile(path, value, true));
    // Members come out sorted by name, not in the order they were set, and the compact form ends
    // with a line feed.
    EXPECT_EQ(readFileBytes(folder.file("out.json")), "{\"a\":{\"c\":\"x\"},\"b\":1}\n");
    ASSERT_TRUE(writeJsonFile(path, value, false));
    EXPECT_EQ(readFileBytes(folder.file("out.json")), system::util::styledJsonText(value));
}

TEST(JsonFile, a_failed_write_leaves_the_previous_file)
{
    TempFolder folder;
    writeFileBytes(folder.file("keep.json"), "{\"old\": true}");
    Json::Value big(Json::arrayValue);
    // The numbers 0 to 19999 have 88890 digits even without separators, far more than the 4096
    // bytes allowed below, so the write can't complete.
    for (int i = 0; i < 20000; ++i)
        big.append(i);

    // The disk fills up half-way: the file size limit stands in for it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeJsonFile(QString::fromStdString(folder.file("keep.json")), big, false);
    // The limit holds for the whole process, so it is lifted before the checks write any output or
    // further files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readFileBytes(folder.file("keep.json")), "{\"old\": true}");
    // The name list also shows that no partial or temporary file is left beside the old one.
    EXPECT_EQ(QDir(QString::fromStdString(folder.path())).entryList(QDir::Files), QStringList{"keep.json"});

    // A folder in the file's place, or a folder that does not exist.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("dir"))));
    writeFileBytes(folder.file("dir/inside.json"), "[1]");
    EXPECT_FALSE(writeJsonFile(QString::fromStdString(folder.file("dir")), big, true));
    // The refused write must not have removed or emptied the folder in its way.
    EXPECT_EQ(readFileBytes(folder.file("dir/inside.json")), "[1]");
    EXPECT_FALSE(writeJsonFile(QString::fromStdString(folder.file("none/x.json")), big, true));
}

TEST(JsonFile, text_files)
{
    TempFolder folder;
    // A carriage return and line feed pair is read as a single line feed.
    writeFileBytes(folder.file("t.txt"), "line 1\r\nline 2");
    QString text = "stale";
    EXPECT_TRUE(readTextFile(text, QString::fromStdString(folder.file("t.txt"))));
    EXPECT_EQ(text.toStdString(), "line 1\nline 2");
    EXPECT_FALSE(readTextFile(text, QString::fromStdString(folder.file("none.txt"))));
    // A failed read empties the text, so the caller doesn't go on with the content of an earlier
    // file.
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
