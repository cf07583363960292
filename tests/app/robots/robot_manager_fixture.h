// A robot manager with fake controllers and a fake main window, in its own
// application context beside real settings and robot-info services over a
// data.db in a temporary folder. Everything the manager tells the window, its
// relay's signals and its two events land in one journal, in order, as text.
// Test thread (the GUI thread).
#pragma once

#include "context/application_context.h"
#include "data/sqlite/sqlite_connection_pool.h"
#include "robots/robot_manager.h"
#include "services/config_manager_service.h"
#include "services/robot_info_manager_service.h"
#include "support/app/fake_controller_factory.h"
#include "support/app/fake_main_window.h"
#include "support/app/qt_printers.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"

#include <QTest>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RobotManagerFixture : public ::testing::Test {
protected:
    using Journal = std::vector<std::string>;

    RobotManagerFixture()
    {
        context->addService(pool);
        context->addService(config);
        context->addService(robotInfo);
        EXPECT_TRUE(context->startAllServices());
    }

    ~RobotManagerFixture() override
    {
        if (manager)
            context->removeService(manager);
    }

    RobotManagerOptions quickOptions()
    {
        RobotManagerOptions options;
        options.createController = controllers->factory();
        options.reconnectPause = std::chrono::milliseconds(10);
        options.stopWait = std::chrono::milliseconds(300);
        options.context = context;
        return options;
    }

    // The manager under test, registered in the context and journalled.
    void makeManager(RobotManagerOptions options)
    {
        manager = RobotManager::create(std::move(options));
        context->addService(manager);
        manager->setMainWindow(&mainWindow);
        NrvnRobotManagerSignalAgent* agent = manager->getSignalAgent();
        QObject::connect(agent, &NrvnRobotManagerSignalAgent::signalRobotConnectResult,
                         [this](QString id, bool byIp, QString errMsg, NrvnRobotTcpConnectSession session) {
                             journal.push_back("connectResult " + id.toStdString() + "|" + (byIp ? "typed" : "found") +
                                               "|" + errMsg.toStdString() + "|" + session.host + "/" + session.ip +
                                               ":" + std::to_string(session.port));
                         });
        QObject::connect(agent, &NrvnRobotManagerSignalAgent::signalRobotStateDisconnected,
                         [this](QString id) { journal.push_back("stateDisconnected " + id.toStdString()); });
        QObject::connect(agent, &NrvnRobotManagerSignalAgent::signalRobotConnected, [this](QString id, QString old) {
            journal.push_back("robotConnected " + id.toStdString() + " " + old.toStdString());
        });
        QObject::connect(agent, &NrvnRobotManagerSignalAgent::signalRobotDisconnected,
                         [this](QString id) { journal.push_back("robotDisconnected " + id.toStdString()); });
        manager->robotConnectedEvent().connect(
            [this](const boost::shared_ptr<IRobot>& robot) { journal.push_back("connectedEvent " + robot->getId()); });
        manager->robotDisconnectedEvent().connect([this](const boost::shared_ptr<IRobot>& robot) {
            journal.push_back("disconnectedEvent " + robot->getId());
        });
    }

    // Runs the event loop until the journal holds the entry, for up to the time-out.
    bool waitFor(const std::string& entry, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return QTest::qWaitFor([&] { return std::find(journal.begin(), journal.end(), entry) != journal.end(); },
                               static_cast<int>(timeout.count()));
    }

    bool waitForAttempts(std::size_t count)
    {
        return QTest::qWaitFor([&] { return controllers->attempts().size() >= count; }, 5000);
    }

    // What the manager logged, on the source named after its service id.
    std::vector<std::string> managerLog() { return log.textsFrom(manager->getServiceId()); }

    // A connected robot SN-1 with the journal cleared.
    void connectFirstRobot(const std::string& ip = "10.0.0.7")
    {
        controllers->script({0, "", "SN-1"});
        manager->connectToRobotByInputIP(1445, QString::fromStdString(ip));
        ASSERT_TRUE(waitFor("connectedEvent SN-1"));
        journal.clear();
    }

    bool setReconnectLimit(const QString& value)
    {
        return config->setValue("connect.max_reconnect_times", value);
    }

    pilotdeck::test::TempFolder folder;
    pilotdeck::test::DefaultLogCapture log;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<data::sqlite::SqliteConnectionPool> pool = boost::make_shared<data::sqlite::SqliteConnectionPool>(
        folder.file("data.db"), data::sqlite::SqliteCredentials{});
    boost::shared_ptr<ConfigManagerService> config = ConfigManagerService::create();
    boost::shared_ptr<RobotInfoManagerService> robotInfo = RobotInfoManagerService::create();
    std::shared_ptr<FakeControllerFactory> controllers = FakeControllerFactory::create();
    Journal journal;
    FakeMainWindow mainWindow{journal};
    boost::shared_ptr<RobotManager> manager;
};

} // namespace vemo::kairon::pilot_deck::test
