/*
 * Checks the path helpers on plain strings. Normalising and splitting take both slash kinds and
 * give '/', while the directory and file name parts recognise '/' alone, so text with backslashes
 * has to be normalised before it is taken apart.
 */
#include "system/util/path_text.h"

#include <gtest/gtest.h>

namespace vemo::system::util {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(PathText, separator_runs_collapse_and_a_trailing_run_is_dropped)
{
    // A lone "/" is itself a trailing run and becomes empty, whereas "/a" keeps its leading slash.
    const TextCase cases[] = {
        {"a//b\\c/", "a/b/c"}, {"/a", "/a"}, {"\\\\a", "/a"}, {"/", ""}, {"", ""}, {"a", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeSeparators(c.input), c.expected) << c.input;
}

TEST(PathText, normalize_drops_dots_and_folds_parents)
{
    // In "a/../../x" the first .. cancels a; the second has nothing left to cancel and stays,
    // which gives "../x".
    const TextCase cases[] = {
        {"a/./b/../c", "a/c"}, {"../x", "../x"}, {"a/../../x", "../x"}, {"../../x", "../../x"},
        {"a\\b\\..", "a"},     {"./a/", "a"},    {"/a/../b", "/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizePath(c.input), c.expected) << c.input;
}

TEST(PathText, split_keeps_an_empty_first_component_for_a_rooted_path)
{
    // The empty first component lets joinPath put the leading slash back.
    EXPECT_EQ(splitPath("/a\\b"), (std::vector<std::string>{"", "a", "b"}));
    EXPECT_TRUE(splitPath("").empty());
    EXPECT_EQ(joinPath({"", "a", "b"}), "/a/b");
}

TEST(PathText, directory_and_file_parts_look_only_for_the_output_separator)
{
    EXPECT_EQ(getDirectoryPart("dir\\file.txt"), "");
    EXPECT_EQ(getDirectoryPart("dir/file.txt"), "dir");
    EXPECT_EQ(getFileNamePart("dir/file.txt"), "file.txt");
    EXPECT_EQ(getFileNamePart("file.txt"), "file.txt");
}

TEST(PathText, extension_ignores_a_dot_in_a_folder_name)
{
    EXPECT_EQ(getExtensionPart("dir.d/file"), "");
    EXPECT_EQ(getExtensionPart("file.tar.gz"), "gz");
    EXPECT_EQ(getExtensionPart("file"), "");
}

TEST(PathText, combine_normalises_the_base_only)
{
    EXPECT_EQ(combinePath("a\\\\b/", "c//d"), "a/b/c//d");
}

} // namespace
} // namespace vemo::system::util
