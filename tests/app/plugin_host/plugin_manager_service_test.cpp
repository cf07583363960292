/*
 * Checks the manager that keeps plug-in folders, loads what they hold, and starts and stops
 * plug-ins along their dependencies. Tests go through the harness: load lays out fixtures, adds
 * their folder and creates the objects, and only a later initialise call runs them. Order is read
 * from the log, where the host's lines and the plug-ins' own lines are filtered by source. Most
 * tests clear the capture after loading, so that just the step under test is compared.
 */
#include "plugin_host/plugin_manager_service.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/plugin_host/i_plugin.h"
#include "support/default_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::hostLogSource;
using pilotdeck::test::placeFixture;
using testing::ElementsAre;
using testing::IsEmpty;
using vemo::plugin::PluginState;

class PluginManagerServiceTest : public testing::Test {
protected:
    // The folder must already exist, since boost throws for a missing path.
    std::string canonical(const std::string& name)
    {
        return boost::filesystem::canonical(harness.folder(name)).string();
    }

    // "<source>: <text>" of the fixtures' own lines that contain word.
    std::vector<std::string> pluginSteps(const std::vector<std::string>& ids, const std::string& word)
    {
        std::vector<std::string> steps;
        for (const auto& record : capture.recordsFromAny(ids)) {
            // The whole text is compared, so "initialize" does not match a longer line. The result
            // names the sources in log order, which is how start and stop order are checked.
            if (record->stringOfLog == word) {
                steps.push_back(record->logSource);
            }
        }
        return steps;
    }

    PluginHostHarness harness;
    // Made after the harness, so the host's startup comes before any captured line.
    DefaultLogCapture capture;
};

TEST_F(PluginManagerServiceTest, plugin_directories_are_kept_canonical_and_missing_ones_refused)
{
    EXPECT_FALSE(harness.host->addPluginDirectory(QString::fromStdString(harness.folder("missing"))));
    EXPECT_THAT(harness.host->getPluginDirectories(), IsEmpty());

    boost::filesystem::create_directories(harness.folder("plugins"));
    // The detour through ".." leads to the same folder, which shows that the stored path is the
    // resolved one.
    const QString twisted = QString::fromStdString(harness.folder("plugins") + "/../plugins");
    EXPECT_TRUE(harness.host->addPluginDirectory(twisted));
    // Adding a folder twice succeeds and stores it twice; it is not an error and not merged.
    EXPECT_TRUE(harness.host->addPluginDirectory(twisted));
    const QString plugins = QString::fromStdString(canonical("plugins"));
    EXPECT_THAT(harness.host->getPluginDirectories(), ElementsAre(plugins, plugins));
    // The argument is resolved before the comparison, and both entries go at once.
    harness.host->removePluginDirectory(twisted);
    EXPECT_THAT(harness.host->getPluginDirectories(), IsEmpty());

    // The lines quote the path as it was given, not resolved, and the removal logs nothing.
    EXPECT_THAT(capture.textsFrom(hostLogSource),
                ElementsAre("failed to add plugin directory or directory not exists " + harness.folder("missing"),
                            "add plugin directory:" + twisted.toStdString(),
                            "add plugin directory:" + twisted.toStdString()));
}

TEST_F(PluginManagerServiceTest, load_creates_the_objects_drops_unloadable_records_and_initialises_nothing)
{
    // A description without a library in bin/.
    pilotdeck::test::writeFile(harness.folder("plugins/fixture.lost/plugin.json"),
                               pilotdeck::test::descriptionText("fixture.lost", "1.0"));
    harness.load({"fixture.good", "fixture.no_negotiation"});

    const auto records = harness.host->getPluginRecords();
    // Of three folders two records remain. fixture.lost goes because no identifier could be read
    // from a library; fixture.no_negotiation stays with its loader but without an object, so
    // getPlugins has one entry.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at("fixture.good")->localPath, canonical("plugins/fixture.good"));
    EXPECT_EQ(harness.stateOf("fixture.good"), PluginState::created);
    EXPECT_EQ(harness.host->getPlugins().size(), 1u);
    EXPECT_THAT(harness.host->getRunningPlugins(), IsEmpty());

    const std::string lost = canonical("plugins/fixture.lost");
    // Loading runs in two passes: loaders for all records first, then the objects. That is why the
    // lines on fixture.lost come before those on fixture.good, although its id sorts later.
    EXPECT_THAT(capture.textsFrom(hostLogSource),
                ElementsAre("add plugin directory:" + harness.folder("plugins"),
                            "empty plugin id found in " + lost,
                            "plugin id fixture.lost of " + lost + " create plugin loader failure",
                            "plugin fixture.good in " + canonical("plugins/fixture.good") + " loaded",
                            "failed to load plugin fixture.no_negotiation in " +
                                canonical("plugins/fixture.no_negotiation")));
}

