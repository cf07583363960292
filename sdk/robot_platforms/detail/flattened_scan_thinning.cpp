/*
 * Copies chosen points, in order, from a scan into a new vector in one forward pass, leaving the
 * input untouched. The mode picks the pass, and two of the three modes first derive a window
 * length from the bearing step. The gap-keeping passes judge an empty point by the last point
 * already kept and the next input point, so they depend on running front to back.
 */
#include "robot_platforms/detail/flattened_scan_thinning.h"

#include <cmath>
#include <cstddef>

namespace vemo::robot_platforms::detail {
namespace {

constexpr float seenRange = 0.0001f;

// The step is first bearing minus second, so only a scan with falling bearings is thinned; the
// negated test below also turns a NaN step into 1.
std::size_t strideOf(const FlattenedScan& points)
{
    if (points.size() < 2)
        return 1;
    const float step = (points[0].angle - points[1].angle) * 180.0f / 3.14159265358979323846f;
    const float perDegree = 1.0f / step;
    if (!(step > 0.0f) || !std::isfinite(perDegree) || perDegree < 1.0f)
        return 1;
    // More than one point per degree of the whole scan thins to its first point.
    if (perDegree >= static_cast<float>(points.size()))
        return points.size();
    return static_cast<std::size_t>(perDegree);
}

FlattenedScan validOnly(const FlattenedScan& points, std::size_t stride)
{
    FlattenedScan out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].dist != 0.0f) {
            out.push_back(points[i]);
            // With a stride of 4, a hit at index 0 moves i to 3 and the loop's own increment to 4.
            i += stride - 1;
        }
    }
    return out;
}

FlattenedScan keepGaps(const FlattenedScan& points, std::size_t stride)
{
    const auto valid = [&](std::size_t i) { return points[i].dist >= seenRange; };
    FlattenedScan out;
    std::size_t skipping = 0;  // points of the window still to pass
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool last = i + 1 == points.size();
        if (skipping > 0) {
            --skipping;
            // Two empty points in a row close the window early, so the start of a gap is kept even
            // just after a hit. The test of last comes first because valid(i + 1) would read past
            // the end.
            if (last || (!valid(i) && !valid(i + 1))) {
                out.push_back(points[i]);
                skipping = 0;
            }
            continue;
        }
        if (valid(i)) {
            out.push_back(points[i]);
            skipping = stride - 1;
            continue;
        }
        const bool lastOutValid = !out.empty() && out.back().dist >= seenRange;
        // At stride 1, distances 2, 0, 0, 0, 3 keep the first and third zero; a lone zero between
        // two hits is dropped.
        if (out.empty() || last || (lastOutValid && !valid(i + 1)) || (!lastOutValid && valid(i + 1)))
            out.push_back(points[i]);
    }
    return out;
}

FlattenedScan gapsNoStride(const FlattenedScan& points)
{
    FlattenedScan out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].dist > seenRange) {
            out.push_back(points[i]);
            continue;
        }
        const bool last = i + 1 == points.size();
        if (out.empty() || last || (out.back().dist > seenRange && points[i + 1].dist <= seenRange) ||
            (out.back().dist < seenRange && !(points[i + 1].dist < seenRange)))
            out.push_back(points[i]);
    }
    return out;
}

} // namespace

FlattenedScan thinFlattenedScan(const FlattenedScan& points, ScanThinning mode)
{
    switch (mode) {
    case ScanThinning::validOnly:
        return validOnly(points, strideOf(points));
    case ScanThinning::keepGaps:
        return keepGaps(points, strideOf(points));
    case ScanThinning::gapsNoStride:
        return gapsNoStride(points);
    }
    // Reached only by a value outside the enumerators, which yields an empty scan.
    return {};
}

} // namespace vemo::robot_platforms::detail
