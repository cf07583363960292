/*
 * Keeps two line objects per attached robot, one for the reported walls and one for the selected
 * walls, told apart by roles_. Each frame, walls are forwarded when the robot data reports a
 * change, while the selection is compared with what sent_ records for that view. Both maps have to
 * follow the held objects, so attaching, removing and clearing update them together.
 */
#include "layers/virtual_wall_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_line_layer_object.h"
#include "layers/i_line_selection.h"
#include "layers/layer_manager_service.h"

namespace vemo::kairon::pilot_deck {
namespace {

constexpr float lineWidth = 0.05f;
constexpr float lineHeight = 0.04f;
constexpr int32_t wallSelectionKind = 1;
constexpr uint32_t noSelectionColour = 0xFF000000;

// Ids count as well as end points, and order matters: the same walls in another order are a
// change.
bool sameLines(const std::vector<core::Line>& a, const std::vector<core::Line>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const core::Line& x, const core::Line& y) {
        return x.startX == y.startX && x.startY == y.startY && x.endX == y.endX && x.endY == y.endY && x.id == y.id;
    });
}

} // namespace

VirtualWallLayer::VirtualWallLayer(boost::shared_ptr<context::IContext> context)
    : HostLayer(layerId, "Virtual Wall", std::move(context))
{
}

void VirtualWallLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    const auto manager = layerManager();
    if (!manager) return;
    const LayerObjectPtr walls = manager->createStyleLineObject(frontEnd, wallColour, lineWidth, lineHeight);
    const LayerObjectPtr selection = manager->createStyleLineObject(frontEnd, selectionColour, lineWidth, lineHeight);
    holdObject(walls);
    holdObject(selection);
    roles_[walls] = wallRole;
    roles_[selection] = selectionRole;
    // Forgetting the view's record makes the next update send the selection to the new object,
    // even if its revision is unchanged.
    sent_.erase(frontEnd);
}

int VirtualWallLayer::roleOf(const LayerObjectPtr& object) const
{
    const auto role = roles_.find(object);
    return role == roles_.end() ? wallRole : role->second;
}

boost::optional<VirtualWallLayer::Selection> VirtualWallLayer::changedSelection(FrontEnd* frontEnd)
{
    const auto workspace = findService<ILineSelection>();
    if (!workspace) return boost::none;
    const auto sent = sent_.find(frontEnd);
    const uint64_t revision = workspace->selectionRevision();
    // The revision is a cheap first test that avoids fetching and comparing the lines.
    if (sent != sent_.end() && sent->second.revision == revision) return boost::none;
    Selection selection;
    selection.revision = revision;
    selection.lines = workspace->selectionOfKind(wallSelectionKind);
    selection.colour = selection.lines.empty()
                           ? noSelectionColour
                           : workspace->selectionColour(wallSelectionKind, selection.lines.front().id);
    const bool same = sent != sent_.end() && sent->second.colour == selection.colour &&
                      sameLines(sent->second.lines, selection.lines);
    // Recorded even when nothing visible changed: if revision 7 was sent and 8 has equal lines and
    // colour, storing 8 lets the next frame stop at the revision test.
    sent_[frontEnd] = selection;
    if (same) return boost::none;
    return selection;
}

void VirtualWallLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    const bool wallsChanged = data && data->isVirtualWallsChanged();
    boost::optional<Selection> selection;
    bool selectionRead = false;
    for (const LayerObjectPtr& object : heldObjects()) {
        if (object->frontEnd() != frontEnd) continue;
        const auto lines = boost::dynamic_pointer_cast<ILineLayerObject>(object);
        if (!lines) continue;
        if (roleOf(object) == wallRole) {
            if (wallsChanged) lines->setLines(data->getVirtualWalls());
            continue;
        }
        // changedSelection records its result as sent, so a second call in this frame would return
        // none. One read therefore serves all selection objects of the view.
        if (!selectionRead) {
            selectionRead = true;
            selection = changedSelection(frontEnd);
        }
        if (!selection) continue;
        lines->setColor(selection->colour);
        lines->setLines(selection->lines);
    }
}

void VirtualWallLayer::removeRobotObjects(FrontEnd* frontEnd)
{
    // Runs before the base call, because the held list is needed to find which roles belong to
    // this view.
    for (const LayerObjectPtr& object : heldObjects()) {
        if (object->frontEnd() == frontEnd) roles_.erase(object);
    }
    sent_.erase(frontEnd);
    HostLayer::removeRobotObjects(frontEnd);
}

void VirtualWallLayer::clearObjects()
{
    roles_.clear();
    sent_.clear();
    HostLayer::clearObjects();
}

} // namespace vemo::kairon::pilot_deck