TEST_F(PluginManagerServiceTest, plugins_start_after_their_dependencies_and_stop_after_their_dependants)
{
    const std::vector<std::string> ids = {"fixture.chain_a", "fixture.chain_b", "fixture.chain_c",
                                          "fixture.throwing_finalize"};
    harness.load(ids);
    capture.clear();

    // One call starts three plug-ins: a needs b and b needs c, so they come up as c, b, a.
    const auto a = harness.host->initializePlugin("fixture.chain_a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(harness.host->initializePlugin("fixture.throwing_finalize"), nullptr);
    // Running already: the same object, no second initialize.
    EXPECT_EQ(harness.host->initializePlugin("fixture.chain_a"), a);
    EXPECT_THAT(pluginSteps(ids, "initialize"),
                ElementsAre("fixture.chain_c", "fixture.chain_b", "fixture.chain_a", "fixture.throwing_finalize"));
    EXPECT_THAT(capture.textsFrom(hostLogSource),
                ElementsAre("plugin fixture.chain_c initialized", "plugin fixture.chain_b initialized",
                            "plugin fixture.chain_a initialized", "plugin fixture.throwing_finalize initialized"));
    EXPECT_EQ(harness.host->getRunningPlugins().size(), 4u);

    // Everything that relies on chain_c, directly or through another plug-in, has to stop first.
    // The exception from fixture.throwing_finalize does not hold up the stop of chain_c after it.
    harness.host->stopPlugin("fixture.chain_c");
    EXPECT_THAT(pluginSteps(ids, "finalize"),
                ElementsAre("fixture.chain_a", "fixture.chain_b", "fixture.throwing_finalize", "fixture.chain_c"));
    EXPECT_EQ(harness.stateOf("fixture.chain_a"), PluginState::finalized);
    EXPECT_EQ(harness.stateOf("fixture.throwing_finalize"), PluginState::finalizationFailed);
    EXPECT_EQ(harness.stateOf("fixture.chain_c"), PluginState::finalized);

    // A finalised plug-in starts again; one whose stop failed does not.
    EXPECT_EQ(harness.host->initializePlugin("fixture.chain_a"), a);
    EXPECT_EQ(harness.host->initializePlugin("fixture.throwing_finalize"), nullptr);
    // Nobody asked for chain_c directly; restarting chain_a brought its stopped dependencies back.
    EXPECT_EQ(harness.stateOf("fixture.chain_c"), PluginState::running);
}

TEST_F(PluginManagerServiceTest, failed_initialisation_fails_every_plugin_on_the_chain_once)
{
    // The error is the single host line expected for the first attempt, and failed lists the
    // plug-ins that must end in the failed state.
    struct Case {
        const char* label;
        std::vector<std::string> ids;
        std::string start;
        std::string error;
        std::vector<std::string> failed;
    };
    // In the cycle, starting a leads to b, and b asks for a while a is still being resolved, so
    // the line names b as the one depending on a. In the second case a leads to b and b to the
    // absent c, which fails b and then a.
    const Case cases[] = {
        {"cycle", {"fixture.cycle_a", "fixture.cycle_b"}, "fixture.cycle_a",
         "Circular Dependency found: fixture.cycle_b depends on fixture.cycle_a",
         {"fixture.cycle_a", "fixture.cycle_b"}},
        {"missing dependency", {"fixture.chain_a", "fixture.chain_b"}, "fixture.chain_a",
         "doResolvePlugin_(), plugin id fixture.chain_c not found", {"fixture.chain_a", "fixture.chain_b"}},
        {"initialize false", {"fixture.failing_init"}, "fixture.failing_init",
         "failed to initialize plugin fixture.failing_init", {"fixture.failing_init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A host of its own per case: the failed state sticks, and the registry should hold just
        // these ids.
        PluginHostHarness host;
        host.load(c.ids);
        capture.clear();
        EXPECT_EQ(host.host->initializePlugin(c.start), nullptr);
        EXPECT_THAT(capture.textsFrom(hostLogSource), ElementsAre(c.error));
        // The failure is passed up to the plug-in that was asked for, not kept at the one where it
        // arose.
        for (const std::string& id : c.failed) {
            EXPECT_EQ(host.stateOf(id), PluginState::initializationFailed) << id;
        }
        // Not tried again: no host line and no plug-in step.
        capture.clear();
        EXPECT_EQ(host.host->initializePlugin(c.start), nullptr);
        EXPECT_THAT(capture.textsFrom(hostLogSource), IsEmpty());
        EXPECT_THAT(pluginSteps(c.ids, "initialize"), IsEmpty());
    }
}

TEST_F(PluginManagerServiceTest, stopping_a_plugin_that_is_not_running_does_nothing)
{
    harness.load({"fixture.good"});
    capture.clear();
    // A known plug-in that is not running is passed over silently; the unknown id in the next call
    // is what produces the one line.
    harness.host->stopPlugin("fixture.good");
    harness.host->stopPlugin("fixture.unknown");
    EXPECT_EQ(harness.stateOf("fixture.good"), PluginState::created);
    EXPECT_THAT(capture.textsFrom(hostLogSource), ElementsAre("doStopPlugin_(), plugin id fixture.unknown not found"));
    EXPECT_THAT(pluginSteps({"fixture.good"}, "finalize"), IsEmpty());
}

TEST_F(PluginManagerServiceTest, second_load_keeps_running_plugins_and_deletes_nothing)
{
    harness.load({"fixture.good"});
    const auto running = harness.host->initializePlugin("fixture.good");
    // Kept to compare pointers later: a reload that replaced the loader would finalise the running
    // plug-in or leave two loaders for one library.
    const auto loader = harness.host->getPluginRecords().at("fixture.good")->loader;
    const auto before = pilotdeck::test::folderContents(harness.folder("plugins"));

    // The same folder again, now with one more plug-in in it.
    harness.load({"fixture.no_log_manager"});
    const auto records = harness.host->getPluginRecords();
    EXPECT_EQ(records.at("fixture.good")->loader, loader);
    EXPECT_EQ(loader->getPlugin(), running);
    EXPECT_EQ(harness.stateOf("fixture.good"), PluginState::running);
    EXPECT_EQ(harness.stateOf("fixture.no_log_manager"), PluginState::created);
    auto after = pilotdeck::test::folderContents(harness.folder("plugins"));
    // erase returns the number of entries removed, so a sum of 2 proves that both new files are
    // there. What is left must equal the earlier listing, by size and hash.
    EXPECT_EQ(after.erase("fixture.no_log_manager/plugin.json") + after.erase("fixture.no_log_manager/bin/fixture.no_log_manager.so"), 2u);
    EXPECT_EQ(after, before);
}

TEST_F(PluginManagerServiceTest, initialise_all_then_stop_all_empties_the_registry)
{
    EXPECT_EQ(harness.host->getContext(), harness.context);
    harness.load({"fixture.chain_b", "fixture.chain_c", "fixture.good"});
    harness.host->initializeAllPlugins();
    // No order is asked of the caller: chain_b finds chain_c started for it.
    EXPECT_EQ(harness.host->getRunningPlugins().size(), 3u);

    harness.host->stopAllPlugins();
    // Stopping all also drops the records, unlike stopPlugin, which keeps them. The harness stops
    // all again in its destructor, so a repeated call on an empty registry has to work.
    EXPECT_THAT(harness.host->getPluginRecords(), IsEmpty());
    // chain_b comes before chain_c because it depends on it.
    EXPECT_THAT(pluginSteps({"fixture.chain_b", "fixture.chain_c", "fixture.good"}, "finalize"),
                ElementsAre("fixture.chain_b", "fixture.chain_c", "fixture.good"));
    // With the records the loaders go, and with them the objects. Just the number is checked, so
    // the order of destruction is left open.
    EXPECT_EQ(pluginSteps({"fixture.chain_b", "fixture.chain_c", "fixture.good"}, "destroyed").size(), 3u);
}

TEST(PluginManagerServiceContextTest, context_is_null_until_set)
{
    // Made without the harness, which would set a context at once. Since none is set here, there
    // is no reference loop to break at the end.
    const auto host = boost::make_shared<vemo::kairon::pilot_deck::PluginManagerService>("id", "name");
    EXPECT_EQ(host->getContext(), nullptr);
    EXPECT_EQ(host->getId(), "id");
    EXPECT_EQ(host->getName(), "name");
}

} // namespace
