// The walls and the trace the 3D frame benchmarks draw: walls of 5 m in rows of
// ten, every fourth pair joined at a corner, and a trace winding in rows of
// 400 points 5 cm apart.
#pragma once

#include "core/line.h"
#include "core/location.h"

#include <cmath>
#include <vector>

namespace pilotdeck::bench {

inline std::vector<vemo::core::Line> fiveMetreWalls(int count)
{
    std::vector<vemo::core::Line> lines;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 10) * 6 - 30;
        const float y = static_cast<float>(i / 10) * 6 - 30;
        if (i % 4 == 1)
            lines.push_back({lines.back().endX, lines.back().endY, lines.back().endX, lines.back().endY + 5, 0});
        else
            lines.push_back({x, y, x + 5, y, 0});
    }
    return lines;
}

inline std::vector<vemo::core::Location> windingTrace(int points)
{
    std::vector<vemo::core::Location> trace;
    trace.reserve(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i)
        trace.push_back({0.05 * (i % 400) - 10, 0.4 * (i / 400) - 10 + 0.1 * std::sin(i * 0.3), 0});
    return trace;
}

} // namespace pilotdeck::bench
