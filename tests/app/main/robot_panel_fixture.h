// The process's application context with the fake robot manager in it, for
// the panels and dialogs that look their services up there, and the scripted
// prompt runner; both removed again afterwards. GUI thread.
#pragma once

#include "context/application_context.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/scripted_prompt_runner.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {

class RobotPanelFixture : public ::testing::Test {
protected:
    RobotPanelFixture() { context->addService(robots); }
    ~RobotPanelFixture() override
    {
        for (const auto& service : added) context->removeService(service);
        context->removeService(robots);
    }

    // Also removed at the end.
    void addService(const context::IContext::ServicePtr& service)
    {
        context->addService(service);
        added.push_back(service);
    }

    const boost::shared_ptr<context::ApplicationContext> context = context::getApplicationContext();
    const boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    std::vector<context::IContext::ServicePtr> added;
    ScriptedPromptRunner::Scope prompts;
};

} // namespace vemo::kairon::pilot_deck::test
