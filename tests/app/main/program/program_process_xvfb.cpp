// The built pilotdeck executable run as a user runs it: without a display it
// says so and writes nothing; under the run's Xvfb it shows its window and a
// SIGTERM closes it as its close button does.
#include "program_files.h"

#include "support/app/screenshot.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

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
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
