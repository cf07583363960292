/*
 * Drives the connect dialog through its own widgets, with scripted controllers answering in place
 * of robots. The fixture builds the manager, then the dialog, then looks up the dialog's children
 * by object name. A test queues an answer with script() before it starts a connect, then runs the
 * event loop until the dialog hides or can be edited again. The outcome is read from the dialog,
 * from the list of attempts and from the robot info service. The last test takes the manager away
 * and uses a second dialog.
 */
#include "robots/nrvn_connect_dialog.h"

#include "app/robots/robot_manager_fixture.h"
#include "support/app/box_picture.h"
#include "support/app/scripted_prompt_runner.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

class NrvnConnectDialogTest : public RobotManagerFixture {
protected:
    NrvnConnectDialogTest()
    {
        makeManager(quickOptions());
        dialog = std::make_unique<NrvnConnectDialog>(nullptr, context);
        dialog->show();
        address = dialog->findChild<QLineEdit*>("txtEditIp");
        port = dialog->findChild<QLineEdit*>("txtEditPort");
        connectButton = dialog->findChild<QPushButton*>("btnOK");
        cancelButton = dialog->findChild<QPushButton*>("btnCancel");
    }

    // Sends real key events, which add to the text already there, hence the clear: typing 1446
    // over the initial 1445 would otherwise give 14451446. An empty text leaves the field blank.
    void type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    // True only when the dialog is back at rest. During an attempt both buttons are disabled and
    // the text reads "Connecting", so this also serves as the wait condition after a failed
    // connect.
    bool editable() const
    {
        return connectButton->isEnabled() && cancelButton->isEnabled() && connectButton->text() == "Connect";
    }

    // Reads the stored sessions back from the service instead of trusting the dialog. The host is
    // left out, and an order change in listRobots would show up in ElementsAre.
    std::vector<std::string> remembered()
    {
        std::vector<NrvnRobotTcpConnectSession> sessions;
        robotInfo->listRobots(sessions);
        std::vector<std::string> addresses;
        for (const auto& session : sessions)
            addresses.push_back(session.ip + ":" + std::to_string(session.port));
        return addresses;
    }

    std::unique_ptr<NrvnConnectDialog> dialog;
    // Borrowed pointers: the dialog owns these children, so they are valid only while it lives.
    QLineEdit* address = nullptr;
    QLineEdit* port = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

TEST_F(NrvnConnectDialogTest, a_typed_address_connects_and_is_remembered)
{
    EXPECT_EQ(dialog->windowTitle(), "Connect to KAIRON");
    EXPECT_EQ(port->text(), "1445");
    EXPECT_TRUE(editable());

    // The final true holds the answer back until answerHeld() below, which keeps the "Connecting"
    // state in place long enough to be checked.
    controllers->script({0, "", "SN-1", true});
    type(address, "10.0.0.7");
    type(port, "1446");
    QTest::mouseClick(connectButton, Qt::LeftButton);
    EXPECT_EQ(connectButton->text(), "Connecting");
    EXPECT_FALSE(connectButton->isEnabled());
    EXPECT_FALSE(cancelButton->isEnabled());

    ASSERT_TRUE(waitForAttempts(1));
    EXPECT_THAT(controllers->attempts(), ElementsAre("10.0.0.7:1446"));
    controllers->controller(0)->answerHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 5000));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_THAT(remembered(), ElementsAre("10.0.0.7:1446"));
}

TEST_F(NrvnConnectDialogTest, a_failed_connect_shows_the_address_with_port_and_reason_and_lets_the_operator_try_again)
{
    const struct {
        const char* name;
        // What was typed, against what the controller receives and the operator reads. They can
        // differ: "x1445" is tried as port 0, and "::1" goes out as ::1:1446 but is shown as
        // [::1]:1446.
        const char* address;
        const char* port;
        const char* attempt;
        const char* box;
        const char* reason;
        const char* details;
        // The box's picture, with its details opened.
        const char* picture;
    } cases[] = {
        {"a port that is not a number", "10.0.0.9", "x1445", "10.0.0.9:0",
         "box Connection Failed: Could not connect to 10.0.0.9:0\nThe connection could not be set up.", "refused", "10.0.0.9:0: refused", nullptr},
        {"an empty address", "", "1445", ":1445", "box Connection Failed: Could not connect to :1445\nThe connection could not be set up.", "refused",
         ":1445: refused", nullptr},
        {"an IPv6 address", "::1", "1446", "::1:1446", "box Connection Failed: Could not connect to [::1]:1446\nThe connection could not be set up.", "refused",
         "[::1]:1446: refused", nullptr},
        {"a robot that refuses the connection", "127.0.0.1", "17803", "127.0.0.1:17803",
         "box Connection Failed: Could not connect to 127.0.0.1:17803\nThe connection could not be set up.",
         "Connect closed by the server : : ConnectionFailException: Connection refused",
         "127.0.0.1:17803: Connect closed by the server : : ConnectionFailException: Connection refused",
         "connect_failure_box"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        // Attempts add up over the cases because the fixture is shared. With one attempt per case,
        // the third case finds 2 here and reads its own attempt at index 2.
        const std::size_t before = controllers->attempts().size();
        // A fresh scope for each case, so the journal holds this case's box alone.
        ScriptedPromptRunner::Scope prompts;
        controllers->script({1, failure.reason});
        type(address, failure.address);
        type(port, failure.port);
        QTest::mouseClick(connectButton, Qt::LeftButton);
        // Both conditions are needed: the box may be recorded before the buttons are enabled
        // again, and the next case types and clicks at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->journal().empty() && editable(); }, 5000));
        EXPECT_THAT(prompts->journal(), ElementsAre(failure.box));
        EXPECT_EQ(prompts->boxes().at(0).detailedText, QString(failure.details));
        if (failure.picture != nullptr)
            EXPECT_FALSE(saveBoxPicture(prompts->boxes().at(0), failure.picture).empty());
        EXPECT_EQ(controllers->attempts().at(before), failure.attempt);
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_TRUE(remembered().empty());
}

TEST_F(NrvnConnectDialogTest, a_connect_made_elsewhere_closes_the_dialog_and_is_remembered)
{
    controllers->script({0, "", "SN-1"});
    manager->connectToRobotByDiscovery("robot-7.local", 1445, "10.0.0.7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 5000));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_THAT(remembered(), ElementsAre("10.0.0.7:1445"));
}

TEST_F(NrvnConnectDialogTest, without_a_robot_manager_connect_does_nothing)
{
    // Removal needs the pointer, so it comes before the reset. The second dialog is built
    // afterwards and therefore starts from a context without a manager.
    context->removeService(manager);
    manager.reset();
    NrvnConnectDialog alone(nullptr, context);
    alone.show();
    alone.findChild<QLineEdit*>("txtEditIp")->setText("10.0.0.7");
    QTest::mouseClick(alone.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    // Gives queued work 50 ms to run; without it the checks below could pass before a wrongly
    // started connect had shown itself.
    QTest::qWait(50);
    EXPECT_TRUE(alone.isVisible());
    EXPECT_EQ(alone.findChild<QPushButton*>("btnOK")->text(), "Connect");
    EXPECT_TRUE(controllers->attempts().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
