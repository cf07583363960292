#include "system/util/file_log_appender.h"

#include "support/default_log_capture.h"
#include "support/temp_folder.h"
#include "system/util/file_helpers.h"
#include "system/util/log_line_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace vemo::system::util {
namespace {

using pilotdeck::test::TempFolder;
using ::testing::HasSubstr;

std::shared_ptr<const LogData> record(const std::string& text, LogLevel level = LOG_LEVEL_INFO)
{
    return std::make_shared<LogData>("test.source", level, text);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FileLogAppender, writes_the_plain_line_and_flushes_it)
{
    TempFolder temp;
    FileLogAppender appender(temp.file("app.log"), LOG_LEVEL_DEBUG, true, 1, 5, false);
    const auto line = record("hello", LOG_LEVEL_WARN);
    appender.append(line);
    EXPECT_EQ(readTextFile(temp.file("app.log")), "[" + line->logTime + "] [test.source] [WARN] hello\n");
}

TEST(FileLogAppender, append_keeps_old_content_and_no_append_makes_it_backup_one)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    writeBytes(path, "old\n");
    {
        FileLogAppender appender(path, LOG_LEVEL_DEBUG, true, 1, 5, false);
        appender.append(record("new"));
    }
    EXPECT_THAT(readTextFile(path), ::testing::StartsWith("old\n["));
    {
        FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 1, 5, false);
    }
    EXPECT_EQ(readTextFile(path), "");
    EXPECT_THAT(readTextFile(path + ".1"), ::testing::StartsWith("old\n["));
}

TEST(FileLogAppender, rotation_drops_the_oldest_backup_and_shifts_the_rest)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    for (const char* suffix : {"", ".1", ".2", ".3", ".4"})
        writeBytes(path + suffix, std::string("was") + suffix);
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 1, 3, false);
    EXPECT_EQ(readTextFile(path), "");
    EXPECT_EQ(readTextFile(path + ".1"), "was");
    EXPECT_EQ(readTextFile(path + ".2"), "was.1");
    EXPECT_EQ(readTextFile(path + ".3"), "was.2");
    // Backups above the maximum are never touched.
    EXPECT_EQ(readTextFile(path + ".4"), "was.4");
}

TEST(FileLogAppender, no_backups_means_rotation_deletes_the_file)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    writeBytes(path, "old");
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 1, 0, false);
    EXPECT_EQ(readTextFile(path), "");
    EXPECT_FALSE(isFile(path + ".1"));
}

TEST(FileLogAppender, one_megabyte_is_1024000_bytes)
{
    TempFolder temp;
    const std::size_t overhead = formatLogLine(*record("")).size();
    const std::string below = temp.file("below.log");
    const std::string at = temp.file("at.log");
    FileLogAppender belowAppender(below, LOG_LEVEL_DEBUG, true, 1, 2, false);
    FileLogAppender atAppender(at, LOG_LEVEL_DEBUG, true, 1, 2, false);
    belowAppender.append(record(std::string(1024000 - overhead - 1, 'x')));
    atAppender.append(record(std::string(1024000 - overhead, 'x')));
    EXPECT_EQ(getFileSize(below), 1023999u);
    EXPECT_FALSE(isFile(below + ".1"));
    EXPECT_EQ(getFileSize(at), 0u);
    EXPECT_EQ(getFileSize(at + ".1"), 1024000u);
}

TEST(FileLogAppender, zero_megabytes_rotates_after_every_line)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, true, 0, 2, false);
    appender.append(record("one"));
    appender.append(record("two"));
    appender.append(record("three"));
    EXPECT_EQ(readTextFile(path), "");
    EXPECT_THAT(readTextFile(path + ".1"), HasSubstr("three"));
    EXPECT_THAT(readTextFile(path + ".2"), HasSubstr("two"));
    EXPECT_FALSE(isFile(path + ".3"));
}

TEST(FileLogAppender, failed_rotation_rename_appends_instead_of_truncating)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    writeBytes(path, "keep me\n");
    // A folder in the place of backup 1 blocks the rename of the current file.
    ASSERT_TRUE(createDirectories(path + ".1/inside"));
    pilotdeck::test::DefaultLogCapture capture;
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 0, 1, false);
    appender.append(record("one"));
    appender.append(record("two"));
    const std::string content = readTextFile(path);
    EXPECT_THAT(content, ::testing::StartsWith("keep me\n"));
    EXPECT_THAT(content, HasSubstr("one"));
    EXPECT_THAT(content, HasSubstr("two"));
    EXPECT_EQ(capture.textsFrom("vemo.system.util.log"),
              std::vector<std::string>{"Failed to rotate log file " + path + "; appending to it"});
}

TEST(FileLogAppender, missing_folders_are_created_and_new_files_are_not_world_readable)
{
    TempFolder temp;
    const std::string path = temp.path() + "/a\\b/app.log";
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, true, 1, 5, false);
    ASSERT_TRUE(appender.hasFile());
    struct stat info {};
    ASSERT_EQ(::stat(temp.file("a/b/app.log").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0137, 0u);
    EXPECT_EQ(info.st_mode & 0600, 0600u);
}

TEST(FileLogAppender, unusable_folder_or_file_is_reported_and_writes_nothing)
{
    TempFolder temp;
    writeBytes(temp.file("plain"), "x");
    pilotdeck::test::DefaultLogCapture capture;
    FileLogAppender underFile(temp.file("plain/sub/app.log"), LOG_LEVEL_DEBUG, true, 1, 5, false);
    FileLogAppender onFolder(temp.path(), LOG_LEVEL_DEBUG, true, 1, 5, false);
    EXPECT_FALSE(underFile.hasFile());
    EXPECT_FALSE(onFolder.hasFile());
    underFile.append(record("lost"));
    EXPECT_EQ(capture.textsFrom("vemo.system.util.log"),
              (std::vector<std::string>{"Failed to create log file path " + temp.file("plain/sub") + " .",
                                        "Failed to open log file " + temp.path() + " for append"}));
}

TEST(FileLogAppender, direct_form_truncates_and_writes_the_byte_order_mark)
{
    TempFolder temp;
    const std::string path = temp.file("start.log");
    writeBytes(path, "previous run");
    const std::wstring widePath(path.begin(), path.end());
    {
        FileLogAppender appender(widePath, LOG_LEVEL_INFO, true);
        appender.append(record("x"));
    }
    const std::string content = readTextFile(path);
    EXPECT_EQ(content.substr(0, 4), "\xEF\xBB\xBF[");
    EXPECT_THAT(content, ::testing::Not(HasSubstr("previous")));
    {
        FileLogAppender appender(widePath, LOG_LEVEL_INFO, false);
    }
    EXPECT_EQ(readTextFile(path), "");
}

TEST(FileLogAppender, direct_form_never_rotates)
{
    TempFolder temp;
    const std::string path = temp.file("start.log");
    FileLogAppender appender(std::wstring(path.begin(), path.end()), LOG_LEVEL_INFO, false);
    appender.append(record(std::string(1100000, 'x')));
    appender.append(record("after"));
    EXPECT_GT(getFileSize(path), 1100000u);
    EXPECT_FALSE(isFile(path + ".1"));
}

} // namespace
} // namespace vemo::system::util
