/*
 * Exercises the file log appender by writing records and then looking at the files it leaves. The
 * rotating form takes a path, an append flag, a size limit in megabytes, a backup count and an
 * encryption flag; the direct form takes a wide path and a byte order mark flag, and never
 * rotates. Rotation moves the file to ".1" and shifts older backups up, both at construction and
 * after a line reaches the limit. Failures do not throw: they show in hasFile, in failedWrites and
 * in captured log warnings. The encrypted tests install a public key before constructing an
 * appender and decode the result with the matching private key.
 */
#include "system/util/file_log_appender.h"

#include "support/default_log_capture.h"
#include "support/file_bytes.h"
#include "support/log_file_decoder.h"
#include "support/temp_folder.h"
#include "system/util/file_helpers.h"
#include "system/util/log_file_public_key.h"
#include "system/util/log_line_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vemo::system::util {
namespace {

using pilotdeck::test::TempFolder;
using pilotdeck::test::writeFileBytes;
using ::testing::HasSubstr;

// The source is fixed, so records of one level have a prefix of the same length, which the size
// tests below rely on.
std::shared_ptr<const LogData> record(const std::string& text, LogLevel level = LOG_LEVEL_INFO)
{
    return std::make_shared<LogData>("test.source", level, text);
}

// The file is read while the appender is still open, so the line must have been flushed by append
// itself and not by the destructor.
TEST(FileLogAppender, writes_the_plain_line_and_flushes_it)
{
    TempFolder temp;
    FileLogAppender appender(temp.file("app.log"), LOG_LEVEL_DEBUG, true, 1, 5, false);
    const auto line = record("hello", LOG_LEVEL_WARN);
    appender.append(line);
    EXPECT_EQ(readTextFile(temp.file("app.log")), "[" + line->logTime + "] [test.source] [WARN] hello\n");
}

// The inner scopes close one appender before the next opens the same path. With append off, merely
// constructing the appender moves the old file to ".1" and starts an empty one, whatever its size.
TEST(FileLogAppender, append_keeps_old_content_and_no_append_makes_it_backup_one)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    writeFileBytes(path, "old\n");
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

// With a maximum of 3, the old ".3" is dropped, ".2" becomes ".3", ".1" becomes ".2" and the
// current file becomes ".1". The shift has to run from the highest number down, or each rename
// would hit a backup not yet moved.
TEST(FileLogAppender, rotation_drops_the_oldest_backup_and_shifts_the_rest)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    for (const char* suffix : {"", ".1", ".2", ".3", ".4"})
        writeFileBytes(path + suffix, std::string("was") + suffix);
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 1, 3, false);
    EXPECT_EQ(readTextFile(path), "");
    EXPECT_EQ(readTextFile(path + ".1"), "was");
    EXPECT_EQ(readTextFile(path + ".2"), "was.1");
    EXPECT_EQ(readTextFile(path + ".3"), "was.2");
    // Backups above the maximum are never touched.
    EXPECT_EQ(readTextFile(path + ".4"), "was.4");
}

// A backup count of 0 leaves no place to move to, so the old content is lost as soon as the
// appender is constructed without append.
TEST(FileLogAppender, no_backups_means_rotation_deletes_the_file)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    writeFileBytes(path, "old");
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 1, 0, false);
    EXPECT_EQ(readTextFile(path), "");
    EXPECT_FALSE(isFile(path + ".1"));
}

TEST(FileLogAppender, one_megabyte_is_1024000_bytes)
{
    TempFolder temp;
    // The length of a line with empty text: prefix plus newline. Subtracting it lets the test
    // choose the exact size of the written line.
    const std::size_t overhead = formatLogLine(*record("")).size();
    const std::string below = temp.file("below.log");
    const std::string at = temp.file("at.log");
    FileLogAppender belowAppender(below, LOG_LEVEL_DEBUG, true, 1, 2, false);
    FileLogAppender atAppender(at, LOG_LEVEL_DEBUG, true, 1, 2, false);
    // One byte under the limit stays in place. The line of exactly 1024000 bytes rotates right
    // after it is written, so it ends up whole in ".1" and the current file is empty.
    belowAppender.append(record(std::string(1024000 - overhead - 1, 'x')));
    atAppender.append(record(std::string(1024000 - overhead, 'x')));
    EXPECT_EQ(getFileSize(below), 1023999u);
    EXPECT_FALSE(isFile(below + ".1"));
    EXPECT_EQ(getFileSize(at), 0u);
    EXPECT_EQ(getFileSize(at + ".1"), 1024000u);
}

