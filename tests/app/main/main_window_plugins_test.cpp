// The main window's plug-in start-up with the fixture plug-ins, and the
// stored window settings applied when it is first shown.
#include "main_window_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <boost/make_shared.hpp>

#include "app/plugin_host/plugin_host_harness.h"

#include "host_api/plugin_host/i_plugin.h"
#include "plugin_host/plugin_manager_service.h"
#include "support/app/recording_command_manager.h"
#include "cloud/nrvn_account_widget.h"
#include "main/nrvn_top_menu_widget.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Starts plug-ins from folders filled by the test, and applies stored settings to freshly made
// windows. The plug-in tests copy fixtures into subfolders of the temporary folder, call
// startPlugins and then compare its result, the boxes shown, the recorded command calls and the
// plug-in states. The settings tests write or remove configuration values before a window is made,
// and start the core services again between rounds. Placement and stored values must come before
// the call that reads them.
class PluginStartupTest : public MainWindowFixture {
protected:
    // The recording manager is registered first, so the window's lookups find it.
    PluginStartupTest()
    {
        context->addService(commands);
        makeWindow();
    }

    // The folder is a name below the temporary folder, which is also the window's program folder;
    // it must be filled before startPlugins looks there.
    void place(const std::string& id, const std::string& folder)
    {
        pilotdeck::test::placeFixture(id, subfolder(folder));
    }
    // One of the plug-ins built for a newer interface.
    void placeNewer(const std::string& id, const std::string& folder)
    {
        const std::string from = std::string(PILOTDECK_NEWER_PLUGINS) + "/" + id;
        const std::string to = subfolder(folder) + "/" + id;
        // The library keeps its place under bin and its name after the id, next to the manifest
        // copied below.
        const std::string library = "/bin/" + id + ".so";
        pilotdeck::test::writeFile(to + library, pilotdeck::test::readFileBytes(from + library));
        pilotdeck::test::writeFile(to + "/plugin.json", pilotdeck::test::readFileBytes(from + "/plugin.json"));
    }
    std::string subfolder(const std::string& name) const { return folder.file(name); }

    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();

    // The id must belong to a plug-in the host has a record of, and the host found must be the
    // real PluginManagerService.
    plugin::PluginState stateOf(const std::string& id)
    {
        const auto host = boost::dynamic_pointer_cast<PluginManagerService>(
            context->findServiceByType(typeid(plugin::IPluginHost)));
        return host->getPluginRecords().at(id)->loader->getStatus();
    }
};

TEST_F(PluginStartupTest, EmptyOrMissingFoldersShowNoBoxButStartServicesAndReloadCommands)
{
    // This folder exists and is empty while the other plug-in folders are missing, so one run
    // covers both situations.
    QDir().mkpath(QString::fromStdString(subfolder("plugins")));
    // Added after the window was made, this service has to be started by startPlugins itself. It
    // is also a second command manager, and the reload must still reach the one registered first.
    const auto late = boost::make_shared<RecordingCommandManager>();
    context->addService(late);
    EXPECT_EQ(window->startPlugins(), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(late->getStatus(), context::ServiceStatus::Started);
    EXPECT_EQ(commands->journal(), std::vector<std::string>{"reloadCommands"});
}

TEST_F(PluginStartupTest, EachIncompatiblePluginGetsItsBoxInRecordOrder)
{
    // The b plug-in is placed first, yet its box comes second: the order follows the records, not
    // the placement.
    placeNewer("fixture.newer_b", "internal_plugins");
    placeNewer("fixture.newer_a", "plugins");
    place("fixture.good", "spec_plugins");
    // An incompatible plug-in costs a box but does not change the result, and the good one must
    // still run.
    EXPECT_EQ(window->startPlugins(), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Warning: Plugin version incompatible: Fixture fixture.newer_a.",
                           "Warning: Plugin version incompatible: Fixture fixture.newer_b.",
                       }));
    // Calling front on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(prompts->boxes().empty());
    EXPECT_EQ(prompts->boxes().front().icon, QMessageBox::Critical);
    EXPECT_EQ(prompts->boxes().front().parent, window.get());
    EXPECT_EQ(stateOf("fixture.good"), plugin::PluginState::running);
}

