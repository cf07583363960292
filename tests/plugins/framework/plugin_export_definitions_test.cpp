// The framework as the host meets it: the fixture library built by
// pilotdeck_plugin, opened by the host's own loader through dlopen.
#include "framework/plugin_export_definitions.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/default_log_capture.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::fixtureRoot;
using testing::Contains;
using vemo::kairon::pilot_deck::PluginLoader;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::plugin::IPlugin;
using vemo::plugin::PluginState;

// The identifier also names the plug-in's folder and its library file, so the paths below are
// built from it.
const std::string fixtureId = "framework.fixture";
const std::string fixtureFolder = fixtureRoot() + "/" + fixtureId;

// The library's own exports, from the handle the loader already holds.
class FixtureExports {
public:
    // RTLD_NOLOAD opens nothing new: it gives a handle just when the library is already in the
    // process. Build this object while a PluginLoader holds the library, or the handle is null. A
    // handle obtained adds a reference, which the destructor gives back.
    FixtureExports()
        : handle_(dlopen((fixtureFolder + "/bin/" + fixtureId + ".so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD))
    {
    }
    ~FixtureExports()
    {
        if (handle_) dlclose(handle_);
    }
    // A copy would close the same handle a second time for a single dlopen.
    FixtureExports(const FixtureExports&) = delete;
    FixtureExports& operator=(const FixtureExports&) = delete;

    // F is a function type, such as decltype of an exported declaration, and the result is a
    // pointer to it. It is null when there is no handle or no such symbol, so callers check before
    // they call.
    template <class F>
    F* get(const char* name) const
    {
        return handle_ ? reinterpret_cast<F*>(dlsym(handle_, name)) : nullptr;
    }

private:
    void* handle_;
};

class PluginExportDefinitionsTest : public testing::Test {
protected:
    std::unique_ptr<PluginLoader> loader() { return std::make_unique<PluginLoader>(harness.host, fixtureFolder, fixtureId); }

    PluginHostHarness harness;
};

TEST_F(PluginExportDefinitionsTest, negotiation_accepts_exactly_the_host_ranges_that_hold_6913)
{
    for (const pilotdeck::test::NegotiationCase& row : pilotdeck::test::negotiationCases) {
        SCOPED_TRACE(row.label);
        // The range has to be set before the loader creates the plug-in, because creation is where
        // the versions are negotiated. A refusal shows twice, as a null plug-in and as the state
        // negotiationFailed.
        harness.host->setApiVersion(row.hostMin, row.hostMax);
        auto plugins = loader();
        const auto plugin = plugins->getOrCreatePlugin();
        EXPECT_EQ(plugin != nullptr, row.created);
        EXPECT_EQ(plugins->getStatus(), row.created ? PluginState::created : PluginState::negotiationFailed);
    }
}

TEST_F(PluginExportDefinitionsTest, create_releases_a_held_object_and_makes_one_only_for_6913)
{
    auto plugins = loader();
    // Creating a plug-in loads the library, which FixtureExports needs. The loader is declared
    // first and so outlives the exports.
    ASSERT_NE(plugins->getOrCreatePlugin(), nullptr);
    const FixtureExports exports;
    const auto create = exports.get<decltype(VemoPluginCreatePlugin)>("VemoPluginCreatePlugin");
    ASSERT_NE(create, nullptr);

    boost::shared_ptr<IPlugin> held;
    create(held, 6913);
    ASSERT_NE(held, nullptr);
    // A weak pointer watches the object without keeping it alive, so its expiry proves that the
    // next create call let go of the held one.
    boost::weak_ptr<IPlugin> first = held;
    create(held, 6913);
    EXPECT_TRUE(first.expired());
    ASSERT_NE(held, nullptr);
    // A new object: created, no folder, no host.
    EXPECT_EQ(held->getState(), PluginState::created);
    EXPECT_TRUE(held->getPluginDirectory().empty());
    EXPECT_EQ(held->getHost(), nullptr);

    boost::weak_ptr<IPlugin> second = held;
    // A refused version must still clear the pointer. A caller that passes an old object gets null
    // back, not the old object.
    create(held, 6912);
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(held, nullptr);
}

TEST_F(PluginExportDefinitionsTest, plugin_folder_holds_the_description_and_res_with_names_as_written)
{
    EXPECT_TRUE(boost::filesystem::is_regular_file(fixtureFolder + "/plugin.json"));
    // The mixed case is part of the check: on a case-sensitive file system a renamed copy would
    // not be found.
    EXPECT_TRUE(boost::filesystem::is_regular_file(fixtureFolder + "/res/icons/Lidar_Icon.PNG.txt"));
    EXPECT_TRUE(boost::filesystem::is_regular_file(fixtureFolder + "/res/lang/plugin_fr.qm"));
}

TEST_F(PluginExportDefinitionsTest, name_matches_the_object_and_differs_from_the_identifier)
{
    auto plugins = loader();
    const auto plugin = plugins->getOrCreatePlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugins->getIdentifier(), fixtureId);
    EXPECT_EQ(plugin->getIdentifier(), fixtureId);
    EXPECT_EQ(plugins->getName(), "Framework Fixture");
    EXPECT_EQ(plugin->getName(), plugins->getName());
    EXPECT_NE(plugins->getName(), plugins->getIdentifier());
}

TEST_F(PluginExportDefinitionsTest, loaded_plugin_finds_the_main_service_and_translates_its_own_step)
{
    // The language and the main service must be in place before initialize(), which is when the
    // plug-in picks its translation.
    const auto main = boost::make_shared<FakePilotDeckMain>();
    main->setLanguage("fr");
    harness.context->addService(main);
    DefaultLogCapture capture;
    auto plugins = loader();
    const auto plugin = plugins->getOrCreatePlugin();
    ASSERT_NE(plugin, nullptr);

    ASSERT_TRUE(plugin->initialize(harness.host));
    EXPECT_EQ(plugin->getState(), PluginState::running);
    EXPECT_NE(harness.context->findServiceById("framework.fixture.greeting"), nullptr);
    const auto texts = capture.textsFrom(fixtureId);
    // The French text appears in a message from the plug-in's own step, so its translator was
    // installed before that step ran.
    EXPECT_THAT(texts, Contains("greeting Bonjour"));
    EXPECT_THAT(texts, Contains("resource found"));

    plugin->finalize();
    EXPECT_EQ(plugin->getState(), PluginState::finalized);
    EXPECT_EQ(harness.context->findServiceById("framework.fixture.greeting"), nullptr);
    // The test added this service itself; finalising the plug-in takes away the plug-in's own
    // service, not this one.
    harness.context->removeService(main);
}

} // namespace
