/*
 * Runs the map eraser and home dock commands against a workspace with a fake robot, and checks
 * three results: which workmodes are left, what was sent to the robot and which message boxes came
 * up. The eraser tests read the workmodes back from the workspace. The registration tests script
 * the name dialog and the robot's answer, run the command, then compare the journal of requests
 * and the recorded boxes. Those records grow over a whole test, so expectations list everything
 * since its start or count from a remembered position.
 */
#include "commands/home_dock_commands.h"
#include "commands/map_eraser_commands.h"

#include "host_command_fixture.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/test_executable.h"
#include "workmodes/default_workmode.h"

#include <QCoreApplication>
#include <QTranslator>

#include <boost/exception_ptr.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<std::string>;

struct EditingCommandsTest : HostCommandFixture {
    // Tells which of the three workmodes the workspace holds. The ids come out in the fixed order
    // of the list below, not in the order the workmodes were pushed, so a result proves presence
    // and nothing about which one is on top.
    std::vector<std::string> stack()
    {
        std::vector<std::string> ids;
        for (const auto& id : {MapEraserWorkmode::workmodeId, EraseHomeDockWorkmode::workmodeId,
                               DefaultWorkmode::workmodeId})
            if (host.workspace->findWorkmode(id)) ids.push_back(id);
        return ids;
    }
};

TEST_F(EditingCommandsTest, one_eraser_at_a_time_with_the_value_of_the_checked_command)
{
    const auto black = make<MapEraserBlackCommand>();
    const auto white = make<MapEraserWhiteCommand>();
    run(*black);
    run(*white);
    // Running white while black is active has to replace the eraser rather than add a second one:
    // black loses its check and the workspace holds a single eraser workmode.
    EXPECT_FALSE(black->isChecked());
    EXPECT_TRUE(white->isChecked());
    EXPECT_EQ(stack(), (std::vector<std::string>{MapEraserWorkmode::workmodeId, DefaultWorkmode::workmodeId}));
    const auto eraser = boost::dynamic_pointer_cast<MapEraserWorkmode>(host.workspace->currentWorkmode());
    ASSERT_TRUE(eraser);
    // The remaining eraser must carry the value of the command run last, which for white is 127.
    EXPECT_EQ(eraser->value(), 127);
    // Running the checked command again switches it off: the eraser workmode is gone and the
    // default one remains.
    run(*white);
    EXPECT_FALSE(white->isChecked());
    EXPECT_EQ(stack(), (std::vector<std::string>{DefaultWorkmode::workmodeId}));
    // A context without a workspace gives the command nothing to work on, and execute reports that
    // with 1 instead of 0.
    EXPECT_EQ(boost::make_shared<MapEraserGreyCommand>(bare())->execute(nullptr), 1);
}

TEST_F(EditingCommandsTest, the_erase_home_dock_toggle_twice_leaves_the_default_workmode_and_no_check)
{
    const auto remove = make<RemoveHomeDockCommand>();
    run(*remove);
    EXPECT_TRUE(remove->isChecked());
    EXPECT_EQ(host.workspace->currentWorkmode()->id(), EraseHomeDockWorkmode::workmodeId);
    run(*remove);
    EXPECT_FALSE(remove->isChecked());
    EXPECT_EQ(stack(), (std::vector<std::string>{DefaultWorkmode::workmodeId}));
    // Switched on a third time so that the reset below has something to end. The check must follow
    // the workmode itself, not just the command's own runs.
    run(*remove);
    host.workspace->resetWorkmodes();
    EXPECT_FALSE(remove->isChecked()) << "any other way out unchecks it too";
}

struct RegisterHomeDockTest : EditingCommandsTest {
    // Cuts the wait for the robot's answer to 50 ms, so that the case where the answer is held
    // back ends quickly in the timeout warning.
    RegisterHomeDockTest() { command->setAnswerWait(std::chrono::milliseconds(50)); }
    // Turns each recorded box into one line, "title: text", with " [details]" added only when
    // there are details, so a whole run can be compared as a list. On the way it checks what all
    // these boxes share: the warning icon, a single Ok button and no parent.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const MessageBoxPrompt& box : runner->boxes()) {
            EXPECT_EQ(box.icon, QMessageBox::Warning);
            EXPECT_EQ(box.buttons, QMessageBox::Ok);
            EXPECT_EQ(box.parent, nullptr);
            out.push_back(box.title.toStdString() + ": " + box.text.toStdString() +
                          (box.detailedText.isEmpty() ? "" : " [" + box.detailedText.toStdString() + "]"));
        }
        return out;
    }
    Lines registered() { return sent({"registerHomeDock"}); }

    // Records the message boxes for as long as the test's fixture lives, so boxes() returns those
    // of every run so far.
    ScriptedPromptRunner::Scope runner;
    boost::shared_ptr<RegisterHomeDockCommand> command = make<RegisterHomeDockCommand>();
};

TEST_F(RegisterHomeDockTest, the_trimmed_name_is_sent_and_a_cancelled_dialog_sends_nothing)
{
    EXPECT_EQ(run(*command), 0);
    EXPECT_EQ(host.shell.homeDockDialogs(), 1);
    EXPECT_TRUE(registered().empty());
    // Spaces and the line break around the name are trimmed, so "  Dock A \n" is sent as "Dock A".
    // A name of blanks only is still an accepted dialog and is sent as an empty name, unlike the
    // cancelled dialog above, which sends nothing.
    host.shell.answerHomeDockName(QString("  Dock A \n"));
    run(*command);
    host.shell.answerHomeDockName(QString("   "));
    run(*command);
    EXPECT_EQ(registered(), (Lines{"registerHomeDock display_name=Dock A", "registerHomeDock display_name="}));
    EXPECT_TRUE(boxes().empty());
    // Without a selected robot the command returns 1 before it asks for a name. The dialog count
    // therefore stays at the three earlier runs: one cancelled, one named, one blank.
    host.robots->setSelectedRobot(nullptr);
    EXPECT_EQ(run(*command), 1);
    EXPECT_EQ(host.shell.homeDockDialogs(), 3) << "no robot, no dialog";
}

