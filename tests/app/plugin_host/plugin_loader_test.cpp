/*
 * Checks the loader that opens one plug-in's shared library, negotiates a version with it, creates
 * its object and finalises it on destruction. The tests use the fixture libraries from the build,
 * take the host's version range from the harness, and follow the steps by the log lines of both
 * the loader and the plug-in. Creation goes through getOrCreatePlugin, and destroying the loader
 * is a step under test of its own. The library may be unloaded only when nobody holds the object
 * any more.
 */
#include "host_api/plugin_host/plugin_loader.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/plugin_host/i_plugin.h"
#include "support/default_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::fixtureRoot;
using pilotdeck::test::loaderLogSource;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using vemo::kairon::pilot_deck::PluginLoader;
using vemo::plugin::PluginState;

class PluginLoaderTest : public testing::Test {
protected:
    // Without a folder the loader works on the build's own fixture tree. The test owns the result
    // and resets it to watch the destruction.
    std::unique_ptr<PluginLoader> loaderFor(const std::string& id, const std::string& folder = "")
    {
        return std::make_unique<PluginLoader>(harness.host, folder.empty() ? fixtureRoot() + "/" + id : folder, id);
    }

    // The same layout the loader uses, bin/<id>.so below the plug-in folder; the expected log
    // texts are built from it.
    static std::string libraryOf(const std::string& id) { return fixtureRoot() + "/" + id + "/bin/" + id + ".so"; }

    PluginHostHarness harness;
    // Declared after the harness, so it is made once the host has started and goes before the host
    // is torn down.
    DefaultLogCapture capture;
};

TEST_F(PluginLoaderTest, good_plugin_is_created_once_told_its_folder_and_logs_into_the_host_log)
{
    auto loader = loaderFor("fixture.good");
    // Identifier and name are available before an object exists, as the null getPlugin below
    // shows.
    EXPECT_EQ(loader->getIdentifier(), "fixture.good");
    EXPECT_EQ(loader->getName(), "Fixture fixture.good");
    // This is also the state before any object has been made; it does not prove that creation
    // succeeded.
    EXPECT_EQ(loader->getStatus(), PluginState::created);
    EXPECT_EQ(loader->getPlugin(), nullptr);

    const auto plugin = loader->getOrCreatePlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getPluginDirectory().string(), fixtureRoot() + "/fixture.good");
    EXPECT_EQ(loader->getOrCreatePlugin(), plugin);
    EXPECT_EQ(loader->getPlugin(), plugin);
    EXPECT_THAT(capture.textsFrom(loaderLogSource),
                ElementsAre(libraryOf("fixture.good") + " loaded.", "plugin fixture.good version 6913 negotiated"));
    // The plug-in's own logger writes into the host's log manager.
    EXPECT_THAT(capture.textsFrom("fixture.good"), ElementsAre("created"));
}

TEST_F(PluginLoaderTest, missing_library_logs_one_error_and_answers_empty)
{
    // This folder is never created, so there is no library to open.
    auto loader = loaderFor("fixture.good", harness.folder("empty"));
    EXPECT_EQ(loader->getIdentifier(), "");
    EXPECT_EQ(loader->getOrCreatePlugin(), nullptr);
    EXPECT_EQ(loader->getStatus(), PluginState::created);
    // The identifier query and the creation both need the library, yet the failure is logged once.
    const auto lines = capture.textsFrom(loaderLogSource);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("failed to load " + harness.folder("empty") + "/bin/fixture.good.so, error: "));
}

TEST_F(PluginLoaderTest, library_without_negotiation_never_creates_an_object)
{
    auto loader = loaderFor("fixture.no_negotiation");
    EXPECT_EQ(loader->getIdentifier(), "fixture.no_negotiation");
    EXPECT_EQ(loader->getOrCreatePlugin(), nullptr);
    // A second attempt fails the same way and adds no line: the two records below are the load and
    // one error.
    EXPECT_EQ(loader->getOrCreatePlugin(), nullptr);
    // Lacking the negotiation function is not the same as failing it; negotiationFailed is kept
    // for a version outside the range.
    EXPECT_EQ(loader->getStatus(), PluginState::created);
    const auto records = capture.recordsFrom(loaderLogSource);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]->logLevel, vemo::system::util::LOG_LEVEL_ERROR);
    EXPECT_THAT(records[1]->stringOfLog,
                StartsWith("failed to get function address of VemoPluginNegotiateVersion in " +
                           libraryOf("fixture.no_negotiation") + ", error: "));
}

