// The map-editor view as the host's editor and its canvas use it: beside the
// conversions the plug-ins see, the calls that reach the registered layer
// editors. A missing editor or one of the other kind makes a call do nothing
// (false). GUI thread.
#pragma once

#include "context/i_context.h"
#include "core/line.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/workspace/i_map_editor_view.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class QPainter;

namespace vemo::kairon::pilot_deck {

class IRobotData;

class IMapEditorLayerEditors : public IMapEditorView {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    ~IMapEditorLayerEditors() override;

    virtual void updateLayerEditors(IRobotData* data) = 0;
    virtual void paintLayerEditors(QPainter* painter) = 0;
    virtual bool createAreaFromLine(int usage, const core::Line& line, RectangleArea* out) = 0;
    // The editor under the area's own usage.
    virtual bool editArea(RectangleArea* area) = 0;
    virtual void setRectangleAreas(int usage, const std::vector<RectangleArea>& areas) = 0;
    virtual bool addPoi(int key, const core::Pose& pose, core::PoseEntry* out) = 0;
    virtual bool addQueuePoi(int key, const core::Pose& pose, core::PoseEntry* out) = 0;
    virtual bool editPoi(int key, core::PoseEntry* poi) = 0;
    // Only area editors are called.
    virtual void clearSelectedAreas() = 0;
    virtual std::vector<int> areaEditorKeys() const = 0;
};

// The one registered in the context; null when there is none.
boost::shared_ptr<IMapEditorLayerEditors> findMapEditorLayerEditors(context::IContext& context);

} // namespace vemo::kairon::pilot_deck