TEST_F(PluginStartupTest, AFailedInitialiseIsNamedAndTheNextPluginStillStarts)
{
    place("fixture.failing_init", "plugins");
    place("fixture.good", "plugins");
    EXPECT_EQ(window->startPlugins(), 0);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Warning: Plugin loaded failure: Fixture fixture.failing_init."});
    EXPECT_EQ(stateOf("fixture.good"), plugin::PluginState::running);
}

TEST_F(PluginStartupTest, NoPluginHostGives30004)
{
    context->removeService(context->findServiceByType(typeid(plugin::IPluginHost)));
    // A missing host is told through the return value alone; no box appears.
    EXPECT_EQ(window->startPlugins(), NrvnPilotDeckMainWindow::noPluginHost);
    EXPECT_TRUE(boxes().empty());
}

using WindowSettingsTest = MainWindowFixture;

TEST_F(WindowSettingsTest, SizeAndFullScreenFromTheStoredSettings)
{
    struct Case {
        const char* width;
        const char* height;
        const char* fullScreen;
        QSize size;
    };
    // One unusable number discards both: width "0" or "wide" with height "900" falls back to 1024
    // x 768 as a whole. "TRUE" checks that the full-screen flag is compared by case.
    for (const Case& c : {Case{nullptr, nullptr, nullptr, {1024, 768}}, Case{"0", "900", nullptr, {1024, 768}},
                          Case{"wide", "900", "false", {1024, 768}}, Case{"1280", "900", "TRUE", {1280, 900}},
                          Case{"1280", "900", "true", {1280, 900}}}) {
        SCOPED_TRACE(c.width ? c.width : "none");
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"window.width", c.width},
                                         {"window.height", c.height}, {"window.full_screen_mode", c.fullScreen}}) {
            // The stored values outlive a round, so a setting the case leaves out must be removed
            // or the previous one would still apply.
            value ? config().setValue(key, QString(value)) : config().removeValue(key);
        }
        makeWindow();
        window->applyWindowSettings();
        EXPECT_TRUE(window->isVisible());
        // The offscreen screen (800 x 600) is smaller than every size: each is fitted to it, frame and all.
        const QSize frame = window->frameGeometry().size() - window->size();
        // boundedTo takes the smaller value in each direction, and the frame is subtracted first
        // so that the window with its frame still fits the screen.
        const QSize size = c.size.boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size() - frame);
        EXPECT_EQ(window->savedNormalGeometry().size(), size);
        // The saved state leaves the flag out even when the window is now full screen.
        EXPECT_FALSE(window->savedWindowState().testFlag(Qt::WindowFullScreen));
        EXPECT_EQ(window->isFullScreen(), std::string(c.fullScreen ? c.fullScreen : "") == "true");
        // A full-screen window takes the size of the screen, so its current size says nothing
        // about the stored one.
        if (!window->isFullScreen()) {
            EXPECT_EQ(window->size(), size);
        }
        // The old window goes before the services start again on the same folder, and the next
        // round then begins with a new window.
        window.reset();
        startCoreServices(*context, folderPath(), {});
    }
}

TEST_F(WindowSettingsTest, TheAccountNameFollowsTheStoredLogin)
{
    struct Case {
        const char* userInfo;
        const char* status;
        QString shown;
    };
    // The user information may hold a comment and still be read. A login status of "false" keeps
    // the name and adds the offline note, while missing, malformed or non-text names give plain
    // "Offline Mode", the number 7 even with status "true".
    for (const Case& c : {Case{R"({"display_name": "Ann"})", "true", "Ann"},
                          Case{R"({"display_name": "Ann" /* cached */})", "false", "Ann (Offline Mode)"},
                          Case{nullptr, "false", "Offline Mode"}, Case{"{not json", nullptr, "Offline Mode"},
                          Case{R"({"display_name": 7})", "true", "Offline Mode"}}) {
        SCOPED_TRACE(c.userInfo ? c.userInfo : "none");
        c.userInfo ? config().setValue("login_userInfo", QString(c.userInfo)) : config().removeValue("login_userInfo");
        c.status ? config().setValue("login_status", QString(c.status)) : config().removeValue("login_status");
        makeWindow();
        window->applyWindowSettings();
        EXPECT_EQ(window->topMenu()->accountWidget()->accountName(), c.shown);
        window.reset();
        startCoreServices(*context, folderPath(), {});
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
