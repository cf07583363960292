#include "tools/patrol/add_to_list_workmode.h"

#include "tools/patrol/patrol_controller.h"
#include "tools/patrol/robot_patrol_plugin.h"

#include "host_api/services/i_poi_plugin_visitor.h"

#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck {

AddToListWorkmode::AddToListWorkmode(boost::shared_ptr<RobotPatrolPlugin> owner) : owner_(std::move(owner)) {}

AddToListWorkmode::~AddToListWorkmode() = default;

bool AddToListWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    pressedAt_ = QPoint(event.x, event.y);
    return true;
}

bool AddToListWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const QPoint at(event.x, event.y);
    // Only a click without movement counts.
    if (event.button != WorkmodeMouseButton::Left || !pressedAt_ || *pressedAt_ != at) return false;
    const auto visitor = owner_->getPoiVisitor();
    std::string id;
    if (!visitor || !visitor->poiAt(&id, &at)) return false;
    const auto pois = owner_->getPoiMap();
    if (!pois || pois->count(id) == 0) return true;
    const auto& controller = owner_->getPatrolController();
    if (!controller) return false;
    controller->addToList(pois->at(id));
    return true;
}

bool AddToListWorkmode::onMouseMove(const WorkmodeMouseEvent& event)
{
    if (const auto visitor = owner_->getPoiVisitor()) {
        const QPoint at(event.x, event.y);
        visitor->highlightPoiAt(&at);
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck
