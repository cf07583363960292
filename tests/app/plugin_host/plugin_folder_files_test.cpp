/*
 * Checks the two folder operations behind plug-in installation files, recursive removal and moving
 * a folder's contents, on real files in a temporary folder. Each test lays out a small tree, runs
 * the operation, and compares what is left on disk as well as the returned flag.
 */
#include "plugin_host/plugin_folder_files.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace {

using pilotdeck::test::folderContents;
using pilotdeck::test::readFileBytes;
using pilotdeck::test::writeFile;
using vemo::kairon::pilot_deck::moveDirectoryContents;
using vemo::kairon::pilot_deck::removeDirectoryRecursively;

class PluginFolderFilesTest : public testing::Test {
protected:
    QString path(const std::string& name) const { return QString::fromStdString(temp.file(name)); }

    pilotdeck::test::TempFolder temp;
};

TEST_F(PluginFolderFilesTest, removal_takes_links_but_not_what_they_point_to)
{
    writeFile(temp.file("keep/data.txt"), "keep");
    writeFile(temp.file("gone/bin/x.so"), "x");
    // The link sits inside the folder to be removed and leads out of it; a removal that followed
    // it would delete keep/data.txt.
    boost::filesystem::create_directory_symlink(temp.file("keep"), temp.file("gone/linked"));
    EXPECT_TRUE(removeDirectoryRecursively(path("gone")));
    EXPECT_FALSE(boost::filesystem::exists(temp.file("gone")));
    EXPECT_EQ(readFileBytes(temp.file("keep/data.txt")), "keep");

    // A folder that does not exist counts as removed, while a null path is a failure.
    EXPECT_TRUE(removeDirectoryRecursively(path("never there")));
    EXPECT_FALSE(removeDirectoryRecursively(QString()));
    // Hidden entries are not listed, so their folder stays.
    writeFile(temp.file("hidden/.keep"), "");
    EXPECT_FALSE(removeDirectoryRecursively(path("hidden")));
}

TEST_F(PluginFolderFilesTest, move_carries_the_whole_tree_and_replaces_files)
{
    writeFile(temp.file("from/plugin.json"), "new");
    writeFile(temp.file("from/bin/x.so"), "library");
    writeFile(temp.file("from/res/lang/plugin_en.qm"), "words");
    writeFile(temp.file("to/plugin.json"), "old");
    // Listed before the move, because the move empties the source. The listing holds size and
    // hash, so an old plugin.json left in the target would show as a difference.
    const auto moved = folderContents(temp.file("from"));
    EXPECT_TRUE(moveDirectoryContents(path("from"), path("to"), false));
    EXPECT_EQ(folderContents(temp.file("to")), moved);
    // The helper lists regular files and answers empty for a missing folder, so this holds whether
    // or not the emptied source folders remain.
    EXPECT_THAT(folderContents(temp.file("from")), testing::IsEmpty());

    // The parent of the target does not exist, and the move reports failure instead of creating
    // the chain.
    EXPECT_FALSE(moveDirectoryContents(path("to"), path("missing/parent"), false));
}

} // namespace
