/*
 * Defines the map-editor view's destructor; all its other members are pure virtual.
 */
#include "host_api/workspace/i_map_editor_view.h"

namespace vemo::kairon::pilot_deck {

IMapEditorView::~IMapEditorView() = default;

} // namespace vemo::kairon::pilot_deck
