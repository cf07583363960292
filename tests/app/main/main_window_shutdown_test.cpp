// Closing the main window: the settings first, then the teardown in its fixed
// order, watched through recording services registered ahead of the window's
// own (the context finds the first provider of an interface).
#include "main_window_fixture.h"

#include "context/base_service.h"
#include "host_api/plugin_host/i_plugin.h"
#include "host_api/plugin_host/i_plugin_host.h"
#include "host_api/robots/robot.h"
#include "robots/robot_manager.h"
#include "support/connect_replies.h"
#include "support/app/recording_command_manager.h"
#include "support/fake_robot.h"
#include "views/nrvn_main_frm_map_view.h"
#include "views/nrvn_workspace_widget.h"

#include <QLabel>
#include <QTest>
#include <QTimerEvent>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Journal = std::vector<std::string>;

// A plug-in whose stop either reaches the finalised state or does not.
class StoppingPlugin : public plugin::IPlugin {
public:
    StoppingPlugin(std::string id, plugin::PluginState state, bool stops)
        : id_(std::move(id)), state_(state), stops_(stops)
    {
    }
    std::string getIdentifier() override { return id_; }
    std::string getName() override { return "Plugin " + id_; }
    std::vector<std::string> getDependencies() override { return {}; }
    boost::shared_ptr<plugin::IPluginHost> getHost() override { return nullptr; }
    void setPluginDirectory(const boost::filesystem::path&) override {}
    boost::filesystem::path getPluginDirectory() override { return {}; }
    plugin::PluginState getState() override { return state_; }
    void setState(plugin::PluginState state) override { state_ = state; }
    bool initialize(const boost::shared_ptr<plugin::IPluginHost>&) override { return true; }
    // With stops_ false the call returns normally but the state stays as it was, which is how a
    // plug-in that ignores its stop looks to the window.
    void finalize() override
    {
        if (stops_) state_ = plugin::PluginState::finalized;
    }

private:
    std::string id_;
    plugin::PluginState state_;
    bool stops_;
};

// Stands in for the plug-in host and writes each listing, each stop request and its own stop into
// the shared journal, so their order can be compared in one list. The plug-ins are set by the
// test.
class RecordingPluginHost : public context::BaseService<RecordingPluginHost>, public plugin::IPluginHost {
public:
    RecordingPluginHost(Journal& journal, std::function<std::string()> onList) : journal_(journal), onList_(onList)
    {
        // Context lookups go by interface type, so without this the window would not find this
        // host.
        addProvide(typeid(plugin::IPluginHost));
    }
    std::string getId() override { return "recording.host"; }
    std::string getName() override { return "Recording Host"; }
    std::vector<boost::shared_ptr<plugin::IPlugin>> getPlugins() override
    {
        // The callback runs at the moment of the listing and so captures what the shutdown had
        // already done by then.
        journal_.push_back("getPlugins " + onList_());
        return plugins;
    }
    std::vector<boost::shared_ptr<plugin::IPlugin>> getRunningPlugins() override { return plugins; }
    boost::shared_ptr<plugin::IPlugin> initializePlugin(const std::string&) override { return nullptr; }
    void stopPlugin(const std::string& id) override
    {
        // Written before anything can fail, so a stop that throws is in the journal too. The throw
        // comes before the loop, and that plug-in is never finalised.
        journal_.push_back("stopPlugin " + id);
        if (id == "throws") throw std::runtime_error("stop failed");
        for (const auto& plugin : plugins) {
            if (plugin->getIdentifier() == id) plugin->finalize();
        }
    }
    boost::shared_ptr<context::IContext> getContext() override { return nullptr; }

    std::vector<boost::shared_ptr<plugin::IPlugin>> plugins;

protected:
    bool onStart() override { return true; }
    bool onStop() override
    {
        journal_.push_back("host stopped");
        return true;
    }

private:
    // A reference to the fixture's journal, which must outlive the service's last call.
    Journal& journal_;
    std::function<std::string()> onList_;
};

// Stopped with every service; says what it found at that moment.
class ProbeService : public context::BaseService<ProbeService> {
public:
    ProbeService(Journal& journal, std::function<std::string()> onStop) : journal_(journal), onStop_(onStop) {}

protected:
    bool onStart() override { return true; }
    bool onStop() override
    {
        // The callback's text is taken while this service is being stopped, before the later
        // services follow.
        journal_.push_back("probe stopped " + onStop_());
        return true;
    }

private:
    Journal& journal_;
    std::function<std::string()> onStop_;
};

