/*
 * Runs a small plug-in through initialising and finalising on a fake host and checks what it
 * leaves in the application context and in Qt's translation. ToyPlugin supplies the hooks that
 * PluginLifecycle calls and notes their order in steps. The fixture gives a test its own folder,
 * context and host. French needs both a main service that names the language and a compiled file
 * in the folder, in place before initialize(). Installed translators act on the whole application,
 * so successful runs end with finalize() to keep the next test in English.
 */
#include "framework/plugin_lifecycle.h"

#include "context/application_context.h"
#include "context/base_service.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"
#include "support/test_executable.h"

#include <QCoreApplication>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::TempFolder;
using pilotdeck::test::besideTestExecutable;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using vemo::context::ApplicationContext;
using vemo::kairon::pilot_deck::test::FakePilotDeckMain;
using vemo::kairon::pilot_deck::test::FakePluginHost;
using vemo::plugin::PluginState;

// The French file pilotdeck_plugin compiled for the fixture plug-in.
const std::string frenchFile =
    besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS "/framework.fixture/res/lang/plugin_fr.qm");

// Starting and stopping succeed without doing anything, so whether one is registered depends on
// the lifecycle alone.
class ToyService : public vemo::context::BaseService<ToyService> {
public:
    explicit ToyService(const std::string& id) { setServiceId(id); }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

// A plug-in whose own step registers two services and an undo step, and can
// be told to throw after the first service.
class ToyPlugin : public vemo::plugin::PluginLifecycle<ToyPlugin> {
public:
    ToyPlugin() : PluginLifecycle("toy.plugin", "Toy Plugin") {}

    bool throwInInitialize = false;
    // The answer of canInitialize(). When false, initialize() fails before onInitialize() is
    // reached.
    bool ready = true;
    int initializeCalls = 0;
    std::vector<std::string> steps;
    // A second owner beside the context. onFinalize() must drop it, or the service would outlive
    // its removal from the context.
    boost::shared_ptr<ToyService> first;

    using PluginLifecycle::translator;

private:
    bool canInitialize() override { return ready; }
    void onInitialize() override
    {
        ++initializeCalls;
        // Records the translation as seen from inside the hook: "Bonjour" if the translator is
        // already installed, "Hello" if not.
        steps.push_back(QCoreApplication::translate("FrameworkFixture", "Hello").toStdString());
        first = boost::make_shared<ToyService>("toy.first");
        addService(first);
        // Throws with one service registered and before the undo step and the second service are
        // added, so the cleanup meets a half-finished start.
        if (throwInInitialize) throw std::runtime_error("toy failure");
        // Undo steps run after onFinalize(), as the recorded order "stop with context", "undo"
        // shows.
        addUndoStep("toy undo", [this] { steps.push_back("undo"); });
        addService(boost::make_shared<ToyService>("toy.second"));
    }
    void onFinalize() override
    {
        // The context must still be reachable while the plug-in stops, and the text records
        // whether it was.
        steps.push_back(context() ? "stop with context" : "stop without context");
        first.reset();
    }
};

class PluginLifecycleTest : public testing::Test {
protected:
    PluginLifecycleTest()
    {
        boost::filesystem::create_directories(folder.file("res/lang"));
        plugin->setPluginDirectory(folder.path());
    }
    // Services still registered, such as the main service added by addMain(), are taken out before
    // the context goes.
    ~PluginLifecycleTest() override { context->removeAllServices(); }

    void addMain(const std::string& language)
    {
        main->setLanguage(language);
        context->addService(main);
    }
    // Call it once per test: by default copy_file fails when the target already exists.
    void installFrench() { boost::filesystem::copy_file(frenchFile, folder.file("res/lang/plugin_fr.qm")); }
    bool registered(const std::string& id) { return context->findServiceById(id) != nullptr; }
    // Asks Qt for the same text as the hook does, but from outside the plug-in, which shows
    // whether the translator is installed at that moment.
    static std::string hello() { return QCoreApplication::translate("FrameworkFixture", "Hello").toStdString(); }

