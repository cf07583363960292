/*
 * Implements the points map handle and its binary body. The accessors go through points(), which
 * throws when no points map is behind the handle, while serialize and deserialize turn that case
 * and any std::exception into false. The body is timestamp, one resolution, a 32-bit count and the
 * points, and readPoint and writePoint must keep the same field order. A false result can leave a
 * half-written stream or a partly filled map.
 */
#include "features/location_provider/points_map.h"

#include "features/location_provider/detail/body_reading.h"
#include "system/io/exact_io.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace vemo::features::location_provider {
namespace {

using system::io::exactRead;
using system::io::exactWrite;
using system::io::IStream;

// Applied when writing only; readPoint accepts whatever its 16-bit count announces.
constexpr size_t maximumTags = 255;
// id, x, y, radius and the tag count.
constexpr uint32_t smallestPoint = 4 * 4 + 2;

// The body holds no third coordinate, so the location's last component is set to 0, and a value
// there is lost over a write and a read.
void readPoint(IStream& stream, PointPDF& point)
{
    float x = 0;
    float y = 0;
    exactRead(stream, point.id);
    exactRead(stream, x);
    exactRead(stream, y);
    exactRead(stream, point.circular_error_probability);
    point.location = core::Location{x, y, 0};
    uint16_t tagCount = 0;
    exactRead(stream, tagCount);
    detail::readList(stream, tagCount, 2, point.tags, detail::readShortText);
}

// False for more tags or longer tags than the body can carry.
bool writePoint(IStream& stream, const PointPDF& point)
{
    system::io::exactWriteRun(stream, point.id, static_cast<float>(point.location.x),
                              static_cast<float>(point.location.y), point.circular_error_probability);
    // The point is on the stream before its count refuses it.
    if (point.tags.size() > maximumTags) return false;
    exactWrite(stream, static_cast<uint16_t>(point.tags.size()));
    for (const std::string& tag : point.tags) {
        // The length has to fit 16 bits. Earlier tags of the point are already on the stream when
        // a later one is refused.
        if (tag.size() > 65535) return false;
        detail::writeShortText(stream, tag);
    }
    return true;
}

} // namespace

PointsMap::PointsMap(uint64_t timestamp) : TypedMap(boost::make_shared<detail::PointsMapImpl>(timestamp)) {}

PointsMap::PointsMap(boost::shared_ptr<detail::PointsMapImpl> impl) : TypedMap(std::move(impl)) {}

PointsMap::PointsMap(const Map& map) : TypedMap(map) {}

// Const, yet returns a mutable reference: constness of the handle does not protect the shared
// points.
detail::PointsMapImpl& PointsMap::points() const { return typed("not a points map"); }

void PointsMap::clear() { points().clear(); }
size_t PointsMap::getPointCount() const { return points().points().size(); }
// May reallocate the vector, so references obtained from pointAt must not be kept across it.
void PointsMap::resize(size_t count) { points().points().resize(count); }
// at() throws std::out_of_range for an index at or beyond the count.
PointPDF& PointsMap::pointAt(size_t index) { return points().points().at(index); }
const PointPDF& PointsMap::pointAt(size_t index) const { return points().points().at(index); }

bool PointsMap::deserialize(IStream& stream)
{
    try {
        detail::PointsMapImpl* impl = typedForReading(0);
        if (impl == nullptr) return false;
        // Old points go before the first read, so a failed read does not bring them back.
        impl->clear();
        uint64_t timestamp = 0;
        float resolution = 0;
        uint32_t count = 0;
        exactRead(stream, timestamp);
        impl->setTimestamp(timestamp);
        exactRead(stream, resolution);
        // The single stored value serves both axes; serialize writes only x().
        impl->getMapResolution() = core::Vector2f(resolution, resolution);
        exactRead(stream, count);
        detail::readList(stream, count, smallestPoint, impl->points(), readPoint);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PointsMap::serialize(IStream& stream) const
{
    try {
        detail::PointsMapImpl* impl = typedOrNull();
        if (impl == nullptr) return false;
        const std::vector<PointPDF>& list = impl->pointList();
        system::io::exactWriteRun(stream, impl->getMapTimestamp(), impl->getMapResolution().x(),
                                  static_cast<uint32_t>(list.size()));
        for (const PointPDF& point : list) {
            if (!writePoint(stream, point)) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vemo::features::location_provider