// Registers a recording command manager, a recording plug-in host and a probe before the window is
// made, so lookups by interface find them first. Closing the window then drives the teardown, and
// the tests read its order from the journal.
class ShutdownTest : public MainWindowFixture {
protected:
    ShutdownTest()
    {
        context->addService(commands);
        context->addService(host);
        context->addService(probe);
        // One plug-in for each outcome: a clean stop, a stop that changes nothing, a stop that
        // throws, and one that is not running and so must not be asked to stop.
        host->plugins = {boost::make_shared<StoppingPlugin>("stops", plugin::PluginState::running, true),
                         boost::make_shared<StoppingPlugin>("stays", plugin::PluginState::running, false),
                         boost::make_shared<StoppingPlugin>("throws", plugin::PluginState::running, true),
                         boost::make_shared<StoppingPlugin>("idle", plugin::PluginState::created, true)};
        makeWindow(std::chrono::seconds(5));
    }

    // Tells how far the shutdown has come, from the recorded command calls and the stored width.
    // It reads the configuration service, so it can be called only while that service is still
    // registered.
    std::string whatWasDone()
    {
        const auto& calls = commands->journal();
        const bool removed = std::find(calls.begin(), calls.end(), "removeAllCommands") != calls.end();
        const auto width = config().getValue("window.width");
        return std::string(removed ? "commands removed" : "commands kept") + ", width " +
               (width ? width->toStdString() : "unsaved");
    }

    // The host and the probe write here when they stop, so a test must close the window itself.
    // The base fixture's destructor stops whatever is left, but it runs after these members are
    // gone.
    Journal journal;
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<RecordingPluginHost> host =
        boost::make_shared<RecordingPluginHost>(journal, [this] { return whatWasDone(); });
    std::function<std::string()> atProbeStop = [] { return std::string(); };
    // The wrapper looks up atProbeStop when the probe stops, not now, so a test can replace it
    // after the fixture is built.
    boost::shared_ptr<ProbeService> probe = boost::make_shared<ProbeService>(journal, [this] { return atProbeStop(); });
};

TEST_F(ShutdownTest, SavesTheSettingsThenTearsDownInOrder)
{
    window->show();
    // Larger than the 1024 x 768 minimum, so the 1300 in the journal can only come from the
    // window's real size.
    window->resize(1300, 900);
    window->close();
    // The first entry proves that the settings were saved and the commands removed before plug-ins
    // were listed. "idle" is absent because it was not running. The probe's text is empty here,
    // hence the trailing space, and the host stops after the probe although it was registered
    // earlier.
    EXPECT_EQ(journal, (Journal{"getPlugins commands removed, width 1300", "stopPlugin stops", "stopPlugin stays",
                                "stopPlugin throws", "probe stopped ", "host stopped"}));
    // A stop that leaves the plug-in running and a stop that throws give the same kind of box, and
    // neither keeps the next step from happening.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Warning: Plugin stopped failure: Plugin stays.",
                                                 "Warning: Plugin stopped failure: Plugin throws."}));
    EXPECT_TRUE(context->getAllServices().empty());
    EXPECT_EQ(window->connectionLabel()->text(), "Disconnected");

    // A timer event queued before the close finds a closing window.
    QCoreApplication::postEvent(window.get(), new QTimerEvent(1));
    QCoreApplication::processEvents();
    window.reset();
    // Still the six entries and two boxes from the close: neither the late timer event nor
    // deleting the window runs the teardown again.
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(prompts->boxes().size(), 2u);
}

TEST_F(ShutdownTest, SavesASmallWindowAsTheMinimumAndTheFullScreenFlag)
{
    window->close();
    // The close emptied the context, so the services are started again on the same folder to read
    // back what was stored.
    startCoreServices(*context, folderPath(), {});
    EXPECT_EQ(config().getValue("window.width"), QString("1024"));
    EXPECT_EQ(config().getValue("window.height"), QString("768"));
    EXPECT_EQ(config().getValue("window.full_screen_mode"), QString("false"));
}

TEST_F(ShutdownTest, TheRobotConnectionEndsBeforeAnyServiceStops)
{
    pilotdeck::test::FakeRobot robot;
    pilotdeck::test::answerConnectRequests(robot);
    atProbeStop = [&robot] {
        // A wait of zero only asks whether the hang-up has already happened; a longer one would
        // hide a connection that ends too late.
        return robot.waitForHangUps(1, std::chrono::milliseconds(0)) ? "after the hang-up" : "while connected";
    };
    const auto manager = boost::dynamic_pointer_cast<RobotManager>(context->findServiceByType(typeid(IRobotManager)));
    ASSERT_TRUE(manager);
    manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
    // Connecting needs the event loop, which qWaitFor keeps running for at most ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->getSelectedRobot() != nullptr; }, 10000));
    EXPECT_EQ(window->connectionLabel()->text(), "Connected");
    window->close();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "probe stopped after the hang-up"), journal.end());
}

// Each secondary window open at the close, alone: it reads services and ends
// its own 3D view as it goes, so it goes first, while the main 3D view still
// holds its device.
struct OpenWindow {
    // Also used as the test's name suffix, so it must hold letters, digits and underscores only.
    const char* name;
    void (*open)(NrvnPilotDeckMainWindow&);
    QObject* (*shown)(const NrvnPilotDeckMainWindow&);
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const OpenWindow& open, std::ostream* out) { *out << open.name; }

class ShutdownWithWindowTest : public ShutdownTest, public testing::WithParamInterface<OpenWindow> {
protected:
    // Lists the secondary windows that still exist, or "none open"; the test uses it both to wait
    // for the opening and as the probe's report.
    std::string openWindows() const
    {
        std::string open;
        if (window->mapEditor() != nullptr) open += " map editor";
        if (window->multiFloorMapEditor() != nullptr) open += " multi-floor editor";
        if (window->healthForm() != nullptr) open += " health form";
        return open.empty() ? "none open" : open;
    }
};

TEST_P(ShutdownWithWindowTest, an_open_secondary_window_is_deleted_before_the_3d_device_is_released)
{
    window->show();
    // As a connected robot leaves it: the release of its device forgets the data model.
    auto* mainView = window->workspaceWidget()->mapView();
    // Gives the main view a data model, so that a null robotData later marks the release of its
    // device.
    mainView->initialize(window->robotData());
    GetParam().open(*window);
    // A window may appear only after events have run, and the connection below needs an object
    // that exists.
    ASSERT_TRUE(spinUntil([&] { return openWindows() != "none open"; }));
    // Runs inside the window's deletion and asks the main view whether it still has its model,
    // which turns the order of the two steps into one journal entry.
    QObject::connect(GetParam().shown(*window), &QObject::destroyed, [this, mainView] {
        journal.push_back(mainView->robotData() ? "deleted before the 3D release" : "deleted after the 3D release");
    });
    atProbeStop = [this] { return openWindows(); };
    window->close();
    EXPECT_THAT(journal, testing::Contains("deleted before the 3D release"));
    EXPECT_THAT(journal, testing::Contains("probe stopped none open"));
    EXPECT_EQ(mainView->robotData(), nullptr) << "the close released the main 3D view";
    EXPECT_TRUE(context->getAllServices().empty());
    // Deleted here while the journal and the lambdas' captures are alive; the base fixture would
    // do it after the journal is gone.
    window.reset();
}

// The explicit QObject* return types are needed: a lambda returning the concrete widget type would
// not convert to the function pointer in OpenWindow.
INSTANTIATE_TEST_SUITE_P(
    EachWindow, ShutdownWithWindowTest,
    testing::Values(OpenWindow{"map_editor", [](NrvnPilotDeckMainWindow& w) { w.showMapEditor(); },
                               [](const NrvnPilotDeckMainWindow& w) -> QObject* { return w.mapEditor(); }},
                    OpenWindow{"multi_floor_editor", [](NrvnPilotDeckMainWindow& w) { w.showMultiFloorMapEditor(); },
                               [](const NrvnPilotDeckMainWindow& w) -> QObject* { return w.multiFloorMapEditor(); }},
                    OpenWindow{"health_form", [](NrvnPilotDeckMainWindow& w) { w.showBaseHealthInfoForm(); },
                               [](const NrvnPilotDeckMainWindow& w) -> QObject* { return w.healthForm(); }}),
    [](const testing::TestParamInfo<OpenWindow>& info) { return std::string(info.param.name); });


using StuckRobotTest = MainWindowFixture;

TEST_F(StuckRobotTest, ARobotThatIsNotLetGoIsLoggedAndTheShutdownGoesOn)
{
    // Shortens the wait from the fixture's five seconds, since this test sits through all of it;
    // the same 200 appears in the logged text.
    makeWindow(std::chrono::milliseconds(200));
    const auto manager = boost::dynamic_pointer_cast<RobotManager>(context->findServiceByType(typeid(IRobotManager)));
    ASSERT_TRUE(manager);
    // Registered but not selected: dropping the current connection leaves it.
    manager->addRobot(boost::make_shared<Robot>("SN-STUCK", "Stuck", NrvnRobotTcpConnectSession{}));
    window->close();
    EXPECT_TRUE(context->getAllServices().empty());
    const auto texts = log.textsFrom("vemo.kairon.pilot_deck.NrvnPilotDeckMainWindow");
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "the robot connection did not end within 200 ms; shutting down anyway"),
              texts.end());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
