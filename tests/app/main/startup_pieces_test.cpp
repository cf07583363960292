// The start-up's pieces on a real data.db: the command line stored as
// settings, the usage text, the log folders and file names, the data folder
// chosen from the write probe and its log line, and the database credentials file.
#include "main/command_line.h"
#include "main/core_services.h"
#include "main/log_files.h"
#include "main/program_paths.h"
#include "main/startup_settings.h"

#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/qt_printers.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/default_log_capture.h"
#include "system/util/log_data.h"
#include "support/temp_folder.h"
#include "system/util/log_data.h"
#include "system/util/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using Settings = std::map<QString, QString>;
using test::ChineseTranslators;
using test::saveBoxPicture;
using test::ScriptedPromptRunner;

// Fixture that runs the parser against real services on a temporary folder. The constructor starts
// the services, a test calls parse() with bare arguments, and parse() reads the outcome back
// through the configuration service, so a test sees what was stored and not what the parser held
// in memory.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() { startCoreServices(*context, QString::fromStdString(folder.path()), {}); }
    // The body runs before the members are destroyed, so the services are stopped and removed
    // while their data folder and the log capture still exist.
    ~CommandLineTest() override
    {
        context->stopAllServices();
        context->removeAllServices();
    }

    // The stored values of the command line's keys after parsing arguments.
    Settings parse(std::vector<std::string> arguments, bool* result = nullptr, int* argcAfter = nullptr)
    {
        // The parser expects main's layout, with the program name in slot 0. The pointers below
        // are taken after this insert, because it moves the strings, and a short string keeps its
        // characters inside the moved object.
        arguments.insert(arguments.begin(), "pilotdeck");
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        // The count is the array's one bound: no null pointer closes it, as one would in main's
        // argv.
        int argc = int(argv.size());
        const bool parsed = parseCommandLine(&argc, argv.data(), *context);
        // Both out-parameters are optional; a null pointer means that the caller does not want
        // that result.
        if (result) *result = parsed;
        if (argcAfter) *argcAfter = argc;
        const auto config =
            boost::dynamic_pointer_cast<IConfigManager>(context->findServiceByType(typeid(IConfigManager)));
        Settings stored;
        for (const auto& entry :
             config->getValues({"window.full_screen_mode", "window.width", "window.height",
                                "display.target_follow_mode", "display.target_heading_locked_mode",
                                "display.frames_per_second"})) {
            // A key without a value is left out of the map, so an empty map means that none of
            // these six settings was stored, which differs from a setting stored as empty text.
            if (entry.second) stored[entry.first] = *entry.second;
        }
        return stored;
    }

    // Members are destroyed in reverse order, so the context goes first and the folder last. Keep
    // the folder above the context.
    pilotdeck::test::TempFolder folder;
    pilotdeck::test::DefaultLogCapture log;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
};

