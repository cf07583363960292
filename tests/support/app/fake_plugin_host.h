// Stands in for the plug-in host in plug-in tests: hands out the context it
// was given (or none) and knows no other plug-ins. Test thread only.
#pragma once

#include "context/i_context.h"
#include "host_api/plugin_host/i_plugin_host.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakePluginHost : public vemo::plugin::IPluginHost {
public:
    explicit FakePluginHost(boost::shared_ptr<context::IContext> context) : context_(std::move(context)) {}

    std::string getId() override { return "fake.plugin.host"; }
    std::string getName() override { return "Fake Plugin Host"; }
    std::vector<boost::shared_ptr<vemo::plugin::IPlugin>> getPlugins() override { return {}; }
    std::vector<boost::shared_ptr<vemo::plugin::IPlugin>> getRunningPlugins() override { return {}; }
    boost::shared_ptr<vemo::plugin::IPlugin> initializePlugin(const std::string&) override { return nullptr; }
    void stopPlugin(const std::string&) override {}
    boost::shared_ptr<context::IContext> getContext() override { return context_; }

private:
    boost::shared_ptr<context::IContext> context_;
};

} // namespace vemo::kairon::pilot_deck::test
