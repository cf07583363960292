// A map handler in its own application context with the recording main
// service and a robot manager whose selected robot has a recording controller
// and a real client data model. Waits are shortened to milliseconds.
#pragma once

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/robots/robot.h"
#include "robots/robot_manager.h"
#include "services/map_handler_service.h"
#include "support/app/recording_controller.h"
#include "support/app/fake_pilot_deck_main.h"

#include <QCoreApplication>
#include <QTest>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {

inline MapHandlerOptions shortWaits()
{
    using std::chrono::milliseconds;
    MapHandlerOptions options;
    options.startWait = milliseconds(0);
    options.doneWait = milliseconds(0);
    options.clearPeriod = milliseconds(1);
    options.clearPeriods = 2;
    options.resultPoll = milliseconds(5);
    options.resultPolls = 200;
    options.syncPeriod = milliseconds(1);
    options.syncPeriods = 20;
    return options;
}

class MapHandlerFixture : public ::testing::Test {
protected:
    explicit MapHandlerFixture(MapHandlerOptions options = shortWaits())
    {
        options.context = context;
        handler = MapHandlerService::create(options);
        RobotManagerOptions managerOptions;
        managerOptions.context = context;
        manager = RobotManager::create(managerOptions);
        context->addService(main);
        context->addService(manager);
        context->addService(handler);
        EXPECT_TRUE(context->startService(handler));
    }

    ~MapHandlerFixture() override
    {
        context->stopAllServices();
        manager->removeAllRobots();
        // The services hold the context: break the cycle.
        context->removeAllServices();
    }

    // The robot manager's selected robot, with the controller and the model.
    void selectRobot()
    {
        auto robot = boost::make_shared<Robot>("SN-1", "robot", NrvnRobotTcpConnectSession{});
        robot->setRobotControllerAndData(controller, &model);
        manager->addRobot(robot);
        manager->selectSingleRobot("SN-1");
    }

    // Until no transfer is claimed; false at the deadline.
    bool waitIdle(int milliseconds = 10000)
    {
        return QTest::qWaitFor([this] { return !handler->transferClaimed(); }, milliseconds);
    }

    std::vector<std::string> errorsShown() const { return main->journalOf("setProgressError"); }

    NrvnRobotClientDataModel model;
    std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>();
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<RobotManager> manager;
    boost::shared_ptr<MapHandlerService> handler;
};

} // namespace vemo::kairon::pilot_deck::test
