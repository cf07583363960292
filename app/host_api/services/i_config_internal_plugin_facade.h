// The host-side service that takes a robot configuration for delivery to the
// robot. The configuration tool looks it up in the context by this type; when
// the context holds none, the tool runs in public mode. The tool calls it on
// the GUI thread, with its editor window as parent and mode 0, and reads no
// result.
#pragma once

#include <json/json.h>

class QWidget;

namespace vemo::kairon::pilot_deck {

class IConfigInternalPluginFacade {
public:
    virtual ~IConfigInternalPluginFacade();

    virtual void updateRobotConfig(QWidget* parent, int mode, const Json::Value& config) = 0;
};

} // namespace vemo::kairon::pilot_deck
