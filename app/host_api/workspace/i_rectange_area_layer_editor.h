// The layer editor of an area plug-in: it builds and edits the rectangle areas
// of its usage through its own dialogs. The name is spelled so on both sides of
// the plug-in boundary. Slot order binding. GUI thread.
#pragma once

#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/workspace/i_layer_editor.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

class IRectangeAreaLayerEditor : public ILayerEditor {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    ~IRectangeAreaLayerEditor() override;

    // True: out holds a new area built from the drawn centre line, to be added.
    virtual bool createAreaFromLine(const core::Line& line, RectangleArea* out) = 0;
    // True: the area was changed and is to be stored.
    virtual bool editArea(RectangleArea* area) = 0;
    // For highlighting; empty clears the highlight.
    virtual void setSelectedAreas(const std::vector<RectangleArea>& areas) = 0;
};

} // namespace vemo::kairon::pilot_deck