// Any line reaches a limit of 0. After the third one ".1" holds "three" and ".2" holds "two",
// while "one" has fallen off the end because only two backups are kept.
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

// Rotation is due at construction and, with a limit of 0, after each line, yet it cannot succeed.
// The old content and both lines must all survive in the same file, and the warning appears once,
// not once per line.
TEST(FileLogAppender, failed_rotation_rename_appends_instead_of_truncating)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    writeFileBytes(path, "keep me\n");
    // A folder in the place of backup 1 blocks the rename of the current file.
    ASSERT_TRUE(createDirectories(path + ".1/inside"));
    // Installed before the appender, because the first rotation and its warning already happen in
    // the constructor.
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

// Device nodes of the kinds of /dev/null and /dev/full, made in the test's own folder.
void makeDevice(const std::string& path, unsigned minor)
{
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, minor)), 0) << path;
}

// What sits at a path: "char 1,3", "fifo", "file", "missing".
std::string kindOf(const std::string& path)
{
    // lstat does not follow links, so a symbolic link is reported as "other" and not as the kind
    // of its target.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return "missing";
    if (S_ISCHR(info.st_mode))
        return "char " + std::to_string(major(info.st_rdev)) + "," + std::to_string(minor(info.st_rdev));
    if (S_ISFIFO(info.st_mode))
        return "fifo";
    return S_ISREG(info.st_mode) ? "file" : "other";
}

// Zero megabytes would rotate after every line; none of these is ever moved.
TEST(FileLogAppender, log_path_that_is_no_regular_file_is_written_in_place_and_never_rotated)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string kind;
        bool opens;
        // Counts every failed line, whereas the warning is expected once: the full device loses
        // three lines and gives a single message.
        std::uint64_t failedWrites;
        std::vector<std::string> warnings;  // "%s" stands for the path
    };
    const Case cases[] = {
        {"null device", [](const std::string& p) { makeDevice(p, 3); }, "char 1,3", true, 0, {}},
        {"full device", [](const std::string& p) { makeDevice(p, 7); }, "char 1,7", true, 3,
         {"Failed to write log file %s: No space left on device"}},
        {"pipe nobody reads", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "fifo", false,
         0, {"Failed to open log file %s for append"}},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const std::string path = temp.file("app.log");
        c.make(path);
        pilotdeck::test::DefaultLogCapture capture;
        {
            FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 0, 2, false);
            EXPECT_EQ(appender.hasFile(), c.opens) << c.name;
            for (const char* text : {"one", "two", "three"})
                appender.append(record(text));
            EXPECT_EQ(appender.failedWrites(), c.failedWrites) << c.name;
        }
        EXPECT_EQ(kindOf(path), c.kind) << c.name;
        EXPECT_EQ(kindOf(path + ".1"), "missing") << c.name;
        std::vector<std::string> expected;
        // Taken by value on purpose, since replace changes the string and the cases are const. The
        // 2 is the length of "%s".
        for (std::string warning : c.warnings)
            expected.push_back(warning.replace(warning.find("%s"), 2, path));
        EXPECT_EQ(capture.textsFrom("vemo.system.util.log"), expected) << c.name;
    }
}

// The device in the last place stops the whole chain: ".2" cannot be cleared, so ".1" cannot move
// up, and the current file in turn has nowhere to go. No file is overwritten to make room.
TEST(FileLogAppender, device_in_a_backup_place_is_neither_deleted_nor_replaced)
{
    TempFolder temp;
    const std::string path = temp.file("app.log");
    writeFileBytes(path, "current\n");
    writeFileBytes(path + ".1", "older\n");
    makeDevice(path + ".2", 3);
    {
        FileLogAppender appender(path, LOG_LEVEL_DEBUG, false, 1, 2, false);
    }
    EXPECT_EQ(kindOf(path + ".2"), "char 1,3");
    EXPECT_EQ(readTextFile(path + ".1"), "older\n");
    // The current file could not move on, so it is kept and appended to.
    EXPECT_EQ(readTextFile(path), "current\n");
}

