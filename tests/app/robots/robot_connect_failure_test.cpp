// A typed connect that fails over a real socket says where it went and what
// went wrong: nothing listening on a free port, a peer that closes at once, one
// that never answers, and ones that answer in another protocol, also those that
// then fall silent. Real controllers with short deadlines.
#include "robots/nrvn_connect_dialog.h"

#include "app/robots/robot_manager_fixture.h"
#include "host_api/controller/controller.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/scripted_client_factory.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/fake_robot.h"
#include "support/foreign_peer.h"
#include "support/silent_listener.h"

#include <boost/asio/error.hpp>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class RobotConnectFailureTest : public RobotManagerFixture {
protected:
    // clients: empty, the robot's TCP client.
    explicit RobotConnectFailureTest(std::shared_ptr<pilotdeck::test::ScriptedClientFactory> clients = {})
    {
        RobotManagerOptions options = quickOptions();
        options.createController = [clients] {
            robot_platforms::kairon::ctrl::ControllerOptions controller;
            controller.clientFactory = clients;
            controller.connectDeadline = std::chrono::milliseconds(300);
            controller.deviceInfoWait = std::chrono::milliseconds(300);
            return robot_platforms::kairon::ctrl::Controller::create(controller);
        };
        makeManager(std::move(options));
        dialog = std::make_unique<NrvnConnectDialog>(nullptr, context);
        dialog->show();
    }

    // The box of a typed connect to 127.0.0.1 at the port.
    MessageBoxPrompt failedConnectTo(uint16_t port)
    {
        ScriptedPromptRunner::Scope prompts;
        dialog->findChild<QLineEdit*>("txtEditIp")->setText("127.0.0.1");
        dialog->findChild<QLineEdit*>("txtEditPort")->setText(QString::number(port));
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, 10000))
            return {};
        return prompts->boxes().front();
    }

    std::unique_ptr<NrvnConnectDialog> dialog;
};

TEST_F(RobotConnectFailureTest, each_way_a_connect_fails_is_said_with_the_address_and_port)
{
    pilotdeck::test::FakeRobot closing;
    closing.setHangUpOnAccept(true);
    pilotdeck::test::SilentListener silent;
    pilotdeck::test::ForeignPeer babbling(pilotdeck::test::ForeignPeer::Speech::randomBytes);
    pilotdeck::test::ForeignPeer http(pilotdeck::test::ForeignPeer::Speech::http);
    pilotdeck::test::ForeignPeer httpKeptOpen(pilotdeck::test::ForeignPeer::Speech::httpKeptOpen);
    pilotdeck::test::ForeignPeer greeting(pilotdeck::test::ForeignPeer::Speech::banner);
    const struct {
        const char* name;
        uint16_t port;
        const char* reason;
        // In the details only: the controller's own text.
        const char* raw;
    } cases[] = {
        {"nothing listening on a free port", pilotdeck::test::FakeRobot::unusedPort(),
         "Nothing is listening at this address and port.", "Connection refused"},
        // End of file or a reset, as the close meets the first request.
        {"a peer that closes at once", closing.port(), "The other side closed the connection.", "Exception: "},
        {"a peer that never answers", silent.port(), "No answer came in time.", "connection timeout"},
        // At once, not after the first requests' time-outs: the box waits no longer than they would.
        {"a peer that sends random bytes", babbling.port(),
         "Something answers at this address and port, but not as a robot.", "Protocol error"},
        {"an HTTP server", http.port(), "Something answers at this address and port, but not as a robot.",
         "Protocol error"},
        // These fall silent: the first request's own wait says it, long before the connection's deadline.
        {"an HTTP server that keeps the connection open", httpKeptOpen.port(),
         "Something answers at this address and port, but not as a robot.", "Protocol error"},
        {"a server's greeting line, then silence", greeting.port(),
         "Something answers at this address and port, but not as a robot.", "Protocol error"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        const MessageBoxPrompt box = failedConnectTo(failure.port);
        const QString where = "127.0.0.1:" + QString::number(failure.port);
        EXPECT_EQ(box.title.toStdString(), "Connection Failed");
        EXPECT_EQ(box.text.toStdString(), ("Could not connect to " + where + "\n" + failure.reason).toStdString());
        EXPECT_THAT(box.detailedText.toStdString(), StartsWith((where + ": ").toStdString()));
        EXPECT_THAT(box.detailedText.toStdString(), HasSubstr(failure.raw));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
    }
}

// A base, so that the factory is there before the manager's controllers.
struct FailingOpenings {
    const std::shared_ptr<pilotdeck::test::ScriptedClientFactory> clients =
        std::make_shared<pilotdeck::test::ScriptedClientFactory>(nullptr);
};

class UnreachableConnectTest : protected FailingOpenings, public RobotConnectFailureTest {
protected:
    UnreachableConnectTest() : RobotConnectFailureTest(clients) {}
};

TEST_F(UnreachableConnectTest, an_address_the_network_cannot_reach_is_said_in_chinese_with_the_address_and_port)
{
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    namespace errc = boost::system::errc;
    const struct {
        const char* name;
        boost::system::error_code error;
    } cases[] = {
        {"no route to the host", errc::make_error_code(errc::host_unreachable)},
        {"no route to the network", errc::make_error_code(errc::network_unreachable)},
        {"a host name that does not resolve", boost::asio::error::host_not_found},
    };
    const uint16_t port = pilotdeck::test::FakeRobot::unusedPort();
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        clients->failConnectsWith(failure.error);
        const MessageBoxPrompt box = failedConnectTo(port);
        const std::string where = "127.0.0.1:" + std::to_string(port);
        EXPECT_EQ(box.title.toStdString(), "连接失败");
        EXPECT_EQ(box.text.toStdString(), "无法连接到 " + where + "\n无法访问该地址。");
        EXPECT_THAT(box.detailedText.toStdString(), StartsWith(where + ": "));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        if (&failure == &cases[0]) EXPECT_FALSE(saveBoxPicture(box, "zh_robot_connect_unreachable").empty());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
