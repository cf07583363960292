#include "robot_platforms/detail/depth_scan_flattening.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace vemo::robot_platforms::detail {

using message::depth_camera::DepthCameraFrame;
using message::depth_camera::DepthCameraSetting;

namespace {

constexpr float pi = 3.14159265358979323846f;
constexpr float halfPi = 1.57079632679489661923f;
constexpr float smallestDepth = 1.1920929e-7f;
// The tilted grid: 180 bins of one degree from +90 degrees down.
constexpr int gridBins = 180;
constexpr float binStep = 0.017453292f;
// A bin of the grid holds nothing below this range.
constexpr float emptyBinRange = 0.0001f;

bool sizeMatches(const DepthCameraFrame& frame)
{
    return frame.width > 0 && frame.height > 0 &&
           frame.depths.size() == static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
}

bool usable(const DepthCameraFrame& frame, float depth)
{
    return depth >= frame.minRange && depth <= frame.maxRange;
}

// One point per column, bearings from the highest down in equal steps.
FlattenedScan columnRecords(const DepthCameraFrame& frame)
{
    FlattenedScan records(static_cast<std::size_t>(frame.width));
    const float span = frame.maxBearing - frame.minBearing;
    const float steps = static_cast<float>(frame.width - 1);
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k].angle = frame.maxBearing - static_cast<float>(k) * span / steps;
    return records;
}

// One row of the plain form: a column takes the range of a usable depth when
// it holds none beyond the minimum depth or a farther one. A column whose
// `lowest` is NaN takes nothing. Branch-free over unaliased columns, so the
// compiler vectorises it.
void takeNearer(const float* __restrict depths, const float* __restrict cosines, const float* __restrict lowest,
                const float* __restrict bearings, float* __restrict held, float* __restrict heldBearings,
                std::size_t columns, float minRange, float maxRange)
{
    for (std::size_t c = 0; c < columns; ++c) {
        const float depth = depths[c];
        const float range = depth / cosines[c];
        const float nearest = held[c];
        const float kept = heldBearings[c];
        const float bearing = bearings[c];
        const bool take =
            (depth >= lowest[c]) & (depth <= maxRange) & ((nearest <= minRange) | (nearest > range));
        held[c] = take ? range : nearest;
        heldBearings[c] = take ? bearing : kept;
    }
}

// A 3 x 3 minimum or maximum. The last row and column take part only as the
// cell itself: robots' own scans were filtered that way. The neighbours form a
// rectangle, so the filter runs as a row pass and a column pass; NaN depths
// never win, as in a cell-by-cell walk. `rows` holds the row pass.
template <typename Pick>
void filter3x3(const std::vector<float>& in, std::vector<float>& out, std::vector<float>& rows, int width,
               int height, float identity, Pick pick)
{
    const std::size_t stride = static_cast<std::size_t>(width);
    const int lastColumn = width - 2;  // the last column and row a neighbour may come from
    const int lastRow = height - 2;
    const auto rowPassAt = [&](const float* source, int column) {
        float value = identity;
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, lastColumn); ++c)
            value = pick(value, source[c]);
        return value;
    };
    rows.resize(stride * static_cast<std::size_t>(lastRow + 1));
    for (int row = 0; row <= lastRow; ++row) {
        const float* source = in.data() + stride * row;
        float* target = rows.data() + stride * row;
        target[0] = rowPassAt(source, 0);
        // Inner columns see all three: a loop the compiler can vectorise.
        for (int column = 1; column < lastColumn; ++column)
            target[column] = pick(pick(pick(identity, source[column - 1]), source[column]), source[column + 1]);
        for (int column = std::max(lastColumn, 1); column < width; ++column)
            target[column] = rowPassAt(source, column);
    }
    out.resize(in.size());
    for (int row = 0; row < height; ++row) {
        float* target = out.data() + stride * row;
        std::fill(target, target + stride, identity);
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, lastRow); ++r) {
            const float* source = rows.data() + stride * r;
            for (int column = 0; column < width; ++column)
                target[column] = pick(target[column], source[column]);
        }
        const float* self = in.data() + stride * row;
        for (int column = 0; column < width; ++column)
            target[column] = pick(self[column], target[column]);
    }
}

// The depths, opened when the setting asks for it.
const std::vector<float>& filteredDepths(const DepthCameraFrame& frame, const DepthCameraSetting& setting,
                                         DepthScanWorkspace& workspace)
{
    if (!setting.enableUseMorphologyFilter || frame.width < 3 || frame.height < 3)
        return frame.depths;
    return openDepths(frame.depths, frame.width, frame.height, workspace);
}

// Truncated toward zero and held to the grid (NaN too).
int binIndex(float value)
{
    if (!(value >= 0.0f))
        return 0;
    if (value >= static_cast<float>(gridBins - 1))
        return gridBins - 1;
    return static_cast<int>(value);
}

// The heights of the obstacle band, with the camera at `z` and the setting's inversion.
struct HeightBand {
    float z;
    bool inversion;
    float low;
    float high;

    float heightAt(float vertical, float distance) const
    {
        return inversion ? z + vertical * distance : z - vertical * distance;
    }
    bool contains(float height) const { return !(height < low) && !(height > high); }
};

HeightBand bandOf(const DepthCameraSetting& setting)
{
    return {static_cast<float>(setting.installationPose.z), setting.inversion, setting.minFilterHeight,
            setting.maxFilterHeight};
}

} // namespace

const std::vector<float>& openDepths(const std::vector<float>& depths, int width, int height,
                                    DepthScanWorkspace& workspace)
{
    // std::min and std::max keep their first argument against NaN.
    const auto minimum = [](float a, float b) { return std::min(a, b); };
    const auto maximum = [](float a, float b) { return std::max(a, b); };
    constexpr float infinity = std::numeric_limits<float>::infinity();
    auto& [opened, rowPass, result] = workspace.images;
    filter3x3(depths, opened, rowPass, width, height, infinity, minimum);
    filter3x3(opened, result, rowPass, width, height, -infinity, maximum);
    return result;
}

void DepthScanAngles::compute(const DepthCameraFrame& frame)
{
    columns.resize(static_cast<std::size_t>(std::max(frame.width, 0)));
    rows.resize(static_cast<std::size_t>(std::max(frame.height, 0)));
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c] = std::atan((static_cast<float>(c) - frame.cx) / frame.fx);
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = std::atan((static_cast<float>(r) - frame.cy) / frame.fy);
}

void DepthScanWorkspace::fixAngles(const DepthCameraFrame& frame)
{
    angles_.compute(frame);
    fixed_ = true;
}

const DepthScanAngles& DepthScanWorkspace::anglesFor(const DepthCameraFrame& frame)
{
    if (!fixed_)
        angles_.compute(frame);
    return angles_;
}

bool flattenDepthScan(FlattenedScan& out, const DepthCameraFrame& frame)
{
    DepthScanWorkspace workspace;
    return flattenDepthScan(out, frame, workspace);
}

bool flattenDepthScanLevel(FlattenedScan& out, const DepthCameraFrame& frame, const DepthCameraSetting& setting)
{
    DepthScanWorkspace workspace;
    return flattenDepthScanLevel(out, frame, setting, workspace);
}

bool flattenDepthScanTilted(FlattenedScan& out, const DepthCameraFrame& frame, const DepthCameraSetting& setting)
{
    DepthScanWorkspace workspace;
    return flattenDepthScanTilted(out, frame, setting, workspace);
}

bool flattenDepthScan(FlattenedScan& out, const DepthCameraFrame& frame, DepthScanWorkspace& workspace)
{
    out.clear();
    if (!sizeMatches(frame) || frame.width < 2)
        return false;
    const DepthScanAngles& angles = workspace.anglesFor(frame);
    out = columnRecords(frame);
    // Per column the range and bearing held so far, kept apart from the
    // records. A column looking outside the half-plane accepts no depth.
    const std::size_t columns = angles.columns.size();
    auto& [cosines, lowest, bearings, held, heldBearings] = workspace.columns;
    for (auto* column : {&cosines, &lowest, &bearings, &held, &heldBearings})
        column->resize(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const float bearing = -angles.columns[c];
        cosines[c] = std::cos(bearing);
        lowest[c] = std::fabs(bearing) < halfPi ? frame.minRange : std::numeric_limits<float>::quiet_NaN();
        bearings[c] = bearing;
        held[c] = out[c].dist;
        heldBearings[c] = out[c].angle;
    }
    for (int row = 0; row < frame.height; ++row)
        takeNearer(frame.depths.data() + static_cast<std::size_t>(row) * frame.width, cosines.data(),
                   lowest.data(), bearings.data(), held.data(), heldBearings.data(), columns, frame.minRange,
                   frame.maxRange);
    for (std::size_t c = 0; c < columns; ++c) {
        out[c].dist = held[c];
        out[c].angle = heldBearings[c];
    }
    return true;
}

