/*
 * Checks the two rules that guard where plug-in files may go: which ids can serve as a file name,
 * and whether a path lies below a root once links are resolved.
 */
#include "plugin_host/plugin_paths.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace {

using vemo::kairon::pilot_deck::isPathInside;
using vemo::kairon::pilot_deck::isValidPluginId;

TEST(PluginPathsTest, only_ids_fit_for_a_file_name_are_valid)
{
    struct Case {
        std::string id;
        bool valid;
    };
    // The length limit is tried on both sides, at 128 and 129. The id with a null byte needs its
    // explicit length of 3, or the string would end at "x". The last id holds a non-ASCII letter
    // as two UTF-8 bytes.
    const Case cases[] = {
        {"pilotdeck.plugin.poi", true},
        {"A-b_c.9", true},
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
        {"", false},
        {".hidden", false},
        {"-option", false},
        {"a..b", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"a b", false},
        {"x\n", false},
        {std::string("x\0y", 3), false},
        {"pl\xc3\xbcgin", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidPluginId(c.id), c.valid) << c.id;
    }
}

TEST(PluginPathsTest, paths_inside_a_root_are_judged_after_resolving_links)
{
    const pilotdeck::test::TempFolder temp;
    boost::filesystem::create_directories(temp.file("root/sub"));
    boost::filesystem::create_directories(temp.file("outside"));
    boost::filesystem::create_directory_symlink(temp.file("outside"), temp.file("root/link"));
    const QString root = QString::fromStdString(temp.file("root"));
    EXPECT_TRUE(isPathInside(root + "/sub", root));
    // The last part of a path may be missing as long as its parent exists; root/missing/new below
    // fails because its parent doesn't.
    EXPECT_TRUE(isPathInside(root + "/not_yet", root));
    EXPECT_FALSE(isPathInside(root, root));
    EXPECT_FALSE(isPathInside(root + "/../outside", root));
    EXPECT_FALSE(isPathInside(root + "/link", root));
    // The new name would really be created in outside/, since its parent is the link.
    EXPECT_FALSE(isPathInside(root + "/link/new", root));
    EXPECT_FALSE(isPathInside(root + "/missing/new", root));
    EXPECT_FALSE(isPathInside(root + "/sub", root + "/missing"));
}

} // namespace