TEST_F(CommandLineTest, StoresEachOptionAsItsSetting)
{
    struct Case {
        std::vector<std::string> arguments;
        Settings stored;
    };
    // Sizes are raised to at least 1024x768, and a size with a zero side or without numbers stores
    // neither side. Rates are clamped to 10 to 100: 5 gives 10, 250 gives 100, and text that is no
    // number ends at 10. The heading lock switches on following too. The last case shows that an
    // option joined to its value by "=" or written in capitals stores nothing, yet does not make
    // parsing fail.
    const std::vector<Case> cases = {
        {{"--size", "800x600"}, {{"window.height", "768"}, {"window.width", "1024"}}},
        {{"--size", "1920x1080"}, {{"window.height", "1080"}, {"window.width", "1920"}}},
        {{"--size", "1920x0"}, {}},
        {{"--size", "big"}, {}},
        {{"--fps", "5"}, {{"display.frames_per_second", "10"}}},
        {{"--fps", "250"}, {{"display.frames_per_second", "100"}}},
        {{"--fps", "60"}, {{"display.frames_per_second", "60"}}},
        {{"--fps", "fast"}, {{"display.frames_per_second", "10"}}},
        {{"--autofollow"}, {{"display.target_follow_mode", "true"}}},
        {{"--autofollow-headinglocked"},
         {{"display.target_follow_mode", "true"}, {"display.target_heading_locked_mode", "true"}}},
        {{"--fullscreen", "10.0.0.7"}, {{"window.full_screen_mode", "true"}}},
        {{"--size=1920x1080", "--FULLSCREEN"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // Each case needs an empty database, or settings stored by the case before would show up
        // in its map. The services are stopped and removed before the file is deleted, then
        // started again on a new one.
        context->stopAllServices();
        context->removeAllServices();
        QFile::remove(QString::fromStdString(folder.file("data.db")));
        startCoreServices(*context, QString::fromStdString(folder.path()), {});
        bool result = false;
        int argc = 0;
        // The whole map is compared, so a setting stored beyond the expected ones fails the case
        // as well as a missing one.
        EXPECT_EQ(parse(c.arguments, &result, &argc), c.stored);
        EXPECT_TRUE(result);
        // Just the program name is left: the parser also takes out the address in the full screen
        // case and the two unrecognised spellings in the last.
        EXPECT_EQ(argc, 1);
    }
}

TEST_F(CommandLineTest, StopsForHelpAndForAMissingValueKeepingWhatCameBefore)
{
    bool result = true;
    // Arguments are handled from left to right and stored at once: the full screen setting before
    // -h stays, while --autofollow behind it is not reached.
    EXPECT_EQ(parse({"--fullscreen", "-h", "--autofollow"}, &result), (Settings{{"window.full_screen_mode", "true"}}));
    EXPECT_FALSE(result);
    for (const char* option : {"--size", "--fps"}) {
        // Set to true again for each option, so that the false below can come only from this call.
        // The option stands last, with no value after it.
        result = true;
        parse({option}, &result);
        EXPECT_FALSE(result) << option;
    }
}

TEST(CoreServicesTest, FirstStartOnANewDataFolderStartsEveryServiceWithoutAWarning)
{
    pilotdeck::test::TempFolder folder;
    // The capture is created before the services start, so that it sees the messages of the start
    // itself.
    pilotdeck::test::DefaultLogCapture log;
    const auto services = boost::make_shared<context::ApplicationContext>();
    startCoreServices(*services, QString::fromStdString(folder.path()), {});
    for (const auto& service : services->getAllServices()) {
        EXPECT_EQ(service->getStatus(), context::ServiceStatus::Started) << service->getServiceId();
    }
    // The log is checked before the services are stopped, so messages from stopping are not
    // judged. Levels are ordered by severity, and anything below a warning passes.
    for (const auto& record : log.records()) {
        EXPECT_LT(record->logLevel, system::util::LOG_LEVEL_WARN) << record->logSource << ": " << record->stringOfLog;
    }
    services->stopAllServices();
    services->removeAllServices();
}

TEST(UsageTest, IsTheProgramsHelpText)
{
    std::ostringstream usage;
    writeUsage(usage);
    // The comparison is exact, including the blank after "show this help." and the empty line at
    // the end, so a change to the usage text must be made here too.
    EXPECT_EQ(usage.str(), "Norvane Pilot Deck\n\n"
                           "Command Line Option Usage:\n"
                           "   pilot_deck [options] [targetAddress]\n"
                           "\n"
                           "Options:\n"
                           "  -h                           show this help. \n"
                           "  --fullscreen                 enable full screen mode.\n"
                           "  --autofollow                 enable auto follow mode.\n"
                           "  --autofollow-headinglocked   enable auto follow mode with heading locked.\n"
                           "  --size  WxH                  specify the display size.\n"
                           "  --fps  FPS                   specify the Frames per second (range: [10, 100], "
                           "default: 30).\n"
                           "\n");
}

// Under 中文 the box reads Chinese, with the program's name and the rates as the terminal has them.
TEST(UsageTest, the_help_box_reads_in_the_chosen_language_and_the_terminal_in_english)
{
    const ScriptedPromptRunner::Scope prompts;
    const ChineseTranslators chinese;
    // Without the translations the box would stay English and the checks below would fail for a
    // misleading reason, so the test ends here.
    ASSERT_TRUE(chinese.loaded());
    std::ostringstream english;
    // The usage is written while the Chinese translators are in place; that it still starts in
    // English shows that the terminal text does not follow the chosen language.
    writeUsage(english);
    EXPECT_TRUE(QString::fromStdString(english.str()).startsWith("Norvane Pilot Deck\n\nCommand Line Option Usage:\n"));
    showUsage();
    // This must be an assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts->boxes().front();
    EXPECT_EQ(box.title, QString::fromUtf8("帮助"));
    EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("Norvane Pilot Deck\n\n命令行选项用法：\n   pilot_deck [选项] [目标地址]\n")))
        << box.text;
    EXPECT_TRUE(box.text.contains(QString::fromUtf8("指定每秒帧数（范围：[10, 100]，默认：30）。\n"))) << box.text;
    EXPECT_FALSE(saveBoxPicture(box, "command_line_help_box_zh").empty());
}

