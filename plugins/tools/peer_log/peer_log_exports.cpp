// The five exports of the peer log's library.
#include "framework/plugin_export_definitions.h"
#include "tools/peer_log/peer_log_plugin.h"

PILOTDECK_PLUGIN_EXPORTS(vemo::kairon::pilot_deck::log_view::PeerLogPlugin, "pilotdeck.plugin.peer_log",
                         "Kairon Peer Log")
