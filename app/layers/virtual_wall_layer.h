// The robot's virtual walls, and over them the walls selected in the workspace
// in the colour of the first selected one. The selection is re-sent only when
// it or that colour changed since the view's last frame.
#pragma once

#include "core/line.h"
#include "layers/host_layer.h"

#include <boost/smart_ptr/owner_less.hpp>

#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

class VirtualWallLayer : public HostLayer {
public:
    static constexpr const char* layerId = "kairon.pilot_deck.layer.virtual_wall";
    static constexpr uint32_t wallColour = 0xFFF55656;
    static constexpr uint32_t selectionColour = 0xFFA60909;
    static constexpr int wallRole = 0;
    static constexpr int selectionRole = 1;

    explicit VirtualWallLayer(boost::shared_ptr<context::IContext> context = context::getApplicationContext());

    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;

    // Unknown objects count as walls.
    int roleOf(const LayerObjectPtr& object) const;

private:
    struct Selection {
        uint64_t revision = 0;
        std::vector<core::Line> lines;
        uint32_t colour = 0;
    };
    // The workspace's wall selection when it may differ from what the view was
    // sent; none while no workspace runs or when nothing changed.
    boost::optional<Selection> changedSelection(FrontEnd* frontEnd);

    std::map<LayerObjectPtr, int, boost::owner_less<LayerObjectPtr>> roles_;
    std::map<FrontEnd*, Selection> sent_;
};

} // namespace vemo::kairon::pilot_deck
