// The host commands over a workspace with a connected, selected robot (a
// recording controller and fake data) and a recording command manager in the
// workspace's context; bare() is a context without any workspace. GUI thread.
// HostCommandHost is the same set-up for a test that needs several.
#pragma once

#include "host_api/commands/i_command.h"
#include "support/app/recording_command_manager.h"
#include "support/app/workspace_host.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

struct HostCommandHost {
    HostCommandHost()
    {
        host.robots->connectRobot();
        host.context->addService(commands);
        host.context->startService(commands);
    }

    // Made in the host's context and known to the command manager.
    template <class C, class... Args>
    boost::shared_ptr<C> make(Args&&... args)
    {
        auto command = boost::make_shared<C>(std::forward<Args>(args)..., host.context);
        commands->addCommand(command);
        return command;
    }

    static int run(ICommand& command) { return command.execute(nullptr); }

    RecordingController& controller() { return *host.robots->controller(); }
    // The controller requests sent, by request name.
    std::vector<std::string> sent(const std::vector<std::string>& names) { return controller().journalOf(names); }
    size_t managerCalls(const std::string& line) const
    {
        size_t count = 0;
        for (const std::string& call : commands->journal()) count += call == line;
        return count;
    }

    static boost::shared_ptr<context::ApplicationContext> bare()
    {
        return boost::make_shared<context::ApplicationContext>();
    }

    WorkspaceHost host;
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
};

struct HostCommandFixture : testing::Test, HostCommandHost {};

} // namespace vemo::kairon::pilot_deck::test