    TempFolder folder;
    boost::shared_ptr<ApplicationContext> context = boost::make_shared<ApplicationContext>();
    boost::shared_ptr<FakePluginHost> host = boost::make_shared<FakePluginHost>(context);
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<ToyPlugin> plugin = boost::make_shared<ToyPlugin>();
};

TEST_F(PluginLifecycleTest, initialise_finalise_initialise_runs_fresh_objects_and_a_fresh_translator)
{
    addMain("fr");
    installFrench();
    ASSERT_TRUE(plugin->initialize(host));
    EXPECT_EQ(plugin->getState(), PluginState::running);
    EXPECT_EQ(plugin->getHost(), host);
    EXPECT_TRUE(registered("toy.first") && registered("toy.second"));
    EXPECT_EQ(hello(), "Bonjour");
    // Held weakly, so that the check after finalize() can tell whether the service was really
    // destroyed and not merely unregistered.
    const boost::weak_ptr<ToyService> firstRun = plugin->first;

    plugin->finalize();
    EXPECT_EQ(plugin->getState(), PluginState::finalized);
    EXPECT_EQ(plugin->getHost(), nullptr);
    EXPECT_FALSE(registered("toy.first") || registered("toy.second"));
    EXPECT_TRUE(firstRun.expired());
    EXPECT_EQ(plugin->translator(), nullptr);
    EXPECT_EQ(hello(), "Hello");

    ASSERT_TRUE(plugin->initialize(host));
    EXPECT_EQ(plugin->getState(), PluginState::running);
    EXPECT_NE(plugin->first, nullptr);
    EXPECT_EQ(hello(), "Bonjour");
    // The translator is in place before the plug-in's own step.
    EXPECT_THAT(plugin->steps, ElementsAre("Bonjour", "stop with context", "undo", "Bonjour"));
    plugin->finalize();
    EXPECT_EQ(hello(), "Hello");
}

TEST_F(PluginLifecycleTest, initialise_on_a_running_plugin_changes_nothing)
{
    ASSERT_TRUE(plugin->initialize(host));
    const auto first = plugin->first;
    const auto otherHost = boost::make_shared<FakePluginHost>(boost::make_shared<ApplicationContext>());
    // Reports success because the plug-in is running, yet the other host is ignored: host, service
    // and call count stay as they were.
    EXPECT_TRUE(plugin->initialize(otherHost));
    EXPECT_EQ(plugin->getHost(), host);
    EXPECT_EQ(plugin->first, first);
    EXPECT_EQ(plugin->initializeCalls, 1);
    plugin->finalize();
}

TEST_F(PluginLifecycleTest, empty_host_or_a_host_without_context_fails_and_leaves_nothing)
{
    // Starts from a state other than the initial one. If a failed start reset the state to
    // created, the check below would notice.
    plugin->setState(PluginState::finalized);
    EXPECT_FALSE(plugin->initialize(nullptr));
    EXPECT_FALSE(plugin->initialize(boost::make_shared<FakePluginHost>(nullptr)));
    EXPECT_EQ(plugin->getState(), PluginState::finalized);
    EXPECT_EQ(plugin->getHost(), nullptr);
    EXPECT_EQ(plugin->initializeCalls, 0);
}

TEST_F(PluginLifecycleTest, a_plugin_that_is_not_ready_fails_keeping_host_and_context_only)
{
    addMain("fr");
    installFrench();
    plugin->ready = false;
    EXPECT_FALSE(plugin->initialize(host));
    EXPECT_EQ(plugin->getState(), PluginState::created);
    // Being not ready keeps the host, unlike a hook that throws, after which getHost() is null.
    // The translator is not created in either case.
    EXPECT_EQ(plugin->getHost(), host);
    EXPECT_EQ(plugin->initializeCalls, 0);
    EXPECT_EQ(plugin->translator(), nullptr);
    EXPECT_EQ(hello(), "Hello");

    plugin->ready = true;
    EXPECT_TRUE(plugin->initialize(host));
    EXPECT_EQ(hello(), "Bonjour");
    plugin->finalize();
}

TEST_F(PluginLifecycleTest, translation_depends_on_main_service_file_and_a_plain_code)
{
    struct Row {
        const char* label;
        bool main;
        std::string language;
        bool translator;
        bool installed;
    };
    // A missing file ("de") still gives a translator, just not an installed one, and logs nothing.
    // A code with path parts or with 17 letters is refused before a file is looked for, so there
    // is no translator.
    const Row rows[] = {
        {"no main service", false, "fr", false, false},
        {"file present", true, "fr", true, true},
        {"file missing is silent", true, "de", true, false},
        {"path in the code", true, "../../fr", false, false},
        {"code too long", true, "abcdefghijklmnopq", false, false},
    };
    installFrench();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        if (row.main) addMain(row.language);
        DefaultLogCapture capture;
        ASSERT_TRUE(plugin->initialize(host));
        ASSERT_EQ(plugin->translator() != nullptr, row.translator);
        if (plugin->translator()) {
            EXPECT_EQ(plugin->translator()->installed(), row.installed);
        }
        EXPECT_EQ(hello(), row.installed ? "Bonjour" : "Hello");
        const bool warned = !capture.textsFrom("toy.plugin").empty();
        // A warning is due just when a main service names a code that is refused. Without a main
        // service the plug-in stays silent.
        EXPECT_EQ(warned, row.main && !row.translator);
        plugin->finalize();
        // The next row adds the same service object again with another language, so it has to
        // leave the context first.
        if (row.main) context->removeService(main);
    }
}

TEST_F(PluginLifecycleTest, throwing_hook_is_logged_and_leaves_no_registration_behind)
{
    addMain("fr");
    installFrench();
    plugin->throwInInitialize = true;
    DefaultLogCapture capture;
    EXPECT_FALSE(plugin->initialize(host));
    EXPECT_EQ(plugin->getState(), PluginState::created);
    EXPECT_EQ(plugin->getHost(), nullptr);
    EXPECT_FALSE(registered("toy.first"));
    // onFinalize() is what clears this pointer, so the stop hook runs after a throwing start too
    // and must cope with one that was half done.
    EXPECT_EQ(plugin->first, nullptr);
    EXPECT_EQ(plugin->translator(), nullptr);
    EXPECT_EQ(hello(), "Hello");
    EXPECT_THAT(capture.textsFrom("toy.plugin"), Contains(HasSubstr("toy failure")));

    // A failed start does not use up the plug-in: the same object can be initialised again once
    // the cause is gone.
    plugin->throwInInitialize = false;
    EXPECT_TRUE(plugin->initialize(host));
    EXPECT_TRUE(registered("toy.second"));
    plugin->finalize();
}

} // namespace
