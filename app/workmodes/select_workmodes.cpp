#include "workmodes/select_workmodes.h"

#include "host_api/workmodes/uncheck_owner_command.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/workspace/i_workspace_view.h"
#include "workmodes/selection_kind.h"

#include <QPointF>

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

// Map points where the view draws them, through its full camera transform, so
// hits follow any rotation or tilt of the view.
bool drawnAt(IWorkspaceView& view, float x, float y, QPointF& pixel)
{
    const float point[2] = {x, y};
    return view.mapToScreen(pixel, point);
}

// Pixels per metre across the line of sight at the map point: the longer axis
// of the image of a small ground circle there. Zero when it is not drawn.
double pixelsPerMetre(IWorkspaceView& view, float x, float y)
{
    constexpr float step = 0.01f;
    QPointF at, alongX, alongY;
    if (!drawnAt(view, x, y, at) || !drawnAt(view, x + step, y, alongX) || !drawnAt(view, x, y + step, alongY))
        return 0;
    const QPointF a = (alongX - at) / step;
    const QPointF b = (alongY - at) / step;
    const double trace = QPointF::dotProduct(a, a) + QPointF::dotProduct(b, b);
    const double det = a.x() * b.y() - a.y() * b.x();
    return std::sqrt((trace + std::sqrt(std::max(0.0, trace * trace - 4 * det * det))) / 2);
}

// Strictly between the drawn ends and within r metres of the drawn line, as
// the click point shows: in the top-down view the distance on the map.
bool clickHits(IWorkspaceView& view, const core::Line& line, float px, float py, double r)
{
    QPointF a, b, p;
    if (!drawnAt(view, line.startX, line.startY, a) || !drawnAt(view, line.endX, line.endY, b) ||
        !drawnAt(view, px, py, p))
        return false;
    const QPointF ab = b - a;
    const QPointF ap = p - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = QPointF::dotProduct(ap, ab);
    if (!(t > 0 && t < length2)) return false;
    const double cross = ap.x() * ab.y() - ap.y() * ab.x();
    const double reach = r * pixelsPerMetre(view, px, py);
    return cross * cross / length2 <= reach * reach;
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

bool sameStoredArea(const features::artifact_provider::RectangleArea& a, const features::artifact_provider::RectangleArea& b)
{
    return a.id == b.id && a.usage == b.usage;
}

} // namespace

bool DrawnBand::contains(float x, float y) const
{
    if (alongMapAxes) return x >= mapMinX && x <= mapMaxX && y >= mapMinY && y <= mapMaxY;
    QPointF pixel;
    return drawnAt(*view, x, y, pixel) && pixel.x() >= minX && pixel.x() <= maxX && pixel.y() >= minY &&
           pixel.y() <= maxY;
}

bool drawnBand(IWorkmodeWorkspace& workspace, const QPoint& press, const WorkmodeMouseEvent& event, DrawnBand& band)
{
    MapPoint start;
    IWorkspaceView* view = workspace.mapView();
    if (!view || !event.mapValid || !workspace.screenToMap(press, start)) return false;
    band.view = view;
    band.minX = std::min(press.x(), event.x);
    band.maxX = std::max(press.x(), event.x);
    band.minY = std::min(press.y(), event.y);
    band.maxY = std::max(press.y(), event.y);
    band.mapMinX = std::min(start.x, event.mapX);
    band.mapMaxX = std::max(start.x, event.mapX);
    band.mapMinY = std::min(start.y, event.mapY);
    band.mapMaxY = std::max(start.y, event.mapY);
    // A view looking straight down with the map's axes along the screen's draws
    // the map box between the press and the release as the band: compared on
    // the map, its edges suffer no pixel rounding.
    QPointF low, acrossX, acrossY;
    if (!drawnAt(*view, band.mapMinX, band.mapMinY, low) || !drawnAt(*view, band.mapMaxX, band.mapMinY, acrossX) ||
        !drawnAt(*view, band.mapMinX, band.mapMaxY, acrossY))
        return true;
    const auto same = [](double a, double b) { return std::abs(a - b) <= 1.0; };
    band.alongMapAxes = (same(acrossX.y(), low.y()) && same(acrossY.x(), low.x())) ||
                        (same(acrossX.x(), low.x()) && same(acrossY.y(), low.y()));
    return true;
}

SelectWorkmode::SelectWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : BandSelectWorkmode(workspace, std::string())
{
}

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
    const IRobotData* data = workspace->mapView()->robotData();
    const bool click = QPoint(event.x, event.y) == press();
    DrawnBand band;
    if (!data || !drawnBand(*workspace, press(), event, band)) return true;
    for (const auto& [kind, colour] : kinds()) {
        const std::vector<core::Line>* found = linesOfKind(*data, kind);
        if (found == nullptr) continue;
        const std::vector<core::Line> lines = *found;
        if (click) {
            const double r = tolerance(kind) / 2.0;
            const auto hit = std::find_if(lines.begin(), lines.end(), [&](const core::Line& line) {
                return clickHits(*band.view, line, event.mapX, event.mapY, r);
            });
            if (hit != lines.end()) workspace->addSelection(*hit, kind, colour, true);
            continue;
        }
        for (const core::Line& line : lines) {
            if (band.contains(line.startX, line.startY) && band.contains(line.endX, line.endY))
                workspace->addSelection(line, kind, colour, false);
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
    const IRobotData* data = workspace->mapView()->robotData();
    DrawnBand band;
    if (!data || !drawnBand(*workspace, press(), event, band)) return false;
    for (const auto& entry : kinds()) {
        const int32_t kind = entry.first;
        std::vector<features::artifact_provider::RectangleArea> stored;
        workspace->areaItemsOfKind(kind, stored);
        for (const auto& area : data->getRectangleAreas(kind)) {
            const core::OrientedRect& rect = area.rect;
            if (!band.contains(rect.startX, rect.startY) || !band.contains(rect.endX, rect.endY)) continue;
            if (std::any_of(stored.begin(), stored.end(), [&](const auto& other) { return sameStoredArea(other, area); }))
                continue;
            workspace->addAreaItem(kind, area);
            stored.push_back(area);
        }
    }
    // Unconsumed: the default workmode below may still take it as its click.
    return false;
}

} // namespace vemo::kairon::pilot_deck
