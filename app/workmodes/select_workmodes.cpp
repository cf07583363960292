/*
 * Turns a left release into selected lines or areas. The header's base class records the press
 * pixel and draws the band; each release handler here reads that pixel back, builds a
 * DrawnSelection from press and release, and runs through the registered kinds. In the top view
 * the tests compare map coordinates in metres, while in other views DrawnSelection decides. Both
 * deactivate methods empty the selection and bring back the arrow cursor, and do nothing once the
 * workspace is gone.
 */
#include "workmodes/select_workmodes.h"

#include "host_api/workmodes/uncheck_owner_command.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/workspace/i_workspace_view.h"
#include "workmodes/drawn_selection.h"
#include "workmodes/selection_kind.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

const std::vector<core::Line>* linesOfKind(const IRobotData& data, int32_t kind)
{
    if (kind == SelectionKind::Walls) return &data.getVirtualWalls();
    if (kind == SelectionKind::Tracks) return &data.getVirtualTracks();
    return nullptr;
}

// The two corners may come in either order, so a band works in whichever direction it was dragged,
// and its edges count as inside. A drag from (3, 4) to (1, 2) holds the point (2, 3).
bool inMapBox(float x, float y, const MapPoint& a, float bx, float by)
{
    return x >= std::min(a.x, bx) && x <= std::max(a.x, bx) && y >= std::min(a.y, by) && y <= std::max(a.y, by);
}

// Strictly between the ends and within r metres of the infinite line through them.
bool clickHitsOnMap(const core::Line& line, float px, float py, double r)
{
    const double abx = line.endX - line.startX, aby = line.endY - line.startY;
    const double apx = px - line.startX, apy = py - line.startY;
    const double length2 = abx * abx + aby * aby;
    const double t = apx * abx + apy * aby;
    // t is the projection of the click on the line, scaled by its length, so 0 and length2 stand
    // for the two ends. A line of zero length gives t = 0 and leaves here, which keeps the
    // division below from dividing by zero.
    if (!(t > 0 && t < length2)) return false;
    const double cross = apx * aby - apy * abx;
    // Compares squared distances, so no root is needed. For a line from (0, 0) to (4, 0), a click
    // at (1, 0.02) and r = 0.025, cross is -0.08 and 0.0064 / 16 = 0.0004 is within 0.000625, a
    // hit; at (1, 0.03) it is 0.0009, a miss.
    return cross * cross / length2 <= r * r;
}

// The workspace as the context has it now, which may be a later one than the workmode's.
void restoreArrow(IWorkmodeWorkspace& workspace)
{
    const auto found = boost::dynamic_pointer_cast<IWorkspace>(
        workspace.context()->findServiceByType(typeid(IWorkspace)));
    if (!found) return;
    found->clearOverlayRects();
    found->setCursorShape(WorkspaceCursor::Arrow);
}

// Geometry is left out of the comparison: an area that was moved but kept its id and usage still
// counts as the one already stored.
bool sameStoredArea(const features::artifact_provider::RectangleArea& a, const features::artifact_provider::RectangleArea& b)
{
    return a.id == b.id && a.usage == b.usage;
}

} // namespace

SelectWorkmode::SelectWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : BandSelectWorkmode(workspace, std::string())
{
}

// The result is a full width; onMouseRelease halves it to get the distance allowed on either side
// of the line. Without a workspace or a layer manager the narrower value applies.
float SelectWorkmode::tolerance(int32_t kind) const
{
    const char* simpleLayer = kind == SelectionKind::Walls    ? simpleWallLayerId
                              : kind == SelectionKind::Tracks ? simpleTrackLayerId
                                                              : nullptr;
    const auto workspace = this->workspace();
    if (simpleLayer == nullptr || !workspace) return 0.05f;
    const auto layers = boost::dynamic_pointer_cast<ILayerManager>(
        workspace->context()->findServiceByType(typeid(ILayerManager)));
    if (!layers) return 0.05f;
    return layers->layerById(simpleLayer) ? 0.05f : 0.1f;
}

void SelectWorkmode::deactivate()
{
    const auto workspace = this->workspace();
    if (!workspace) return;
    workspace->clearOverlayRects();
    workspace->clearSelection();
    restoreArrow(*workspace);
    std::vector<std::string> owners;
    // The commands follow from the registered kinds, so a workmode set up for walls alone leaves
    // the track command as it is. Kinds other than walls and tracks have no command here.
    for (const auto& [kind, colour] : kinds()) {
        const char* owner = kind == SelectionKind::Walls    ? selectWallCommandId
                            : kind == SelectionKind::Tracks ? selectTrackCommandId
                                                            : nullptr;
        if (owner != nullptr) owners.emplace_back(owner);
    }
    uncheckOwnerCommands(*workspace->context(), owners);
}

