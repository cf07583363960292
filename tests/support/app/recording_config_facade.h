// Stands in for the host's configuration facade: keeps every
// updateRobotConfig call (parent, mode, configuration) in order. GUI thread.
#pragma once

#include "context/base_service.h"
#include "host_api/services/i_config_internal_plugin_facade.h"

#include <vector>

namespace vemo::kairon::pilot_deck::test {

class RecordingConfigFacade : public context::BaseService<RecordingConfigFacade>,
                              public IConfigInternalPluginFacade {
public:
    struct Call {
        QWidget* parent;
        int mode;
        Json::Value config;
    };

    RecordingConfigFacade() { addProvide(typeid(IConfigInternalPluginFacade)); }

    const std::vector<Call>& calls() const { return calls_; }
    void updateRobotConfig(QWidget* parent, int mode, const Json::Value& config) override
    {
        calls_.push_back({parent, mode, config});
    }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    std::vector<Call> calls_;
};

} // namespace vemo::kairon::pilot_deck::test