TEST(LogFilesTest, PrunesDayFoldersOlderThanTheKeptDays)
{
    pilotdeck::test::TempFolder folder;
    const QDir log(QString::fromStdString(folder.path()));
    // Counted from 27 May, the folder of the 12th is 15 days old and stays, that of the 11th is 16
    // days old and goes. The other names carry old dates but are not "PD." with exactly eight
    // digits: seven digits, seven and a letter, nine digits, and another prefix. They must
    // survive.
    const std::map<QString, bool> survives = {
        {"PD.20230511", false}, {"PD.20230301", false}, {"PD.20230512", true}, {"PD.20230527", true},
        {"PD.2023051", true},   {"PD.2023051x", true},  {"PD.202305110", true}, {"XX.20230101", true},
    };
    // The inner folder makes each day folder non-empty, so removing one has to take its contents
    // along.
    for (const auto& entry : survives) ASSERT_TRUE(log.mkpath(entry.first + "/inner"));
    // Opening the temporary QFile creates an empty file and its destructor closes it. The old date
    // in its name must not get a plain file removed.
    QFile(log.filePath("PD.20230101.txt")).open(QIODevice::WriteOnly);

    removeExpiredLogFolders(log.path(), QDate(2023, 5, 27), keptLogDays);

    for (const auto& entry : survives) EXPECT_EQ(log.exists(entry.first), entry.second) << entry.first.toStdString();
    EXPECT_TRUE(QFile::exists(log.filePath("PD.20230101.txt")));
}

TEST(LogFilesTest, NamesTheFileFromTheStartAndTheSteadyClock)
{
    const QDateTime start(QDate(2023, 5, 27), QTime(9, 5, 3));
    // The part after the time is the clock value modulo 1000000, padded to six digits: 1234000042
    // leaves 42, written as 000042. The next check takes the largest remainder, 999999.
    EXPECT_EQ(logFileName(start, 1234000042), "20230527_090503.000042.log");
    EXPECT_EQ(logFileName(start, 999999), "20230527_090503.999999.log");
    EXPECT_EQ(logDayFolderName(start.date()), "PD.20230527");
}

TEST(LogFilesTest, WritesOneFileWithAByteOrderMarkInTodaysFolder)
{
    pilotdeck::test::TempFolder folder;
    const QString data = QString::fromStdString(folder.path());
    // This folder is 56 days older than the start date below, so its absence at the end shows that
    // setting up the log also prunes.
    QDir().mkpath(data + "/log/PD.20230401");
    {
        // The block ends the lives of the appender and the manager before the file is read, so the
        // checks do not depend on when a queued line reaches the disk.
        system::util::LogManager manager;
        const auto appender =
            setupFileLogging(data, QDateTime(QDate(2023, 5, 27), QTime(14, 25, 1)), 42, manager);
        ASSERT_TRUE(appender);
        // The last argument is the length of the text: 6 for "hidden", 5 for "shown". The debug
        // line must not reach the file, the info line must.
        manager.enqueue("main", system::util::LOG_LEVEL_DEBUG, "hidden", 6);
        manager.enqueue("main", system::util::LOG_LEVEL_INFO, "shown", 5);
    }
    EXPECT_FALSE(QDir(data + "/log/PD.20230401").exists());
    QFile file(data + "/log/PD.20230527/20230527_142501.000042.log");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF")) << text.toStdString();
    EXPECT_TRUE(text.contains("shown"));
    EXPECT_FALSE(text.contains("hidden"));
}

