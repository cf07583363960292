/*
 * Checks how a Robot takes, refuses and lets go of a controller and the data pointer paired with
 * it. One test makes each refused call and then reads both getters to see the earlier state
 * intact. The other counts disconnects on a fake controller, once across an explicit detach and
 * once across the destructor alone.
 */
#include "host_api/robots/robot.h"

#include "support/app/fake_controller.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The data model is only handed on, never used: any distinct addresses do.
int models[2];
IRobotData* const model = reinterpret_cast<IRobotData*>(&models[0]);
IRobotData* const otherModel = reinterpret_cast<IRobotData*>(&models[1]);

std::shared_ptr<FakeController> newController()
{
    return std::make_shared<FakeController>(nullptr, nullptr);
}

TEST(Robot, a_controller_and_data_are_set_once_and_misuse_leaves_the_robot_as_it_was)
{
    const struct {
        const char* name;
        bool attachedBefore;
        bool withController;
        IRobotData* data;
        const char* error;
    } cases[] = {
        {"no controller", false, false, model, "Robot::setRobotControllerAndData(), null pointer."},
        {"no data", false, true, nullptr, "Robot::setRobotControllerAndData(), null pointer of robotData."},
        {"a second controller", true, true, otherModel,
         "Robot::setRobotControllerAndData(), controller already exists."},
    };
    for (const auto& misuse : cases) {
        SCOPED_TRACE(misuse.name);
        Robot robot("SN-1", "SN-1", {"robot.local", "10.0.0.7", 1445});
        const auto first = newController();
        // Only the third case starts with a pair attached, so the checks at the end expect first
        // and model there and null in the other two.
        if (misuse.attachedBefore)
            robot.setRobotControllerAndData(first, model);
        try {
            // A fresh controller is passed, so in the third case both arguments differ from the
            // attached pair and even a partial overwrite would show in the getters.
            robot.setRobotControllerAndData(misuse.withController ? newController() : nullptr, misuse.data);
            // Reached only if the call returns normally; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), misuse.error);
        }
        EXPECT_EQ(robot.getController(), misuse.attachedBefore ? first : nullptr);
        EXPECT_EQ(robot.getRobotData(), misuse.attachedBefore ? model : nullptr);
    }
}

TEST(Robot, detaching_stops_the_controller_once_and_forgets_the_data)
{
    // Held outside the inner scope so that the count can still be read after the robot is gone.
    const auto controller = newController();
    {
        const auto robot =
            boost::make_shared<Robot>("SN-1", "name", NrvnRobotTcpConnectSession{"robot.local", "10.0.0.7", 1445});
        robot->setRobotControllerAndData(controller, model);
        EXPECT_EQ(robot->getIp(), "10.0.0.7");
        robot->detachController();
        EXPECT_EQ(controller->disconnectCount(), 1);
        EXPECT_EQ(robot->getController(), nullptr);
        EXPECT_EQ(robot->getRobotData(), nullptr);
        // Detached: the destructor has nothing left to stop.
    }
    EXPECT_EQ(controller->disconnectCount(), 1);

    const auto dropped = newController();
    {
        Robot robot("SN-2", "SN-2", NrvnRobotTcpConnectSession{"10.0.0.8", "10.0.0.8", 1445});
        robot.setRobotControllerAndData(dropped, model);
    }
    // Nobody detached this one, so the single disconnect comes from the destructor.
    EXPECT_EQ(dropped->disconnectCount(), 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
