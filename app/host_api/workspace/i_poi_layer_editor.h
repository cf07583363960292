// The layer editor of the point-of-interest plug-in: it builds and edits points
// of interest through its own dialogs. Slot order binding. GUI thread.
#pragma once

#include "core/pose.h"
#include "core/pose_entry.h"
#include "host_api/workspace/i_layer_editor.h"

namespace vemo::kairon::pilot_deck {

class IPoiLayerEditor : public ILayerEditor {
public:
    ~IPoiLayerEditor() override;

    // True: out is a new point of interest at that pose.
    virtual bool createPoi(const core::Pose& pose, core::PoseEntry* out) = 0;
    // As createPoi, for a queue point.
    virtual bool createQueuePoi(const core::Pose& pose, core::PoseEntry* out) = 0;
    // True: the record was changed.
    virtual bool editPoi(core::PoseEntry* poi) = 0;
};

} // namespace vemo::kairon::pilot_deck
