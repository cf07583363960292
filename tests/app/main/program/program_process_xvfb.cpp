// The built pilotdeck executable run as a user runs it: without a display it
// says so and writes nothing; under the run's Xvfb it shows its window and a
// SIGTERM closes it as its close button does.
#include "program_files.h"

#include "support/app/screenshot.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

class ProgramProcessTest : public ::testing::Test {
protected:
    ProgramProcessTest() : app(argc, argv) {}

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PILOTDECK_DATA_DIR", data);
        // The sanitizer build reports leaks of the system's GL and X libraries.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        return env;
    }

    int argc = 1;
    char name[10] = "tests";
    char* argv[2] = {name, nullptr};
    QApplication app;
    pilotdeck::test::TempFolder folder;
    const QString data = QString::fromStdString(folder.file("data"));
    QProcess program;
};

TEST_F(ProgramProcessTest, WithoutADisplayItSaysSoAndWritesNothing)
{
    QProcessEnvironment env = environment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    program.setProcessEnvironment(env);
    program.start(PILOTDECK_EXECUTABLE, QStringList());
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(error.contains("no X display")) << error.toStdString();
    EXPECT_TRUE(error.contains("xvfb-run -a scripts/start")) << error.toStdString();
    EXPECT_FALSE(QDir(data).exists());
}

TEST_F(ProgramProcessTest, ShowsItsWindowAndATerminationSignalClosesItCleanly)
{
    program.setProcessEnvironment(environment());
    program.start(PILOTDECK_EXECUTABLE, QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(waitForLog(data, "main window shown", std::chrono::seconds(60)))
        << program.readAllStandardError().toStdString();
    QTest::qWait(500);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 1024, 768).save(
        screenshotPath("startup.png")));

    ::kill(program.processId(), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(waitForLog(data, "exit code: 0."));
    EXPECT_EQ(storedSetting(data, "window.width"), "1024");
    EXPECT_EQ(storedSetting(data, "window.full_screen_mode"), "false");
    // The database and the credentials beside it are the user's alone.
    for (const char* file : {"/data.db", "/startup.ini"})
        EXPECT_EQ(QFileInfo(data + file).permissions() & 0x0FFF, QFile::ReadUser | QFile::WriteUser) << file;
}

// The installed program folder again at the path: its files hard-linked where
// the file system allows (the sanitized libraries are hundreds of megabytes),
// otherwise copied.
bool copyProgramFolder(const QString& from, const QString& to)
{
    for (const QStringList& arguments : {QStringList{"-al", from, to}, QStringList{"-a", from, to}}) {
        QDir(to).removeRecursively();
        if (QProcess::execute("cp", arguments) == 0) return true;
    }
    return false;
}

// A program folder that cannot be written: a copy of the installed program
// folder made read-only, run unprivileged (root is never refused), finds its data
// folder in the user's own application data and relaunches nothing. The copy
// lies in the test's own folder, so no folder above the checkout has to let
// that user in.
TEST_F(ProgramProcessTest, AReadOnlyProgramFolderUsesThePerUserDataFolder)
{
    const QString root = QString::fromStdString(folder.path());
    const QString programFolder = root + "/program";
    const QString home = root + "/home";
    ASSERT_TRUE(copyProgramFolder(qEnvironmentVariable("PILOTDECK_PROGRAM_FOLDER"), programFolder));
    ASSERT_TRUE(QDir().mkpath(home));
    const QStringList shipped = QDir(programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_TRUE(shipped.contains("pilotdeck")) << shipped.join(' ').toStdString();
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                     QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const auto readOnly = all & ~(QFile::WriteOwner | QFile::WriteUser);
    QFile::setPermissions(root, all);
    QFile::setPermissions(home, all | QFile::WriteGroup | QFile::WriteOther);
    QFile::setPermissions(programFolder, readOnly);

    QProcessEnvironment env;
    env.insert("HOME", home);
    env.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(env);
    QStringList command = {programFolder + "/pilotdeck"};
    if (::geteuid() == 0) command = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + command;
    program.start(::geteuid() == 0 ? "setpriv" : command.takeFirst(), command);
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString perUser = home + "/.local/share/Norvane/Pilotdeck";
    const bool shown = waitForLog(perUser, "main window shown", std::chrono::seconds(60));
    ::kill(program.processId(), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));
    ASSERT_TRUE(shown) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(logText(perUser).contains("the program folder is not writable; using the data folder " + perUser));
    EXPECT_TRUE(QFile::exists(perUser + "/data.db"));
    EXPECT_EQ(QDir(programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), shipped);
    QFile::setPermissions(programFolder, all);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
