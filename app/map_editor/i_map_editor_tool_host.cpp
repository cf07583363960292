#include "map_editor/i_map_editor_tool_host.h"

namespace vemo::kairon::pilot_deck {

IMapEditorToolHost::~IMapEditorToolHost() = default;

} // namespace vemo::kairon::pilot_deck
