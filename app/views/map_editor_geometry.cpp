/*
 * Plane geometry for the editor tools, worked in metres. Picking compares squared distances and so
 * needs no roots, while headings come from an arc cosine mirrored by the sign of dy. The obstacle
 * test takes its direction from lineDirection and then samples the grid in rows across the track,
 * stopping at the first blocked cell.
 */
#include "views/map_editor_geometry.h"

#include "algorithm/grid_cell_helper/obb_2d.h"
#include "host_api/controller/grid_map/i_map_manager.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {

namespace {

constexpr float reach = 0.0025f; // 0.05 m squared
constexpr float epsilon = 1.1920929e-7f;

} // namespace

bool pickLine(const QPointF& point, const core::Line& line)
{
    const float dx = line.endX - line.startX;
    const float dy = line.endY - line.startY;
    const float wx = static_cast<float>(point.x()) - line.startX;
    const float wy = static_cast<float>(point.y()) - line.startY;
    const float along = dx * wx + dy * wy;
    const float squared = dx * dx + dy * dy;
    const float cross = dx * wy - dy * wx;
    // Dividing along by squared would give the foot's position from 0 to 1, and cross² by squared
    // the squared distance; both divisions are avoided. For (0,0)–(2,0) and the point (1, 0.04):
    // along 2, squared 4, cross 0.08, and 0.0064 <= 0.01 picks the line. A line of no length has
    // along 0 and is not picked.
    return along > 0 && along < squared && cross * cross <= reach * squared;
}

LineEnd pickLineEnd(const QPointF& point, const core::Line& line)
{
    const float qx = static_cast<float>(point.x());
    const float qy = static_cast<float>(point.y());
    const float s = (qx - line.startX) * (qx - line.startX) + (qy - line.startY) * (qy - line.startY);
    const float e = (qx - line.endX) * (qx - line.endX) + (qy - line.endY) * (qy - line.endY);
    if (s > reach && e > reach) return LineEnd::None;
    if (e > reach) return LineEnd::Start;
    // Both ends can be within reach on a short line; the nearer one then wins, and equal distances
    // give Both.
    if (std::abs(e - s) <= epsilon) return LineEnd::Both;
    return e < s ? LineEnd::End : LineEnd::Start;
}

LineEnd pickAreaEnd(const QPointF& point, const features::artifact_provider::RectangleArea& area)
{
    const auto& rect = area.rect;
    const algorithm::GridCellHelper::OBB2D box(core::Vector2f(rect.startX, rect.startY),
                                               core::Vector2f(rect.endX, rect.endY), rect.halfWidth);
    const core::Vector2f local =
        box.getTransform().toLocal(core::Vector2f(static_cast<float>(point.x()), static_cast<float>(point.y())));
    // The checks below count local x from the box's middle, so the short sides stand at -half and
    // +half; on a very short area Start is tried first.
    const float half = std::hypot(rect.endX - rect.startX, rect.endY - rect.startY) / 2;
    const bool across = local.y() >= -rect.halfWidth && local.y() <= rect.halfWidth;
    if (!across) return LineEnd::None;
    if (std::abs(local.x() + half) < 0.05f) return LineEnd::Start;
    if (std::abs(local.x() - half) < 0.05f) return LineEnd::End;
    return LineEnd::None;
}

LineDirection lineDirection(const core::Line& line)
{
    const float dx = line.endX - line.startX;
    const float dy = line.endY - line.startY;
    LineDirection out;
    out.length = std::sqrt(dx * dx + dy * dy);
    if (out.length > epsilon) {
        // The arc cosine covers only 0 to π, so a downward line is mirrored: direction (0, -1)
        // gives π/2 and then 3π/2.
        out.heading = std::acos(dx / out.length);
        if (dy < 0) out.heading = 6.2831855f - out.heading;
    }
    return out;
}

bool headingTowards(double x, double y, const QPointF& target, double& yaw)
{
    const double dx = target.x() - x;
    const double dy = target.y() - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Too near for a direction, and the division below would fail at zero; yaw keeps its old
    // value.
    if (d < 1e-6) return false;
    double heading = std::acos(dx / d);
    if (dy < 0) heading = 6.283185307179586 - heading;
    yaw = static_cast<double>(static_cast<float>(heading));
    return true;
}

bool isTrackBlocked(const core::Line& line, float robotSize, const IMapManager& grid)
{
    const float r = robotSize * 0.5f;
    const core::Vector2f cell = grid.getResolution();
    const float rx = cell.x();
    const float ry = cell.y();
    // A grid without cells has no step to sweep with, and no obstacle.
    if (rx <= epsilon || ry <= epsilon) return false;
    const LineDirection direction = lineDirection(line);
    const float c = std::cos(direction.heading);
    const float s = std::sin(direction.heading);
    const float bx = line.startX - r * c;
    const float by = line.startY - r * s;
    // The steps are counted rather than tested against the swept box: along an
    // axis the box is a few ulps thin and a float test would end the sweep early.
    const float alongStep = std::hypot(rx * c, ry * s);
    const float acrossStep = std::hypot(rx * s, ry * c);
    // With 0.05 m cells, a 1 m track along x and a 0.5 m robot this gives 30 steps along and 10
    // across, so 31 × 11 lookups. The small addend keeps a quotient that rounds to just under a
    // whole number from losing its last step.
    const int along = static_cast<int>(std::floor((direction.length + 2 * r) / alongStep + 1e-4f));
    const int across = static_cast<int>(std::floor(2 * r / acrossStep + 1e-4f));
    for (int i = 0; i <= along; ++i) {
        const float mx = bx + static_cast<float>(i) * rx * c;
        const float my = by + static_cast<float>(i) * ry * s;
        const float ex = mx - r * s;
        const float ey = my + r * c;
        for (int j = 0; j <= across; ++j)
            if (grid.getCellAt(ex + static_cast<float>(j) * rx * s, ey - static_cast<float>(j) * ry * c) < -10)
                return true;
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck
