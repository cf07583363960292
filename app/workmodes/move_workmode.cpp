#include "workmodes/move_workmode.h"

#include "host_api/workmodes/uncheck_owner_command.h"
#include "workmodes/select_workmodes.h"
#include "workmodes/selection_kind.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

void moveEnd(core::Line& line, bool start, const MapPoint& to)
{
    if (start) {
        line.startX = to.x;
        line.startY = to.y;
    } else {
        line.endX = to.x;
        line.endY = to.y;
    }
}

} // namespace

MoveWorkmode::MoveWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : OwnedWorkmode(workspace, std::string())
{
}

// Registering a kind again replaces its colour and callback but keeps its links and grab until the
// next press. A kind with an empty callback is still dragged, yet reports nothing.
void MoveWorkmode::setMovedCallback(int32_t kind, uint32_t argb, Callback callback)
{
    Kind& entry = kinds_[kind];
    entry.colour = argb;
    entry.callback = std::move(callback);
}

void MoveWorkmode::activate()
{
    if (const auto workspace = this->workspace()) workspace->setCursorShape(WorkspaceCursor::SizeAll);
}

// Replaces the base version, since several commands may own this workmode: one for each registered
// kind that has a command. The registrations themselves stay in kinds_.
void MoveWorkmode::deactivate()
{
    const auto workspace = this->workspace();
    if (!workspace) return;
    workspace->setCursorShape(workspace->findWorkmode(SelectWorkmode::workmodeId) ? WorkspaceCursor::Cross
                                                                                    : WorkspaceCursor::Arrow);
    std::vector<std::string> owners;
    for (const auto& [kind, entry] : kinds_) {
        const char* owner = kind == SelectionKind::Walls ? moveWallCommandId : kind == SelectionKind::Tracks ? moveTrackCommandId : nullptr;
        if (owner != nullptr) owners.emplace_back(owner);
    }
    uncheckOwnerCommands(*workspace->context(), owners);
}

bool MoveWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    press_ = QPoint(event.x, event.y);
    endpointMode_ = false;
    MapPoint at;
    const bool onMap = workspace->screenToMap(press_, at);
    for (auto& [kind, entry] : kinds_) {
        // Refreshed before the lines are read, so links and grab are worked out from the selection
        // the drag will edit.
        workspace->refreshSelection(kind);
        std::vector<core::Line> lines = workspace->selectionOfKind(kind);
        // Without the order by id, the order of the selection would decide which of several
        // coinciding end points is grabbed.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const core::Line& a, const core::Line& b) { return a.id < b.id; });
        entry.links = EndpointLinks(lines);
        entry.grabbed = -1;
        // Off the map the links are still built but nothing is grabbed.
        if (!onMap) continue;
        for (const core::Line& line : lines) {
            if (coincide(line.startX, line.startY, at.x, at.y)) {
                entry.grabbed = startCode(line);
                break;
            }
            if (coincide(line.endX, line.endY, at.x, at.y)) {
                entry.grabbed = endCode(line);
                break;
            }
        }
        // One grab in any kind sets the mode for all, so the lines of kinds without a grab stay
        // put during this drag.
        if (entry.grabbed >= 0) endpointMode_ = true;
    }
    return true;
}

int64_t MoveWorkmode::partnerOf(const Kind& kind)
{
    return kind.links.partnerOf(kind.grabbed);
}

void MoveWorkmode::dragEndpoint(IWorkmodeWorkspace& workspace, int32_t kind, const Kind& entry, const MapPoint& to)
{
    const int64_t partner = partnerOf(entry);
    for (core::Line line : workspace.selectionOfKind(kind)) {
        int64_t code = -1;
        if (line.id == entry.grabbed / 2) code = entry.grabbed;
        else if (partner >= 0 && line.id == partner / 2) code = partner;
        if (code < 0) continue;
        moveEnd(line, code % 2 == 0, to);
        workspace.removeSelection(kind, line.id);
        workspace.addSelection(line, kind, entry.colour, true);
    }
}

void MoveWorkmode::translate(IWorkmodeWorkspace& workspace, int32_t kind, const Kind& entry, float dx, float dy)
{
    for (core::Line line : workspace.selectionOfKind(kind)) {
        line.startX += dx;
        line.startY += dy;
        line.endX += dx;
        line.endY += dy;
        // Replaced under the same id, so the next step finds the line already shifted and adds to
        // that.
        workspace.removeSelection(kind, line.id);
        workspace.addSelection(line, kind, entry.colour, true);
    }
}

bool MoveWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    MapPoint now;
    if (!workspace->screenToMap(QPoint(event.x, event.y), now)) return true;
    if (endpointMode_) {
        for (const auto& [kind, entry] : kinds_) {
            if (entry.grabbed >= 0) dragEndpoint(*workspace, kind, entry, now);
        }
        return true;
    }
    // Only shifting needs the previous position; an end point drag sets the end directly. A move
    // from (1.0, 1.0) to (1.2, 0.9) shifts lines by 0.2 and -0.1. Steps that start or end off the
    // map are left out and not made up later.
    MapPoint before;
    if (!workspace->screenToMap(QPoint(event.previousX, event.previousY), before)) return true;
    for (const auto& [kind, entry] : kinds_) translate(*workspace, kind, entry, now.x - before.x, now.y - before.y);
    return true;
}

bool MoveWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    // Copies: a callback may reconfigure this workmode or take it off the stack.
    const std::map<int32_t, Kind> kinds = kinds_;
    const bool endpointMode = endpointMode_;
    for (const auto& [kind, entry] : kinds) {
        if (!entry.callback) continue;
        // Read afresh for each kind, so a change an earlier callback made to the selection shows
        // here, while callbacks and grabs come from the copies.
        std::vector<core::Line> moved = workspace->selectionOfKind(kind);
        if (endpointMode) {
            if (entry.grabbed < 0) continue;
            const int64_t grabbed = entry.grabbed / 2;
            const int64_t partner = partnerOf(entry);
            const int64_t partnerId = partner >= 0 ? partner / 2 : -1;
            moved.erase(std::remove_if(moved.begin(), moved.end(),
                                       [grabbed, partnerId](const core::Line& line) {
                                           return line.id != grabbed && line.id != partnerId;
                                       }),
                        moved.end());
        }
        if (!moved.empty()) entry.callback(moved);
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck
