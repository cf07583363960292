/*
 * Checks the search that walks a folder tree, reads plugin.json files and fills a registry keyed
 * by plug-in id. Tests write descriptions into a temporary tree, scan it, then compare the
 * registry and the lines logged under the scan's own source name. The registry and the log capture
 * are shared by all scans in a test, so loops clear both before a new case. Which folder wins for
 * an id depends on version, scan order and whether the plug-in is already loaded.
 */
#include "plugin_host/plugin_folder_scan.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::descriptionText;
using pilotdeck::test::writeFile;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using vemo::kairon::pilot_deck::PluginFolderScan;
using vemo::kairon::pilot_deck::PluginRegistry;

// Both the logger and the capture filter use this name; they must agree or the expected lines
// would not be found.
const std::string scanLog = "pilotdeck.test.PluginFolderScan";

class PluginFolderScanTest : public testing::Test {
protected:
    // The extra text goes in unchanged just before the closing brace, so it has to start with a
    // comma, as in , "minApiVersion": 7000.
    void describe(const std::string& folder, const std::string& id, const std::string& version,
                  const std::string& more = "")
    {
        writeFile(temp.file(folder + "/plugin.json"), descriptionText(id, version, more));
    }

    // Records and log lines hold resolved paths, so expectations must be resolved too. The folder
    // has to exist, or boost throws.
    std::string canonical(const std::string& folder) const
    {
        return boost::filesystem::canonical(temp.file(folder)).string();
    }

    // A new scan object is made per call, so what one call leaves for the next is in the registry.
    void scan() { PluginFolderScan(registry, logger).scanTree(QDir(QString::fromStdString(temp.path()))); }

    std::vector<std::string> ids() const
    {
        std::vector<std::string> found;
        for (const auto& entry : registry) {
            found.push_back(entry.first);
        }
        return found;
    }

    pilotdeck::test::TempFolder temp;
    PluginRegistry registry;
    vemo::system::util::Logger logger{scanLog};
    DefaultLogCapture capture;
};

TEST_F(PluginFolderScanTest, plugin_folders_are_found_at_any_depth_but_not_inside_a_plugin)
{
    describe("outer/inner", "inner", "1.0");
    describe("plugin", "plugin", "1.0");
    // This one must stay unfound: once a folder is taken as a plug-in, the search does not go
    // below it.
    describe("plugin/nested", "nested", "1.0");
    writeFile(temp.file("plugin/bin/readme.txt"), "not a folder");
    scan();
    EXPECT_THAT(ids(), ElementsAre("inner", "plugin"));
    EXPECT_EQ(registry.at("inner")->localPath, canonical("outer/inner"));
    EXPECT_EQ(registry.at("plugin")->version->version, "1.0");
}