bool SelectWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    workspace->clearOverlayRects();
    IWorkspaceView* view = workspace->mapView();
    const IRobotData* data = view ? view->robotData() : nullptr;
    if (!data) return true;
    const QPoint release(event.x, event.y);
    // Only a release on the very pixel of the press is a click; one pixel of movement makes it a
    // band.
    const bool click = release == press();
    const DrawnSelection drawn(*view, press(), release);
    MapPoint start;
    const bool onMap = event.mapValid && workspace->screenToMap(press(), start);
    // start is filled only when the press lies on the map, and the top view cannot measure without
    // it. Other views go on, since their tests use DrawnSelection instead.
    if (drawn.topView() && !onMap) return true;
    for (const auto& [kind, colour] : kinds()) {
        const std::vector<core::Line>* found = linesOfKind(*data, kind);
        if (found == nullptr) continue;
        // A copy, so that the iterators below stay valid even if adding a selection leads to a
        // change in the robot's own list.
        const std::vector<core::Line> lines = *found;
        if (click) {
            const double r = tolerance(kind) / 2.0;
            // The search stops at the first hit but runs once per kind, so one click can reach a
            // wall and a track that cross there.
            const auto hit = std::find_if(lines.begin(), lines.end(), [&](const core::Line& line) {
                return drawn.topView() ? clickHitsOnMap(line, event.mapX, event.mapY, r) : drawn.clickHitsLine(line, r);
            });
            if (hit != lines.end()) workspace->addSelection(*hit, kind, colour, true);
            continue;
        }
        for (const core::Line& line : lines) {
            // Testing the two ends is enough on the map: a box is convex, so a straight line with
            // both ends inside lies inside as a whole.
            const bool inside =
                drawn.topView()
                    ? inMapBox(line.startX, line.startY, start, event.mapX, event.mapY) &&
                          inMapBox(line.endX, line.endY, start, event.mapX, event.mapY)
                    : drawn.bandHolds(line.startX, line.startY) && drawn.bandHolds(line.endX, line.endY);
            if (inside) workspace->addSelection(line, kind, colour, false);
        }
    }
    return true;
}

SelectRectangleAreaWorkmode::SelectRectangleAreaWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace,
                                                         std::string owner)
    : BandSelectWorkmode(workspace, std::move(owner))
{
}

void SelectRectangleAreaWorkmode::deactivate()
{
    const auto workspace = this->workspace();
    if (!workspace) return;
    workspace->clearOverlayRects();
    workspace->clearAreaItems();
    restoreArrow(*workspace);
    BandSelectWorkmode::deactivate();
}

bool SelectRectangleAreaWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    workspace->clearOverlayRects();
    IWorkspaceView* view = workspace->mapView();
    const IRobotData* data = view ? view->robotData() : nullptr;
    if (!data) return false;
    const QPoint release(event.x, event.y);
    const DrawnSelection drawn(*view, press(), release);
    MapPoint start;
    const bool onMap = event.mapValid && workspace->screenToMap(press(), start);
    if (drawn.topView() && !onMap) return false;
    // The top view has no click case of its own: a click there is tested as a band between two
    // nearly equal points. Only the other views test a click against the drawn area.
    const auto selects = [&](const core::OrientedRect& rect) {
        if (drawn.topView())
            return inMapBox(rect.startX, rect.startY, start, event.mapX, event.mapY) &&
                   inMapBox(rect.endX, rect.endY, start, event.mapX, event.mapY);
        if (release == press()) return drawn.clickInsideArea(rect);
        return drawn.bandHolds(rect.startX, rect.startY) && drawn.bandHolds(rect.endX, rect.endY);
    };
    for (const auto& entry : kinds()) {
        const int32_t kind = entry.first;
        std::vector<features::artifact_provider::RectangleArea> stored;
        workspace->areaItemsOfKind(kind, stored);
        for (const auto& area : data->getRectangleAreas(kind)) {
            if (!selects(area.rect)) continue;
            if (std::any_of(stored.begin(), stored.end(), [&](const auto& other) { return sameStoredArea(other, area); }))
                continue;
            workspace->addAreaItem(kind, area);
            // Keeps the local list in step with the workspace, so an area that the robot lists
            // twice is added once within this release too.
            stored.push_back(area);
        }
    }
    // Unconsumed: the default workmode below may still take it as its click.
    return false;
}

} // namespace vemo::kairon::pilot_deck
