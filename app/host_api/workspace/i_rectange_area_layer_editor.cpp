#include "host_api/workspace/i_rectange_area_layer_editor.h"

namespace vemo::kairon::pilot_deck {

// Out of line so that the type information exists once, in this library, for
// the host's casts and every plug-in's editors alike.
IRectangeAreaLayerEditor::~IRectangeAreaLayerEditor() = default;

} // namespace vemo::kairon::pilot_deck