bool flattenDepthScanLevel(FlattenedScan& out, const DepthCameraFrame& frame, const DepthCameraSetting& setting,
                           DepthScanWorkspace& workspace)
{
    out.clear();
    const float pitch = static_cast<float>(setting.installationPose.pitch);
    const float upperTangent = std::fabs(std::tan(pitch + frame.upperViewLimit));
    const float lowerTangent = std::fabs(std::tan(pitch + frame.lowerViewLimit));
    if (!sizeMatches(frame) || frame.width < 2 || upperTangent == 0.0f || lowerTangent == 0.0f)
        return false;
    const DepthScanAngles& angles = workspace.anglesFor(frame);
    out = columnRecords(frame);
    const std::vector<float>& depths = filteredDepths(frame, setting, workspace);
    const HeightBand band = bandOf(setting);
    const float minimumRange = std::fabs(std::cos(pitch)) * frame.minRange;
    std::vector<float> tangents(angles.columns.size());
    for (std::size_t c = 0; c < tangents.size(); ++c)
        tangents[c] = std::tan(-angles.columns[c]);
    for (int row = 0; row < frame.height; ++row) {
        const float vertical = angles.rows[row];
        const float elevation = vertical + pitch;
        if (elevation <= -halfPi || elevation >= halfPi)
            continue;
        const float cosVertical = std::cos(vertical);
        const float cosElevation = std::cos(elevation);
        const float tanElevation = std::tan(elevation);
        const float* rowDepths = depths.data() + static_cast<std::size_t>(row) * frame.width;
        for (int c = 0; c < frame.width; ++c) {
            const float depth = rowDepths[c];
            if (!usable(frame, depth) || depth < smallestDepth)
                continue;
            const float height = band.heightAt(tanElevation, depth);
            if (!band.contains(height))
                continue;
            const float forward = depth / cosVertical * cosElevation;
            const float lateral = tangents[c] * depth;
            const float range = std::sqrt(forward * forward + lateral * lateral);
            FlattenedScanPoint& record = out[c];
            if (record.dist < minimumRange || record.dist > range) {
                record.dist = range;
                record.angle = -angles.columns[c];
                record.height = height;
                if (height > band.z)
                    record.safe_distance = std::max(minimumRange, (height - band.z) / upperTangent);
                else if (height < band.z)
                    record.safe_distance = std::max(minimumRange, (band.z - height) / lowerTangent);
                else
                    record.safe_distance = minimumRange;
            }
        }
    }
    return true;
}