TEST_F(PluginLoaderTest, library_without_log_manager_export_warns_and_still_creates)
{
    auto loader = loaderFor("fixture.no_log_manager");
    EXPECT_NE(loader->getOrCreatePlugin(), nullptr);
    const auto records = capture.recordsFrom(loaderLogSource);
    // The three records are the load, this warning and the negotiated version; unlike a missing
    // negotiation function, a missing log export does not end the creation.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1]->logLevel, vemo::system::util::LOG_LEVEL_WARN);
    EXPECT_THAT(records[1]->stringOfLog, HasSubstr("VemoPluginInitSetDefaultLogManager"));
    // One shared SDK: the plug-in's default log manager is the host's anyway.
    EXPECT_THAT(capture.textsFrom("fixture.no_log_manager"), ElementsAre("created"));
}

TEST_F(PluginLoaderTest, negotiation_follows_the_host_range)
{
    struct Case {
        const char* label;
        int minimum;
        int maximum;
        bool created;
    };
    // The fixture agrees on 6913, so 6914 to 7000 starts one too high and 6000 to 6912 ends one
    // too low. The pair -1, -1 stands for a host whose range was never set.
    const Case cases[] = {
        {"exact", 6913, 6913, true},
        {"wide", 6000, 7000, true},
        {"above", 6914, 7000, false},
        {"below", 6000, 6912, false},
        {"never set", -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        capture.clear();
        harness.host->setApiVersion(c.minimum, c.maximum);
        // A new loader per case, made after the range is set, so no earlier outcome carries over.
        auto loader = loaderFor("fixture.good");
        EXPECT_EQ(loader->getOrCreatePlugin() != nullptr, c.created);
        EXPECT_EQ(loader->getStatus(), c.created ? PluginState::created : PluginState::negotiationFailed);
        if (!c.created) {
            EXPECT_EQ(capture.textsFrom(loaderLogSource).back(), "failed to negotiated version with plugin fixture.good (-1)");
        }
    }
}

TEST_F(PluginLoaderTest, destroying_the_loader_finalises_only_a_running_plugin)
{
    auto idle = loaderFor("fixture.good");
    // The object exists but was not initialised, so its log goes from "created" straight to
    // "destroyed" with no "finalize".
    idle->getOrCreatePlugin();
    idle.reset();
    EXPECT_THAT(capture.textsFrom("fixture.good"), ElementsAre("created", "destroyed"));

    capture.clear();
    auto running = loaderFor("fixture.good");
    // Initialised directly, past the manager, and the loader still finalises it. The state that
    // counts is therefore not something the manager has to record first.
    ASSERT_TRUE(running->getOrCreatePlugin()->initialize(harness.host));
    running.reset();
    EXPECT_THAT(capture.textsFrom("fixture.good"), ElementsAre("created", "initialize", "finalize", "destroyed"));
    EXPECT_EQ(capture.textsFrom(loaderLogSource).back(), fixtureRoot() + "/fixture.good finalized.");
}

TEST_F(PluginLoaderTest, throwing_finalize_is_logged_with_the_exceptions_message_and_the_library_stays_loaded)
{
    // A standard exception and the SDK's, whose what() would add the throw site.
    for (const char* id : {"fixture.throwing_finalize", "fixture.sdk_throwing_finalize"}) {
        SCOPED_TRACE(id);
        capture.clear();
        auto loader = loaderFor(id);
        ASSERT_TRUE(loader->getOrCreatePlugin()->initialize(harness.host));
        // The reset runs the loader's destructor. Destructors are noexcept by default, so an
        // exception leaving it would end the whole process, which is why the loader has to catch
        // it.
        EXPECT_NO_THROW(loader.reset());
        const std::string folder = fixtureRoot() + "/" + id;
        const auto lines = capture.textsFrom(loaderLogSource);
        ASSERT_GE(lines.size(), 2u);
        // The last two lines are checked from the end: first the failure with the bare message,
        // then the note on the library.
        EXPECT_EQ(lines[lines.size() - 2],
                  "failed to finalize plugin " + folder + ", exception: fixture finalize failed.");
        EXPECT_EQ(lines.back(), "plugin in " + folder + " is still in use, its shared library stays loaded.");
    }
}

TEST_F(PluginLoaderTest, plugin_held_elsewhere_keeps_its_library_loaded)
{
    auto loader = loaderFor("fixture.good");
    // This second owner outlives the loader. Unloading the library now would take away the code
    // behind the object's virtual calls, including its destructor when the test ends.
    const auto held = loader->getOrCreatePlugin();
    loader.reset();
    EXPECT_EQ(capture.textsFrom(loaderLogSource).back(),
              "plugin in " + fixtureRoot() + "/fixture.good is still in use, its shared library stays loaded.");
    // Its code is still mapped: calling it is safe.
    EXPECT_EQ(held->getIdentifier(), "fixture.good");
}

} // namespace