TEST(FileLogAppender, missing_folders_are_created_and_new_files_are_not_world_readable)
{
    TempFolder temp;
    // The path mixes separators, and the check below finds the file under a/b, so the backslash
    // counts as one here too.
    const std::string path = temp.path() + "/a\\b/app.log";
    FileLogAppender appender(path, LOG_LEVEL_DEBUG, true, 1, 5, false);
    ASSERT_TRUE(appender.hasFile());
    struct stat info {};
    ASSERT_EQ(::stat(temp.file("a/b/app.log").c_str(), &info), 0);
    // Mask 0137 covers execute for the owner, write and execute for the group, and everything for
    // others. The most a new file may have is therefore 0640, and the next check demands read and
    // write for the owner.
    EXPECT_EQ(info.st_mode & 0137, 0u);
    EXPECT_EQ(info.st_mode & 0600, 0600u);
}

// The two failures come at different steps: a plain file in the path stops folder creation, while
// an existing folder as the log path only fails on open. Appending to an appender without a file
// is allowed and drops the record.
TEST(FileLogAppender, unusable_folder_or_file_is_reported_and_writes_nothing)
{
    TempFolder temp;
    writeFileBytes(temp.file("plain"), "x");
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

// This form overwrites the previous run's file without making a backup. With the flag set, the
// UTF-8 byte order mark EF BB BF precedes the first line; without it a file that received no
// records stays empty.
TEST(FileLogAppender, direct_form_truncates_and_writes_the_byte_order_mark)
{
    TempFolder temp;
    const std::string path = temp.file("start.log");
    writeFileBytes(path, "previous run");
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
    // 1100000 bytes is above the 1024000 at which a one-megabyte limit would rotate.
    appender.append(record(std::string(1100000, 'x')));
    appender.append(record("after"));
    EXPECT_GT(getFileSize(path), 1100000u);
    EXPECT_FALSE(isFile(path + ".1"));
}

// Installs the test key pair's public key for each test and resets it afterwards. The key is a
// process-wide setting read by appenders when they open a file, so it must be set before
// encrypted() is called, and a leftover key would reach later tests.
class EncryptedFileLogAppender : public ::testing::Test {
protected:
    void SetUp() override { setLogFilePublicKey(pilotdeck::test::testRsaKeyPair().publicKeyPem); }
    void TearDown() override { setLogFilePublicKey(""); }

    // Passes append as true, so the tests can show that encryption overrides it. The result is
    // built directly in the caller's variable, as C++17 guarantees for a returned temporary.
    static FileLogAppender encrypted(const std::string& path, std::uint16_t megabytes = 1, std::uint16_t backups = 5)
    {
        return FileLogAppender(path, LOG_LEVEL_DEBUG, true, megabytes, backups, true);
    }
    static pilotdeck::test::DecodedLogFile decode(const std::string& path)
    {
        return pilotdeck::test::decodeLogFile(path, pilotdeck::test::testRsaKeyPair().privateKeyPath);
    }
};

TEST_F(EncryptedFileLogAppender, lines_read_back_with_the_private_key)
{
    TempFolder temp;
    const std::string path = temp.file("secret.log");
    const auto first = record("first line");
    const auto second = record(std::string(400, 'y'), LOG_LEVEL_ERROR);
    {
        FileLogAppender appender = encrypted(path);
        appender.append(first);
        appender.append(second);
    }
    const auto decoded = decode(path);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, formatLogLine(*first) + formatLogLine(*second));
    // Each line starts in a block of its own. The first fits into one of 256 bytes; the second,
    // with 400 characters and its prefix, needs two. With the 512-byte header the file has 512 + 3
    // * 256 = 1280 bytes.
    EXPECT_EQ(decoded.blocks.size(), 3u);
    EXPECT_EQ(getFileSize(path), 512u + 3 * 256);
    EXPECT_EQ(decoded.fileKey.size(), 16u);
    for (char c : decoded.fileKey)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << decoded.fileKey;
}

