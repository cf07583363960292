/*
 * Defines the tool interface's virtual destructor out of line, nothing more.
 */
#include "views/i_map_editor_canvas_tools.h"

namespace vemo::kairon::pilot_deck {

IMapEditorCanvasTools::~IMapEditorCanvasTools() = default;

} // namespace vemo::kairon::pilot_deck
