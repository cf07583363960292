// The 3D view layer of every area kind: translucent rectangles with a raised
// edge for the kind's areas, their derived sills or margins, the workspace's
// selected areas of the usage and the line being drawn, each role one layer
// object per view, made from the kind's table. Restricted and elevator layers
// also paint their scheduling points (and the elevator's id) on the overlay.
// The role entries are kept per view, so every attached view follows its own
// robot. The areas are fetched only in frames where they changed; the
// selection and the line follow the workspace every frame. The overlay's
// points and labels are kept until the areas next change. GUI thread.
//   class ForbiddenAreaMapLayer : public AreaMapLayer<ForbiddenAreaPlugin> { ... };
#pragma once

#include "features/artifact_provider/artifact_usage.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/layers/i_layer2d_font.h"
#include "host_api/layers/i_layer2d_image.h"
#include "host_api/layers/i_line_layer_object.h"
#include "host_api/layers/i_rectangle_area_map_layer_object.h"
#include "host_api/layers/layer2d_records.h"
#include "host_api/layers/layer_base.h"
#include "host_api/workspace/map_point.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILayerManager;
class IWorkspace;

// What one role object shows.
enum class AreaRoleContents {
    areas,
    frontSills,
    rearSills,
    margins,
    selected,
    selectedFrontSills,
    selectedRearSills,
    selectedMargins,
    drawnLine,
};

// One row of a kind's role table; a drawn-line row uses no colours.
struct AreaLayerRole {
    int role;
    AreaRoleContents contents;
    uint32_t fill;
    float edgeHalfHeight;
    float edgeHalfWidth;
    uint32_t edgeColour;
};

enum class AreaOverlay { none, restrictedPoints, elevatorPoints };

struct AreaLayerValues {
    const char* id;
    // Looked up in the "QObject" context when translated.
    const char* name;
    bool translatedName;
    features::artifact_provider::ArtifactUsage usage;
    AreaOverlay overlay;
    // Without a workspace the restricted layer keeps its highlight, the others clear it.
    bool keepsSelectionWithoutWorkspace;
    // In holding order, which is the order of the view's objects.
    std::vector<AreaLayerRole> roles;
};

constexpr uint32_t drawnLineColour = 0xff3cb371;
constexpr float areaObjectHeight = 0.05f;

class AreaMapLayerBase : public LayerBase {
public:
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;

protected:
    explicit AreaMapLayerBase(const AreaLayerValues& values);

    void attachWith(ILayerManager* manager, const std::string& pluginDirectory, FrontEnd* frontEnd);
    void updateWith(IRobotData* data, IWorkspace* workspace, FrontEnd* frontEnd);
    void paintWith(IRobotData* data, IWorkspace* workspace, ILayer2dPainter* painter);

private:
    using RectangleArea = features::artifact_provider::RectangleArea;
    using Areas = std::vector<RectangleArea>;

    struct RoleObject {
        FrontEnd* frontEnd;
        const AreaLayerRole* role;
        boost::shared_ptr<IRectangleAreaMapLayerObject> areas;
        boost::shared_ptr<ILineLayerObject> line;
        // Not yet filled with the areas: a view attached later would otherwise
        // stay empty until the areas next change.
        bool fresh = true;
    };

    // One icon with its name, or an elevator's id over its centre.
    struct OverlayItem {
        bool elevatorId;
        MapPoint at;
        std::wstring label;
    };

    void buildOverlay(IRobotData& data);
    void paintPoint(IWorkspace& workspace, ILayer2dPainter& painter, const OverlayItem& item);
    void paintElevatorId(IWorkspace& workspace, ILayer2dPainter& painter, const OverlayItem& item);

    const AreaLayerValues& values_;
    std::vector<RoleObject> roles_;
    boost::shared_ptr<ILayer2dImage> icon_;
    Layer2dSize iconSize_;
    boost::shared_ptr<ILayer2dFont> font_;
    Layer2dSize labelBox_{32, 32};
    std::vector<OverlayItem> overlay_;
    // What overlay_ was built from; null: to be built at the next paint.
    IRobotData* overlayData_ = nullptr;
};

// Reaches the host through the owning plug-in at every call.
template <class Plugin>
class AreaMapLayer : public AreaMapLayerBase {
public:
    void attachRobot(IRobotData*, FrontEnd* frontEnd) override
    {
        attachWith(owner_->getLayerManager().get(), owner_->getPluginDirectory().string(), frontEnd);
    }
    void update(IRobotData* data, FrontEnd* frontEnd) override
    {
        updateWith(data, owner_->getWorkspace().get(), frontEnd);
    }
    void paintOverlay(IRobotData* data, ILayer2dPainter* painter) override
    {
        paintWith(data, owner_->getWorkspace().get(), painter);
    }

protected:
    AreaMapLayer(boost::shared_ptr<Plugin> owner, const AreaLayerValues& values)
        : AreaMapLayerBase(values), owner_(std::move(owner))
    {
    }

private:
    const boost::shared_ptr<Plugin> owner_;
};

} // namespace vemo::kairon::pilot_deck
