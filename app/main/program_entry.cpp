/*
 * Takes the process from display check to exit code. runPilotDeck sets up what must surround
 * everything else, such as the Qt application, signal handling and the prompt runner, and turns
 * exceptions into exit code 1. runApplication then works in dependency order: the data folder must
 * be known before logging and the services start, and the language comes from the configuration
 * service. The windows live in an inner block, so they are destroyed before a restart is launched.
 */
#include "main/program_entry.h"

#include "main/command_line.h"
#include "main/core_services.h"
#include "main/display_check.h"
#include "main/log_files.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "main/program_paths.h"
#include "main/program_translators.h"
#include "main/shutdown_signals.h"
#include "main/startup_settings.h"

#include "cloud/i_login_main_window.h"
#include "cloud/nrvn_cloud_login_dlg.h"
#include "context/application_context.h"
#include "host_api/plugin_host/plugin_exports.h"
#include "robot_platforms/kairon_core_platform.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/window_placement.h"
#include "system/util/clocks.h"
#include "system/util/logger.h"
#include "workspace/ui_language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>

namespace vemo::kairon::pilot_deck {
namespace {

QString applicationStyleSheetPath()
{
    return ":/NrvnPilotDeck/res/PilotDeck.qss";
}

QString readStyleSheet()
{
    QFile file(applicationStyleSheetPath());
    // A style sheet that cannot be opened gives an empty string, and the program runs on with Qt's
    // own look.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QTextStream(&file).readAll();
}

void logStart(const system::util::Logger& log, const ProgramPaths& paths)
{
    // The temporary QByteArray lives until the end of the full statement, so the pointer stays
    // valid for the call.
    log.info("current directory: %s", QDir::currentPath().toUtf8().constData());
    log.info("data directory: %s", paths.dataFolder.toUtf8().constData());
    log.info("tool version: %d, %d, %d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
    log.info("build time: %s, %s", __DATE__, __TIME__);
    log.info("VEMO version: %s", robot_platforms::KaironCorePlatform::getSdkVersion().c_str());
    log.info("plugin API version: %d (0x%08x)", plugin::pluginInterfaceVersion, plugin::pluginInterfaceVersion);
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    // QProcess::startDetached is overloaded, so its bare name cannot initialise a ProgramLauncher;
    // this function has the exact signature.
    return QProcess::startDetached(program, arguments);
}

// The main window as the login dialog's hand-over sees it.
class LoginHandOver : public ILoginMainWindow {
public:
    // Only borrows the window, which must therefore outlive this object; runApplication declares
    // it after the window, so it is destroyed first.
    explicit LoginHandOver(NrvnPilotDeckMainWindow& window) : window_(window) {}
    bool isReady() const override { return window_.isReady(); }
    void startPlugins() override { window_.startPlugins(); }
    void applyWindowSettings() override { window_.applyWindowSettings(); }
    QWidget* window() override { return &window_; }

private:
    NrvnPilotDeckMainWindow& window_;
};

// Installs a test's prompt runner for the run.
class RunnerScope {
public:
    // With a null runner installed_ stays false, and neither the constructor nor the destructor
    // touches the current runner.
    explicit RunnerScope(boost::shared_ptr<PromptRunner> runner) : installed_(runner != nullptr)
    {
        if (installed_) previous_ = PromptRunner::install(std::move(runner));
    }
    ~RunnerScope()
    {
        // Puts back what install returned, so successive runs in one test process do not inherit
        // each other's runner.
        if (installed_) PromptRunner::install(previous_);
    }
    RunnerScope(const RunnerScope&) = delete;
    RunnerScope& operator=(const RunnerScope&) = delete;

private:
    bool installed_;
    boost::shared_ptr<PromptRunner> previous_;
};

int runApplication(QApplication& app, ShutdownSignals& terminationSignals, char** argv, int argc,
                   const ProgramHooks& hooks)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Relative paths depend on this, among them the translators' "media/info/lang".
    if (!QDir::setCurrent(programFolder)) {
        showCriticalMessage(nullptr, "Error", "failed to set working directory to:\n" + programFolder);
        return -1;
    }
    const QString forced = hooks.dataFolder.isEmpty() ? forcedDataFolder() : hooks.dataFolder;
    // A forced folder skips the probe; "locked" then keeps chooseProgramPaths and
    // logDataFolderChoice off their permission-denied branches.
    const LockOutcome probe = forced.isEmpty() ? probeWriteAccess(programFolder) : LockOutcome::locked;
    const ProgramPaths paths = chooseProgramPaths(programFolder, probe, forced, perUserDataFolder());

    setupFileLogging(paths.dataFolder, QDateTime::currentDateTime(), system::util::steadyClockMicroseconds(),
                     *system::util::LogManager::getDefault());
    const system::util::Logger log("main");
    logStart(log, paths);
    logDataFolderChoice(log, probe, paths);

    app.setStyleSheet(readStyleSheet());
    const auto context = context::getApplicationContext();
    startCoreServices(*context, paths.dataFolder, readDatabaseCredentials(paths.dataFolder));
    // The result is kept rather than acted on at once, because the usage box has to wait for the
    // translators.
    const bool optionsRead = parseCommandLine(&argc, argv, *context);
    const auto config = boost::dynamic_pointer_cast<IConfigManager>(context->findServiceByType(typeid(IConfigManager)));

    // Before the usage box, which reads in the chosen language too.
    const ProgramTranslators translators(uiLanguage(config ? config->getValue("language") : boost::none, log));
    if (!optionsRead) {
        showUsage();
        // No main window exists on this path, so the services are stopped and removed right here.
        context->stopAllServices();
        context->removeAllServices();
        return 0;
    }

    // Declared outside the block so that the exit code survives the destruction of the hand-over,
    // the window and the login dialog, in that order.
    int result = 0;
    {
        MainWindowOptions options;
        options.programFolder = paths.programFolder;
        options.dataFolder = paths.dataFolder;
        // The login window shows while the main window is built, then hands over.
        NrvnCloudLoginDlg login;
        login.show();
        NrvnPilotDeckMainWindow window(nullptr, &app, options);
        window.setEnabled(false);
        LoginHandOver handOver(window);
        login.setMainWindow(&handOver);
        login.waitMainWindowAndResetLogin();
        // Until this call SIGINT or SIGTERM ends the process at once, without running destructors;
        // from here on it closes the window.
        terminationSignals.watch(&window);
        log.info("main window shown");
        if (hooks.windowShown) hooks.windowShown(window);
        result = app.exec();
        log.info("exit code: %d.", result);
    }
    // 888 has meaning only inside the process: Unix keeps the low 8 bits of an exit status, which
    // would be 120, so a restart reports 0.
    if (result == restartExitCode) {
        const ProgramLauncher launch = hooks.launcher ? hooks.launcher : ProgramLauncher(startDetached);
        // The new process gets an empty argument list, so options given to this run are not
        // carried over.
        launch(QCoreApplication::applicationFilePath(), {});
        return 0;
    }
    return result;
}

} // namespace

int runPilotDeck(int argc, char** argv, const ProgramHooks& hooks)
{
    // Has to come before QApplication, which aborts the process when it cannot reach a display.
    const std::string problem = missingDisplayProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    try {
        // QApplication holds argc by reference and removes the options it recognises, so
        // parseCommandLine later sees only the rest.
        QApplication app(argc, argv);
        const EveryWindowKeptOnScreen keptOnScreen(app);
        // Qt takes the user's locale on Unix; numbers in the 3D view's texts are C-formatted.
        std::setlocale(LC_NUMERIC, "C");
        // QStandardPaths builds the per-user data folder from these two names, so they must be set
        // before runApplication, and changing either moves that folder.
        QCoreApplication::setOrganizationName("Norvane");
        QCoreApplication::setApplicationName("Pilotdeck");
        // Created after the application object, whose event dispatcher its socket notifier needs,
        // and destroyed before it.
        ShutdownSignals terminationSignals;
        const RunnerScope runner(hooks.promptRunner);
        return runApplication(app, terminationSignals, argv, argc, hooks);
    } catch (const std::exception& error) {
        // Unwinding has already destroyed the QApplication, so the error goes to the log and
        // stderr instead of a message box.
        system::util::Logger("main").error("start-up failed: %s", error.what());
        std::fprintf(stderr, "pilotdeck: start-up failed: %s\n", error.what());
        return 1;
    }
}

} // namespace vemo::kairon::pilot_deck
