/*
 * Checks that writing bytes replaces a file as a whole, reports failure through its return value
 * and leaves no extra files in the folder. The folder's entries are counted after a success and
 * after a failed replacement, which would reveal a leftover temporary.
 */
#include "system/util/diagnosis/write_file_bytes.h"

#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>

namespace vemo::system::util::diagnosis {
namespace {

using pilotdeck::test::readFileBytes;

TEST(WriteFileBytesTest, replaces_the_file_and_leaves_no_temporary)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("out.bin");
    // The unnamed stream closes at the end of the statement, so the old contents are on disk
    // before the replacement.
    std::ofstream(path) << "old contents";
    const std::vector<uint8_t> bytes = {'a', 0, 'b'};
    EXPECT_TRUE(writeFileBytes(path, bytes));
    // The explicit length is needed, or the expected string would end at the zero byte.
    EXPECT_EQ(readFileBytes(path), std::string("a\0b", 3));
    // A null pointer is accepted with size 0 and yields an existing, empty file.
    EXPECT_TRUE(writeFileBytes(path, nullptr, 0));
    EXPECT_TRUE(boost::filesystem::exists(path));
    EXPECT_EQ(readFileBytes(path), "");
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WriteFileBytesTest, missing_folder_fails)
{
    pilotdeck::test::TempFolder folder;
    EXPECT_FALSE(writeFileBytes(folder.file("no/such/folder/x"), {1, 2}));
}

TEST(WriteFileBytesTest, failed_replacement_keeps_the_old_target_and_no_temporary)
{
    pilotdeck::test::TempFolder folder;
    const std::string target = folder.file("taken");
    boost::filesystem::create_directories(target + "/inside"); // a non-empty folder cannot be replaced
    EXPECT_FALSE(writeFileBytes(target, {1, 2}));
    EXPECT_TRUE(boost::filesystem::is_directory(target));
    // The one entry left is the target folder itself.
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace vemo::system::util::diagnosis
