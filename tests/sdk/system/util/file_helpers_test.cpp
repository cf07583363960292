/*
 * Pins down the file helpers against real files in a fresh temporary folder per test. The cases
 * cover telling file kinds apart, creating and listing folders, copying, moving and deleting, and
 * whole, line-wise and bounded reads. Much of the weight is on failure results, which differ
 * between helpers: some return false or an empty value, one returns a number with all bits set,
 * and others throw a Boost filesystem_error. Copy and move take the target first and the source
 * second.
 */
#include "system/util/file_helpers.h"

#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdlib>

namespace vemo::system::util {
namespace {

using pilotdeck::test::TempFolder;
using pilotdeck::test::writeFileBytes;

// A pipe and a character device are neither files nor folders here, so isFile means a regular file
// and not just something that exists. Creating the device node needs the matching privilege on
// Linux, and the ASSERT stops the test without it. The link's target "f" is relative and resolves
// from the link's own folder; isFile follows it and reports the file behind it.
TEST(FileHelpers, file_and_folder_tests_tell_kinds_apart)
{
    TempFolder temp;
    writeFileBytes(temp.file("f"), "x");
    EXPECT_TRUE(isFile(temp.file("f")));
    EXPECT_FALSE(isDirectory(temp.file("f")));
    EXPECT_TRUE(isDirectory(temp.path()));
    EXPECT_FALSE(isFile(temp.path()));
    EXPECT_FALSE(isFile(temp.file("missing")));
    EXPECT_FALSE(isDirectory(temp.file("missing")));
    ASSERT_EQ(::mkfifo(temp.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mknod(temp.file("null").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
    boost::filesystem::create_symlink("f", temp.file("link"));
    EXPECT_FALSE(isFile(temp.file("pipe")));
    EXPECT_FALSE(isFile(temp.file("null")));
    EXPECT_TRUE(isFile(temp.file("link")));
}

// Both separators are accepted in one path: "\a/b\c" yields the nested folders a, b and c. The
// second call finds them all present and still returns true, so callers need not check first.
TEST(FileHelpers, create_directories_makes_every_missing_level_once)
{
    TempFolder temp;
    const std::string deep = temp.path() + "\\a/b\\c";
    EXPECT_TRUE(createDirectories(deep));
    EXPECT_TRUE(isDirectory(temp.file("a/b/c")));
    EXPECT_TRUE(createDirectories(deep));
}

// A regular file in the middle of the path raises an exception instead of returning false, so
// callers have to handle both forms of failure.
TEST(FileHelpers, create_directories_under_a_file_throws_the_file_system_error)
{
    TempFolder temp;
    writeFileBytes(temp.file("f"), "x");
    EXPECT_THROW(createDirectories(temp.file("f/sub")), boost::filesystem::filesystem_error);
}

TEST(FileHelpers, list_directory_gives_names_without_dot_entries)
{
    TempFolder temp;
    writeFileBytes(temp.file("one"), "1");
    createDirectories(temp.file("two"));
    // The stale entry shows that the list is replaced, not added to.
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(listDirectory(temp.path(), names));
    // Directory order is unspecified, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two"}));
}

TEST(FileHelpers, list_directory_of_a_missing_folder_fails_with_an_empty_list)
{
    TempFolder temp;
    std::vector<std::string> names{"stale"};
    EXPECT_FALSE(listDirectory(temp.file("missing"), names));
    EXPECT_TRUE(names.empty());
}

// The two spellings differ as strings but name one file. Moving a file onto itself succeeds and
// changes nothing, while copying it onto itself is refused; in both cases the content must
// survive, since opening the target for writing first would empty the source.
TEST(FileHelpers, same_path_with_either_separator_is_one_file_for_copy_and_move)
{
    TempFolder temp;
    writeFileBytes(temp.file("f"), "content");
    const std::string slashed = temp.path() + "/f";
    const std::string backslashed = temp.path() + "\\f";
    EXPECT_TRUE(moveFile(backslashed, slashed));
    EXPECT_FALSE(copyFile(backslashed, slashed));
    EXPECT_EQ(readTextFile(slashed), "content");
}

TEST(FileHelpers, move_refuses_an_existing_target_and_keeps_both_files)
{
    TempFolder temp;
    writeFileBytes(temp.file("a"), "A");
    writeFileBytes(temp.file("b"), "B");
    // The target comes first: this asks to move "a" to "b", which is refused because "b" exists.
    // The later call to the free name "c" succeeds.
    EXPECT_FALSE(moveFile(temp.file("b"), temp.file("a")));
    EXPECT_EQ(readTextFile(temp.file("a")), "A");
    EXPECT_EQ(readTextFile(temp.file("b")), "B");
    EXPECT_TRUE(moveFile(temp.file("c"), temp.file("a")));
    EXPECT_FALSE(isFile(temp.file("a")));
    EXPECT_EQ(readTextFile(temp.file("c")), "A");
}

TEST(FileHelpers, copy_overwrites_the_target_and_delete_removes_it)
{
    TempFolder temp;
    writeFileBytes(temp.file("a"), "new");
    writeFileBytes(temp.file("b"), "old content");
    // Unlike move, copy replaces an existing target. The old content is longer than the new one,
    // so leftover bytes at the end would show up.
    EXPECT_TRUE(copyFile(temp.file("b"), temp.file("a")));
    EXPECT_EQ(readTextFile(temp.file("b")), "new");
    EXPECT_FALSE(copyFile(temp.file("c"), temp.file("missing")));
    EXPECT_TRUE(deleteFile(temp.file("b")));
    EXPECT_FALSE(deleteFile(temp.file("b")));
}

// 4294967295 is 0xFFFFFFFF, the error value for a missing file. Compare with it before using the
// result as a length.
TEST(FileHelpers, size_of_a_missing_file_is_all_bits_set)
{
    TempFolder temp;
    EXPECT_EQ(getFileSize(temp.file("missing")), 4294967295u);
    writeFileBytes(temp.file("f"), std::string(1234, 'x'));
    EXPECT_EQ(getFileSize(temp.file("f")), 1234u);
}

TEST(FileHelpers, read_text_keeps_bytes_after_a_zero_byte)
{
    TempFolder temp;
    // The explicit length 3 is needed, as a plain C string would end at the zero byte after "a".
    writeFileBytes(temp.file("f"), std::string("a\0b", 3));
    EXPECT_EQ(readTextFile(temp.file("f")), std::string("a\0b", 3));
    EXPECT_EQ(readTextFile(temp.file("missing")), "");
}

// A newline ends a line, and no additional empty line follows the last one: "a\r\nb\n" gives "a"
// and "b". Empty lines in between are kept, so "a\n\nb" gives three. A lone "\n" is one empty
// line, but a lone "\r" is dropped and leaves no line at all.
TEST(FileHelpers, read_lines_drops_carriage_returns_and_the_final_empty_line)
{
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"", {}},
        {"\r", {}},
        {"\n", {""}},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        writeFileBytes(temp.file("f"), c.content);
        EXPECT_EQ(readLines(temp.file("f")), c.lines) << c.content;
    }
}

// A false result does not prove that nothing happened: with empty content the file is still
// created, with size 0. Missing parent folders are not created, so that write fails too.
TEST(FileHelpers, write_text_of_empty_content_fails_but_leaves_an_empty_file)
{
    TempFolder temp;
    EXPECT_FALSE(writeTextFile(temp.file("f"), ""));
    EXPECT_TRUE(isFile(temp.file("f")));
    EXPECT_EQ(getFileSize(temp.file("f")), 0u);
    EXPECT_TRUE(writeTextFile(temp.file("f"), "hello"));
    EXPECT_EQ(readTextFile(temp.file("f")), "hello");
    EXPECT_FALSE(writeTextFile(temp.file("no/such/folder"), "hello"));
}

TEST(FileHelpers, read_bytes_returns_the_whole_content_or_nothing)
{
    TempFolder temp;
    writeFileBytes(temp.file("f"), std::string("\x01\x00\xff", 3));
    EXPECT_EQ(readFileBytes(temp.file("f")), (std::vector<std::uint8_t>{1, 0, 255}));
    EXPECT_TRUE(readFileBytes(temp.file("missing")).empty());
    EXPECT_TRUE(readFileBytes(temp.path()).empty());  // a folder opens, but has no content to read
    EXPECT_EQ(readTextFile(temp.path()), "");
}

// The limit is inclusive: 5 bytes fit a limit of 5 and are too large for 4. On every outcome other
// than read, the output string keeps its former "old". The pipe case would hang on a blocking
// open, since no writer ever comes, and /dev/zero would never reach an end.
TEST(FileHelpers, bounded_read_takes_a_file_up_to_its_limit_and_leaves_out_alone_otherwise)
{
    TempFolder temp;
    writeFileBytes(temp.file("f"), "12345");
    ASSERT_EQ(::mkfifo(temp.file("pipe").c_str(), 0600), 0);
    const struct {
        const char* label;
        std::string path;
        std::uint64_t limit;
        FileRead outcome;
        std::string out;
    } cases[] = {
        {"at the limit", temp.file("f"), 5, FileRead::read, "12345"},
        {"one byte over", temp.file("f"), 4, FileRead::tooLarge, "old"},
        {"missing", temp.file("missing"), 5, FileRead::cannotOpen, "old"},
        {"a folder", temp.path(), 5, FileRead::notAFile, "old"},
        {"a pipe, with no writer to wait for", temp.file("pipe"), 5, FileRead::notAFile, "old"},
        {"a device", "/dev/zero", 5, FileRead::notAFile, "old"},
        // A size of 0 on disk, and more to read: the bytes past the size count too.
        {"a file that grows past its size and the limit", "/proc/self/status", 5, FileRead::tooLarge, "old"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        EXPECT_EQ(readFileUpTo(c.path, c.limit, out), c.outcome) << c.label;
        EXPECT_EQ(out, c.out) << c.label;
    }
    std::string status;
    // With a limit of 1 MiB the same /proc file is read in full, so a reported size of 0 must not
    // be taken as an empty file.
    ASSERT_EQ(readFileUpTo("/proc/self/status", 1024 * 1024, status), FileRead::read);
    EXPECT_EQ(status.rfind("Name:", 0), 0u);
    EXPECT_STREQ(fileReadError(FileRead::tooLarge), "file too large");
}

TEST(FileHelpers, wide_open_takes_a_utf8_name)
{
    TempFolder temp;
    // Widening the folder path byte by byte is only right for ASCII paths. The two letters after
    // it are U+00FC and U+00DF, which become the UTF-8 bytes C3 BC and C3 9F checked below.
    const std::wstring name = std::wstring(temp.path().begin(), temp.path().end()) + L"/gr\u00fc\u00df.txt";
    std::FILE* file = openFileWide(name, L"wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(isFile(temp.path() + "/gr\xc3\xbc\xc3\x9f.txt"));
}

TEST(FileHelpers, temp_directory_follows_the_environment_and_ends_with_a_separator)
{
    TempFolder temp;
    const char* old = std::getenv("TMPDIR");
    // Copied before the variable changes, because setenv may invalidate the pointer that getenv
    // returned. The pointer itself is later only tested for null, to tell an unset variable from
    // one to restore.
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", temp.path().c_str(), 1);
    EXPECT_EQ(tempDirectory(), temp.path() + "/");
    ::setenv("TMPDIR", temp.file("missing").c_str(), 1);
    EXPECT_THROW(tempDirectory(), boost::filesystem::filesystem_error);
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
} // namespace vemo::system::util
