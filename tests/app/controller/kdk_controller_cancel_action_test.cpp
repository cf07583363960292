/*
 * Cancels the current action on a controller that was never connected and checks that the failure
 * ends in the log instead of an exception.
 */
#include "controller/controller.h"
#include "support/default_log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

TEST(KdkControllerCancelAction, an_unconnected_controller_logs_one_error_and_returns)
{
    pilotdeck::test::DefaultLogCapture log;
    const auto controller = Controller::create();
    EXPECT_NO_THROW(controller->cancelCurrentAction());
    const std::vector<std::string> lines = log.textsFrom("vemo.robot_platforms.kairon.ctrl.KdkControllerImpl");
    ASSERT_EQ(lines.size(), 1u);
    // A result of 0 from rfind with start 0 means the line begins with this text.
    EXPECT_EQ(lines.front().rfind("failed to cancel current action: ", 0), 0u) << lines.front();
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