TEST_F(RegisterHomeDockTest, each_failure_has_its_warning_box)
{
    host.shell.answerHomeDockName(QString("Dock"));
    // The expected boxes below follow the order of these answers. Held is the robot that never
    // replies, so its box comes from the expired wait. The command returns 0 each time, because a
    // failure is told to the operator by the box and not by the return value.
    for (const Answer answer : {Answer::Unsupported, Answer::Broken, Answer::Failed, Answer::Held}) {
        controller().answer("registerHomeDock", answer);
        EXPECT_EQ(run(*command), 0);
    }
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Unsupported Command: Required minimum firmware version is 4.3.2\nRobot: Robot SN-1 (SN-1)",
                           "Operation Fail: Home dock already exists in the current position\nRobot: Robot SN-1 (SN-1)",
                           "Unknown Error: Could not connect to the robot.\nRobot: Robot SN-1 (SN-1) [connection fail]",
                           "Warning: The robot did not answer in time. The change may still take effect.\nRobot: "
                           "Robot SN-1 (SN-1)"}));
}

// What an operator who chose 中文 reads of each way a registration fails: the
// sentence as it was, then the robot on a line of its own.
TEST_F(RegisterHomeDockTest, under_chinese_each_failure_names_the_robot)
{
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    host.shell.answerHomeDockName(QString("Dock"));
    for (const Answer answer : {Answer::Unsupported, Answer::Broken, Answer::Failed, Answer::Held}) {
        controller().answer("registerHomeDock", answer);
        EXPECT_EQ(run(*command), 0);
    }
    EXPECT_EQ(boxes(), (std::vector<std::string>{"不支持的命令: 要求最低固件版本为 4.3.2\n机器人：Robot SN-1 (SN-1)",
                                                 "操作失败: 当前位置已存在充电桩\n机器人：Robot SN-1 (SN-1)",
                                                 "未知错误: 无法连接到机器人。\n机器人：Robot SN-1 (SN-1) [connection fail]",
                                                 "警告: 机器人未及时响应，更改可能仍会生效。\n机器人：Robot SN-1 (SN-1)"}));
    // The first box belongs to Answer::Unsupported, the first answer in the loop, which is what
    // the picture's name refers to.
    EXPECT_FALSE(saveBoxPicture(runner->boxes().front(), "home_dock_unsupported_zh").empty());
}

// Makes one exception of each listed class, in the listed order. All carry the same message, so
// any difference between the texts shown must come from the class.
template <class... Failure>
std::vector<boost::exception_ptr> failuresOf()
{
    return {boost::copy_exception(Failure("robot says no"))...};
}

// True when at least one character lies in the range U+4E00 to U+9FFF, the common Chinese
// ideographs. One is enough because translated texts still contain Latin parts such as the robot's
// name.
bool readsChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
}

// One box shows every failure the robot SDK reports, each in a sentence of its
// own, the robot's words behind details; the guard reads each in both languages.
TEST_F(RegisterHomeDockTest, every_robot_failure_has_a_sentence_of_its_own_in_english_and_in_chinese)
{
    using namespace robot_platforms;
    const auto failures =
        failuresOf<ConnectionTimeOutException, AlreadyConnectedException, ConnectionLostException,
                   UnauthorizedRequestException, RequestTimeOutException, PathFindFailException,
                   UnsupportedCommandException, ConnectionFailException, ParseInvalidException,
                   InvalidArgumentsException, OutOfResourceException, OperationFailException, HttpBadRequestException,
                   HttpUnauthorizedException, HttpForbiddenException, HttpNotFoundException,
                   HttpInternalServerErrorException, HttpGatewayTimeoutException>();
    host.shell.answerHomeDockName(QString("Dock"));
    QTranslator chinese;
    const std::string catalog = pilotdeck::test::besideTestExecutable("media/info/lang/pilot_deck_zh.qm");
    ASSERT_TRUE(chinese.load(QString::fromStdString(catalog)));
    for (const bool underChinese : {false, true}) {
        SCOPED_TRACE(underChinese ? "Chinese" : "English");
        if (underChinese) QCoreApplication::installTranslator(&chinese);
        // The runner keeps the boxes of both passes, so each pass looks only at what came after
        // this mark. With 18 failures the English boxes are 0 to 17 and the Chinese ones 18 to 35.
        const size_t before = runner->boxes().size();
        for (const auto& failure : failures) {
            controller().failNext("registerHomeDock", failure);
            EXPECT_EQ(run(*command), 0);
        }
        // The recorded boxes already hold their finished text, so the translator can go before
        // they are read. It is also off again before the assertion below, which may leave the test
        // early.
        if (underChinese) QCoreApplication::removeTranslator(&chinese);
        ASSERT_EQ(runner->boxes().size() - before, failures.size());
        std::set<QString> sentences;
        for (size_t index = before; index < runner->boxes().size(); ++index) {
            const MessageBoxPrompt& box = runner->boxes()[index];
            sentences.insert(box.text);
            EXPECT_EQ(readsChinese(box.title) && readsChinese(box.text), underChinese) << box.text.toStdString();
            EXPECT_NE(box.text, "The operation failed.");
        }
        // A set drops equal texts, so two classes sharing a sentence would make it smaller than
        // the list of failures.
        EXPECT_EQ(sentences.size(), failures.size());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