TEST_F(PluginFolderScanTest, api_bounds_decide_compatibility)
{
    struct Case {
        const char* bounds;
        bool compatible;
    };
    // The cases close in on host version 6913, and both bounds are inclusive. A maximum of 0 means
    // no bound, 6913.9 is cut to 6913 and passes, and the string "7000" counts as absent, while
    // the number 7000 refuses.
    const Case cases[] = {
        {"", true},
        {R"(, "minApiVersion": 6000, "maxApiVersion": 0)", true},
        {R"(, "minApiVersion": 6913, "maxApiVersion": 6913)", true},
        {R"(, "minApiVersion": 6913.9)", true},
        {R"(, "minApiVersion": "7000")", true},
        {R"(, "minApiVersion": 7000)", false},
        {R"(, "maxApiVersion": 6912)", false},
        // Outside the int range: never read as "no bound".
        {R"(, "minApiVersion": 1e12)", false},
        {R"(, "minApiVersion": -1e12)", false},
        {R"(, "maxApiVersion": 99999999999)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds);
        // Without this the record of an earlier compatible case would still be counted. The
        // description itself is overwritten in the same folder.
        registry.clear();
        capture.clear();
        describe("x", "x", "1.0", c.bounds);
        scan();
        EXPECT_EQ(registry.count("x"), c.compatible ? 1u : 0u);
        if (!c.compatible) {
            EXPECT_THAT(capture.textsFrom(scanLog),
                        ElementsAre("the latest version of plugin (id: x) does not compatible"));
        }
    }
}

TEST_F(PluginFolderScanTest, incompatible_or_unfit_plugin_folder_is_searched_further)
{
    // Two reasons for refusal, each with a good plug-in one level below: a minimum above the
    // host's version, and an id with a path separator that could lead out of a folder if used as a
    // file name.
    describe("old", "old", "1.0", R"(, "minApiVersion": 7000)");
    describe("old/new", "new", "1.0");
    describe("climber", "../climber", "1.0");
    describe("climber/ok", "ok", "1.0");
    scan();
    EXPECT_THAT(ids(), ElementsAre("new", "ok"));
    // The order follows the folder names, "climber" before "old".
    EXPECT_THAT(capture.textsFrom(scanLog),
                ElementsAre("plugin id ../climber of " + canonical("climber") + " refused, not fit for a file name",
                            "the latest version of plugin (id: old) does not compatible"));
}

TEST_F(PluginFolderScanTest, unreadable_descriptions_give_no_record)
{
    writeFile(temp.file("broken/plugin.json"), "{\"id\": \"broken\",");
    writeFile(temp.file("unversioned/plugin.json"), R"({"id": "unversioned", "name": "U"})");
    writeFile(temp.file("array/plugin.json"), R"([{"id": "array", "name": "A", "version": "1"}])");
    scan();
    EXPECT_THAT(ids(), IsEmpty());
    // One line for three bad files: the cut-off text fails to parse and is logged, while the one
    // without a version and the array are valid JSON and are passed over silently.
    EXPECT_THAT(capture.textsFrom(scanLog), ElementsAre("parse json file error:" + canonical("broken") + "/plugin.json"));
}

TEST_F(PluginFolderScanTest, duplicate_ids_keep_the_newer_and_delete_nothing)
{
    // Folder "a" is scanned before "B", so the order ignores case; by byte value "B" (66) would
    // come before "a" (97).
    struct Case {
        const char* label;
        std::string first;   // scanned first: the folder name sorts first
        std::string second;
        bool secondWins;
    };
    // The second copy wins when strictly newer. With equal versions the date after the blank
    // decides, so 20240102 beats 20240101, and a full tie keeps the first.
    const Case cases[] = {
        {"newer second", "1.0.1", "1.0.2", true},
        {"older second", "1.0.2", "1.0.1", false},
        {"equal without date", "1.0", "1.0", false},
        {"equal with the same date", "1.0 20240101", "1.0 20240101", false},
        {"later date", "1.0 20240101", "1.0 20240102", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A tree per case, apart from the fixture's own folder, so no other description takes
        // part.
        pilotdeck::test::TempFolder root;
        writeFile(root.file("a/plugin.json"), descriptionText("x", c.first));
        writeFile(root.file("B/plugin.json"), descriptionText("x", c.second));
        registry.clear();
        capture.clear();
        PluginFolderScan(registry, logger).scanTree(QDir(QString::fromStdString(root.path())));
        const std::string first = boost::filesystem::canonical(root.file("a")).string();
        const std::string second = boost::filesystem::canonical(root.file("B")).string();
        EXPECT_EQ(registry.at("x")->localPath, c.secondWins ? second : first);
        // The line names the folder that lost, whichever of the two was scanned first.
        EXPECT_THAT(capture.textsFrom(scanLog),
                    ElementsAre("plugin id x of " + (c.secondWins ? first : second) + " duplicated"));
        EXPECT_TRUE(boost::filesystem::exists(root.file("a/plugin.json")));
        EXPECT_TRUE(boost::filesystem::exists(root.file("B/plugin.json")));
    }
}

TEST_F(PluginFolderScanTest, folders_already_registered_or_loaded_are_never_replaced)
{
    describe("x", "x", "1.0");
    scan();
    // The same tree again: the folder meets its own record.
    scan();
    EXPECT_THAT(capture.textsFrom(scanLog), IsEmpty());

    // A loaded record stays even against a newer copy.
    pilotdeck::test::PluginHostHarness harness;
    // Having a loader is what makes the record count as loaded; no library lies in this folder.
    // The loader shares ownership of the host, which therefore outlives the local harness until
    // the registry goes.
    registry.at("x")->loader = boost::make_shared<vemo::kairon::pilot_deck::PluginLoader>(
        harness.host, registry.at("x")->localPath, "x");
    // By version alone 2.0 would replace 1.0, so it is the loader that decides here.
    describe("y", "x", "2.0");
    capture.clear();
    scan();
    EXPECT_EQ(registry.at("x")->localPath, canonical("x"));
    EXPECT_THAT(capture.textsFrom(scanLog), ElementsAre("plugin id x of " + canonical("y") + " duplicated"));
}

} // namespace
