// A layer of two line objects per view: the robot's lines of one kind (tracks
// or walls) and, over them, the workspace's selection of that kind. The
// robot's lines are handed on when the robot data brings new ones (and once
// after attaching); the selection only when it differs from what the view was
// last given, so an unchanged selection rebuilds nothing. The virtual-track
// layer and both simple layers are this class with their own style. GUI thread.
#pragma once

#include "core/line.h"
#include "host_api/layers/i_line_layer_object.h"
#include "host_api/layers/layer_base.h"
#include "host_api/plugin_host/i_plugin.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILayerManager;
class IWorkspace;

struct RobotLinesStyle {
    enum class Objects { styleLines, plainLines };

    const char* id;
    // The translation source, in the "RobotLinesLayer" context.
    const char* name;
    uint32_t robotArgb;
    uint32_t selectedArgb;
    float width;
    float height;
    int32_t selectionKind;
    Objects objects;
    bool (IRobotData::*changed)() const;
    const std::vector<core::Line>& (IRobotData::*lines)() const;
};

class RobotLinesLayer : public LayerBase {
public:
    // The owner's host gives the context the layer manager and workspace are found in.
    RobotLinesLayer(const RobotLinesStyle& style, boost::shared_ptr<plugin::IPlugin> owner);
    ~RobotLinesLayer() override;

    std::string name() const override;
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;

    const RobotLinesStyle& style() const { return style_; }

private:
    struct View {
        boost::shared_ptr<ILineLayerObject> robotLines;
        boost::shared_ptr<ILineLayerObject> selectedLines;
        bool robotLinesGiven = false;
        bool selectionGiven = false;
        std::vector<core::Line> selection;
    };

    template <class Service>
    boost::shared_ptr<Service> find() const;
    boost::shared_ptr<ILineLayerObject> create(ILayerManager& manager, FrontEnd* frontEnd, uint32_t argb) const;

    const RobotLinesStyle& style_;
    const boost::shared_ptr<plugin::IPlugin> owner_;
    std::map<FrontEnd*, View> views_;
};

// Same geometry and ids, in the same order.
bool sameLines(const std::vector<core::Line>& a, const std::vector<core::Line>& b);

} // namespace vemo::kairon::pilot_deck