// The block count is the line length, newline included, divided by 256 and rounded up. A line of
// 256 bytes fills one block exactly and adds no further one, giving a file of 768 bytes; 257 bytes
// need two blocks and give 1024.
TEST_F(EncryptedFileLogAppender, a_line_takes_as_many_blocks_as_its_length_needs)
{
    TempFolder temp;
    const std::size_t overhead = formatLogLine(*record("")).size();
    struct Case {
        std::size_t lineLength;
        std::size_t blocks;
    };
    for (const Case c : {Case{255, 1}, Case{256, 1}, Case{257, 2}, Case{300, 2}, Case{512, 2}, Case{513, 3}}) {
        const std::string path = temp.file("blocks" + std::to_string(c.lineLength) + ".log");
        FileLogAppender appender = encrypted(path);
        appender.append(record(std::string(c.lineLength - overhead, 'z')));
        EXPECT_EQ(getFileSize(path), 512 + 256 * c.blocks) << c.lineLength;
    }
}

// Even with append on, existing content goes to ".1", because the file must begin with its own key
// header. Those 512 bytes are there before any record is appended.
TEST_F(EncryptedFileLogAppender, an_encrypted_file_always_starts_anew)
{
    TempFolder temp;
    const std::string path = temp.file("secret.log");
    writeFileBytes(path, "older content");
    FileLogAppender appender = encrypted(path);
    EXPECT_EQ(readTextFile(path + ".1"), "older content");
    EXPECT_EQ(getFileSize(path), 512u);
}

// With a limit of 0 the first line rotates at once. The backup keeps its header and stays
// decodable by itself, and the new file holds only a header with a different key, so no file
// depends on another.
TEST_F(EncryptedFileLogAppender, size_rotation_starts_a_new_header_under_a_new_key)
{
    TempFolder temp;
    const std::string path = temp.file("secret.log");
    FileLogAppender appender = encrypted(path, 0, 3);
    const auto line = record("rotated");
    appender.append(line);
    const auto backup = decode(path + ".1");
    const auto current = decode(path);
    ASSERT_TRUE(backup.ok);
    ASSERT_TRUE(current.ok);
    EXPECT_EQ(backup.text, formatLogLine(*line));
    EXPECT_TRUE(current.blocks.empty());
    EXPECT_NE(backup.fileKey, current.fileKey);
}

// The 300-character source makes the prefix longer than one block. Only its first 254 characters
// are kept, and the message and newline follow uncut.
TEST_F(EncryptedFileLogAppender, an_overlong_prefix_is_cut_and_the_text_kept)
{
    TempFolder temp;
    const std::string path = temp.file("secret.log");
    const auto line = std::make_shared<LogData>(std::string(300, 's'), LOG_LEVEL_INFO, "the text");
    {
        FileLogAppender appender = encrypted(path);
        appender.append(line);
    }
    const auto decoded = decode(path);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, formatLogLinePrefix(*line).substr(0, 254) + "the text\n");
}

// The key is checked before the file is touched: the old content stays in place and is not moved
// to a backup. Each of the two constructions reports its own warning, and the lost records add
// none.
TEST_F(EncryptedFileLogAppender, without_a_usable_public_key_nothing_is_written_or_rotated)
{
    TempFolder temp;
    const std::string path = temp.file("secret.log");
    writeFileBytes(path, "older content");
    pilotdeck::test::DefaultLogCapture capture;
    for (const char* key : {"", "-----BEGIN PUBLIC KEY-----\nnot a key\n-----END PUBLIC KEY-----\n"}) {
        setLogFilePublicKey(key);
        FileLogAppender appender = encrypted(path);
        EXPECT_FALSE(appender.hasFile());
        appender.append(record("lost"));
    }
    EXPECT_EQ(readTextFile(path), "older content");
    EXPECT_FALSE(isFile(path + ".1"));
    EXPECT_EQ(capture.textsFrom("vemo.system.util.log"),
              std::vector<std::string>(2, "Failed to encrypt log file " + path + ": no usable public key"));
}

} // namespace
} // namespace vemo::system::util