TEST(ProgramPathsTest, ChoosesTheDataFolderFromTheWriteProbe)
{
    pilotdeck::test::TempFolder folder;
    const QString program = QString::fromStdString(folder.file("program"));
    const QString user = QString::fromStdString(folder.file("user/Norvane/Pilotdeck"));
    const QString forced = QString::fromStdString(folder.file("forced"));
    struct Case {
        LockOutcome outcome;
        QString forced;
        QString data;
    };
    // Of the probe's outcomes, denied permission alone moves the data away from the program
    // folder; another failure leaves it there. A forced folder wins over the per-user one.
    for (const Case& c : {Case{LockOutcome::locked, "", program}, Case{LockOutcome::otherFailure, "", program},
                          Case{LockOutcome::permissionDenied, "", user},
                          Case{LockOutcome::permissionDenied, forced, forced}}) {
        const ProgramPaths paths = chooseProgramPaths(program, c.outcome, c.forced, user);
        EXPECT_EQ(paths.programFolder, program);
        EXPECT_EQ(paths.dataFolder, c.data);
    }
    // The folder exists although the test never made it or its parents, so the choice creates the
    // path. The mask drops Qt's separate owner bits and keeps those of user, group and others;
    // equality then proves that group and others have no access.
    EXPECT_EQ(QFileInfo(user).permissions() & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// An installed program's folder is read-only by design, so the per-user data
// folder is news, not a fault; a data folder that cannot be made is one.
TEST(ProgramPathsTest, SaysWhereTheDataWentAtInfoAndWarnsOfAFolderItCannotMake)
{
    using namespace vemo::system::util;
    pilotdeck::test::TempFolder folder;
    const QString program = QString::fromStdString(folder.file("program"));
    const QString user = QString::fromStdString(folder.file("user"));
    // Below a plain file no folder can be made, not even by root.
    const QString blocked = QString::fromStdString(folder.file("plain"));
    QFile(blocked).open(QIODevice::WriteOnly);
    struct Case {
        const char* label;
        LockOutcome outcome;
        QString forced;
        QString perUser;
        // The exact lines expected under the test's log source; an empty list demands silence.
        std::vector<std::pair<LogLevel, QString>> lines;
    };
    // When the per-user folder cannot be made, the warning stands alone, without the info line
    // about the move. The last case shows that a forced folder is used, and warned about, even
    // when the program folder could be locked.
    const std::vector<Case> cases = {
        {"writable program folder", LockOutcome::locked, "", user, {}},
        {"held by another instance", LockOutcome::otherFailure, "", user, {}},
        {"read-only program folder", LockOutcome::permissionDenied, "", user,
         {{LOG_LEVEL_INFO, "the program folder is not writable; using the data folder " + user}}},
        {"per-user folder cannot be made", LockOutcome::permissionDenied, "", blocked + "/data",
         {{LOG_LEVEL_WARN, "the data folder " + blocked + "/data cannot be made"}}},
        {"forced folder cannot be made", LockOutcome::locked, blocked + "/forced", user,
         {{LOG_LEVEL_WARN, "the data folder " + blocked + "/forced cannot be made"}}},
    };
    const std::string source = "program-paths-test";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case keeps lines of earlier cases out of the comparison.
        pilotdeck::test::DefaultLogCapture capture;
        logDataFolderChoice(Logger(source), c.outcome, chooseProgramPaths(program, c.outcome, c.forced, c.perUser));
        std::vector<std::pair<LogLevel, QString>> lines;
        // Filtering by source leaves out whatever other loggers write meanwhile.
        for (const auto& record : capture.recordsFrom(source))
            lines.emplace_back(record->logLevel, QString::fromStdString(record->stringOfLog));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ProgramPathsTest, TheProbeLocksAWritableFolderAndLeavesNoFile)
{
    pilotdeck::test::TempFolder folder;
    const QString path = QString::fromStdString(folder.path());
    EXPECT_EQ(probeWriteAccess(path), LockOutcome::locked);
    // The probe works through a file of this name and must remove it again, or each start would
    // leave one behind.
    EXPECT_FALSE(QFile::exists(path + "/auth.trying"));
}

TEST(StartupSettingsTest, DatabaseCredentialsDefaultAndStayOwnerOnly)
{
    pilotdeck::test::TempFolder folder;
    const QString data = QString::fromStdString(folder.path());
    // The folder is empty at this point, so the first read returns the defaults and also creates
    // the settings file that is examined next.
    const auto first = readDatabaseCredentials(data);
    EXPECT_EQ(first.userOrEmpty(), "pddber");
    EXPECT_EQ(first.passwordOrEmpty(), "k57Tbnq86");
    const QString file = data + "/startup.ini";
    // The mask leaves out Qt's separate owner bits; what remains must be reading and writing for
    // the user and nothing for group or others.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0FFF, QFile::ReadUser | QFile::WriteUser);
    // Of another size than the defaults: within the same second, Qt's settings
    // cache sees a rewrite only by its size.
    {
        // The file object lives in a block of its own, so the new text is flushed and closed
        // before the second read. That read must return the edited values, blanks included, and
        // not fall back to the defaults.
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[database]\nuser=operator\npassword=changed by the operator\n");
    }
    const auto stored = readDatabaseCredentials(data);
    EXPECT_EQ(stored.userOrEmpty(), "operator");
    EXPECT_EQ(stored.passwordOrEmpty(), "changed by the operator");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
