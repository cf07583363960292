// What the main window composes, in registration order: the 13 host layers,
// the 43 host commands and the services registered after them. A row whose
// class is not part of the program yet has no factory: it is pending and
// registers nothing. GUI thread.
#pragma once

#include "context/i_service.h"
#include "host_api/layers/i_layer.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class NrvnPilotDeckMainWindow;

constexpr const char* hostLayerIdPrefix = "kairon.pilot_deck.layer.";
constexpr const char* hostCommandIdPrefix = "com.norvane.kairon.pilot_deck.";

struct HostLayerRow {
    const char* idSuffix;
    const char* className;
    boost::shared_ptr<ILayer> (*make)();
};

struct HostServiceRow {
    // Commands: the id after hostCommandIdPrefix; other services: empty.
    const char* idSuffix;
    const char* className;
    // Whether the constructor is given the main window.
    bool takesWindow;
    boost::shared_ptr<context::IService> (*make)(NrvnPilotDeckMainWindow& window);
};

const std::vector<HostLayerRow>& hostLayers();
const std::vector<HostServiceRow>& hostCommands();
// The robot manager, the cloud services, the plug-in host, the map handler
// and the system-event diagnosis.
const std::vector<HostServiceRow>& hostServices();

} // namespace vemo::kairon::pilot_deck