bool flattenDepthScanTilted(FlattenedScan& out, const DepthCameraFrame& frame, const DepthCameraSetting& setting,
                            DepthScanWorkspace& workspace)
{
    out.clear();
    const float pitch = static_cast<float>(setting.installationPose.pitch);
    if (!sizeMatches(frame))
        return false;
    if (pitch < -halfPi || pitch > halfPi || frame.upperViewLimit < -halfPi || frame.lowerViewLimit > halfPi)
        return true;
    const float upperTangent = std::fabs(std::tan(pitch + frame.upperViewLimit));
    const float lowerTangent = std::fabs(std::tan(pitch + frame.lowerViewLimit));
    if (upperTangent == 0.0f || lowerTangent == 0.0f)
        return false;
    FlattenedScan grid(gridBins);
    for (int k = 0; k < gridBins; ++k)
        grid[k].angle = halfPi - static_cast<float>(k) * binStep;
    const DepthScanAngles& angles = workspace.anglesFor(frame);
    const std::vector<float>& depths = filteredDepths(frame, setting, workspace);
    const HeightBand band = bandOf(setting);
    const float bandTop = band.z - std::sin(pitch + frame.upperViewLimit) *
                                       (frame.minRange / std::cos(frame.upperViewLimit));
    const float bandBottom = band.z - std::sin(pitch + frame.lowerViewLimit) *
                                          (frame.minRange / std::cos(frame.lowerViewLimit));
    const float tanPitch = std::tan(pitch);
    const float nearest = frame.minRange / std::cos(pitch);
    std::vector<float> tangents(angles.columns.size());
    std::vector<int> bins(angles.columns.size());
    for (std::size_t c = 0; c < tangents.size(); ++c) {
        tangents[c] = std::tan(-angles.columns[c]);
        bins[c] = binIndex((halfPi - (-angles.columns[c])) / binStep);
    }
    for (int row = 0; row < frame.height; ++row) {
        const float vertical = angles.rows[row];
        const float elevation = vertical + pitch;
        if (std::fabs(elevation) >= halfPi)
            continue;
        const float cosVertical = std::cos(vertical);
        const float sinElevation = std::sin(elevation);
        const float cosElevation = std::cos(elevation);
        const float* rowDepths = depths.data() + static_cast<std::size_t>(row) * frame.width;
        for (int c = 0; c < frame.width; ++c) {
            const float depth = rowDepths[c];
            if (!usable(frame, depth) || depth < smallestDepth)
                continue;
            const float slant = depth / cosVertical;
            const float height = band.heightAt(sinElevation, slant);
            if (!band.contains(height))
                continue;
            const float forward = cosElevation * slant;
            const float lateral = tangents[c] * depth;
            const float range = std::sqrt(forward * forward + lateral * lateral);
            FlattenedScanPoint& record = grid[bins[c]];
            if (record.dist < emptyBinRange || record.dist > range) {
                record.dist = range;
                record.angle = -angles.columns[c];
                record.height = height;
                const float visible = tanPitch * (height - band.z) + nearest;
                if (height >= bandTop && height <= bandBottom)
                    record.safe_distance = visible;
                else
                    record.safe_distance = std::max(
                        visible, std::fabs(height - band.z) / (height > band.z ? upperTangent : lowerTangent));
            }
        }
    }
    // The bins the image's columns reach, first column to last.
    const int first = binIndex((halfPi - std::atan(frame.cx / frame.fx)) / binStep);
    const int last =
        binIndex((halfPi - std::atan((frame.cx - static_cast<float>(frame.width) + 1.0f) / frame.fx)) / binStep);
    if (first <= last)
        out.assign(grid.begin() + first, grid.begin() + last + 1);
    return true;
}

void transformScanToRobot(double x, double y, double yaw, FlattenedScan& points)
{
    const float turn = static_cast<float>(yaw);
    if (x == 0.0 && y == 0.0) {
        for (FlattenedScanPoint& point : points)
            point.angle = normalizeAngle(point.angle + turn);
        return;
    }
    // How far the camera sits from the robot's origin along its viewing direction.
    double offset = std::fabs(x);
    if (!(std::fabs(yaw) < 0.0001 || std::fabs(std::fabs(yaw) - M_PI) < 0.0001)) {
        const double t = -1.0 / std::tan(yaw);
        offset = std::fabs(y - x * t) / std::sqrt(t * t + 1.0);
    }
    const bool behind = (std::fabs(yaw) > M_PI / 2 && x > 0) || (yaw > -M_PI / 2 && yaw < M_PI / 2 && x < 0);
    const double correction = behind ? -offset : offset;
    const double cosYaw = std::cos(yaw);
    const double sinYaw = std::sin(yaw);
    for (FlattenedScanPoint& point : points) {
        if (point.dist == 0.0f) {
            point.angle = normalizeAngle(point.angle + turn);
            continue;
        }
        const double px = point.dist * std::cos(static_cast<double>(point.angle));
        const double py = point.dist * std::sin(static_cast<double>(point.angle));
        const double rx = cosYaw * px - sinYaw * py + x;
        const double ry = sinYaw * px + cosYaw * py + y;
        point.dist = static_cast<float>(std::hypot(rx, ry));
        point.angle = normalizeAngle(static_cast<float>(std::atan2(ry, rx)));
        point.safe_distance = static_cast<float>(point.safe_distance + correction);
    }
}

float normalizeAngle(float angle)
{
    float turned = std::fmod(angle + pi, 2.0f * pi);
    if (turned < 0.0f)
        turned += 2.0f * pi;
    return turned - pi;
}

} // namespace vemo::robot_platforms::detail
