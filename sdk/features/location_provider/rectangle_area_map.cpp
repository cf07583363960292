/*
 * Implements the rectangle-area map handle and its binary body. The accessors reach the shared
 * areas through areas(), which throws for a handle without such a map, while serialize and
 * deserialize report that case and any std::exception as false. The body is timestamp, id,
 * version, count and then the areas, each followed by its metadata. readArea and writeArea mirror
 * each other field by field, so a change to one needs the same change in the other.
 */
#include "features/location_provider/rectangle_area_map.h"

#include "features/location_provider/detail/body_reading.h"
#include "system/io/exact_io.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace vemo::features::location_provider {
namespace {

using artifact_provider::ArtifactUsage;
using artifact_provider::RectangleArea;
using system::io::exactRead;
using system::io::exactWrite;
using system::io::IStream;

// Written between the id and the area count. deserialize reads the field to reach the count and
// accepts any value.
constexpr uint32_t bodyVersion = 1;
// id, five floats, usage and the metadata count.
constexpr uint32_t smallestArea = 4 + 5 * 4 + 4 + 4;
// Two empty texts.
constexpr uint32_t smallestAreaEntry = 4 + 4;

// Adds the entries to whatever metadata already holds. The count is checked against 8 bytes per
// entry before the loop, so a count of 3 asks for 24 bytes.
void readMetadata(IStream& stream, core::Metadata& metadata)
{
    uint32_t count = 0;
    exactRead(stream, count);
    detail::requireBytes(stream, count, smallestAreaEntry);
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        std::string value;
        exactRead(stream, key);
        exactRead(stream, value);
        // A repeated key keeps the last value.
        metadata[key] = std::move(value);
    }
}

// The five floats come in the order writeArea puts them: start x, start y, end x, end y, half
// width. An area without metadata takes 4 + 20 + 4 + 4 = 32 bytes, the minimum handed to readList.
void readArea(IStream& stream, RectangleArea& area)
{
    float values[5] = {};
    exactRead(stream, area.id);
    for (float& value : values) exactRead(stream, value);
    area.rect = core::OrientedRect(values[0], values[1], values[2], values[3], values[4]);
    uint32_t usage = 0;
    exactRead(stream, usage);
    // Carried as read: the map does not check the usage.
    area.usage = static_cast<ArtifactUsage>(usage);
    readMetadata(stream, area.metadata);
}

void writeArea(IStream& stream, const RectangleArea& area)
{
    const core::OrientedRect& rect = area.rect;
    system::io::exactWriteRun(stream, area.id, rect.startX, rect.startY, rect.endX, rect.endY, rect.halfWidth,
                              static_cast<uint32_t>(area.usage), static_cast<uint32_t>(area.metadata.size()));
    // Each entry is two texts, key first, and their number must equal the metadata count written
    // just above.
    for (const auto& entry : area.metadata) {
        exactWrite(stream, entry.first);
        exactWrite(stream, entry.second);
    }
}

} // namespace

RectangleAreaMap::RectangleAreaMap(uint64_t timestamp)
    : TypedMap(boost::make_shared<detail::RectangleAreaMapImpl>(timestamp))
{
}

RectangleAreaMap::RectangleAreaMap(boost::shared_ptr<detail::RectangleAreaMapImpl> impl) : TypedMap(std::move(impl)) {}

RectangleAreaMap::RectangleAreaMap(const Map& map) : TypedMap(map) {}

// Returns a mutable reference from a const method, so a const handle still leads to the areas that
// its copies share.
detail::RectangleAreaMapImpl& RectangleAreaMap::areas() const { return typed("not a rectangle-area map"); }

void RectangleAreaMap::clear() { areas().clear(); }
size_t RectangleAreaMap::getAreaCount() const { return areas().areas().size(); }
void RectangleAreaMap::resize(size_t count) { areas().areas().resize(count); }
// Throws std::out_of_range for an index at or beyond the count. The reference ends its life when
// resize or appendAreas reallocates the vector.
RectangleArea& RectangleAreaMap::areaAt(size_t index) { return areas().areas().at(index); }
const RectangleArea& RectangleAreaMap::areaAt(size_t index) const { return areas().areas().at(index); }
void RectangleAreaMap::getAreas(std::vector<RectangleArea>& out) const { out = areas().areas(); }
std::string RectangleAreaMap::getId() const { return areas().id(); }
// Hands out the map's own string, so an assignment changes the id for every handle sharing the
// map; getId() returns a copy.
std::string& RectangleAreaMap::id() { return areas().id(); }

void RectangleAreaMap::appendAreas(const std::vector<RectangleArea>& list)
{
    std::vector<RectangleArea>& own = areas().areas();
    // list must not be the map's own vector, since vector::insert does not allow a range taken
    // from itself.
    own.insert(own.end(), list.begin(), list.end());
}

bool RectangleAreaMap::deserialize(IStream& stream)
{
    try {
        detail::RectangleAreaMapImpl* impl = typedForReading(0);
        if (impl == nullptr) return false;
        // Emptied before reading: a failure further down returns false with the former areas gone
        // and possibly a new timestamp and id in place.
        impl->clear();
        uint64_t timestamp = 0;
        exactRead(stream, timestamp);
        impl->setTimestamp(timestamp);
        exactRead(stream, impl->id());
        uint32_t version = 0;
        exactRead(stream, version);
        uint32_t count = 0;
        exactRead(stream, count);
        detail::readList(stream, count, smallestArea, impl->areas(), readArea);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool RectangleAreaMap::serialize(IStream& stream) const
{
    try {
        detail::RectangleAreaMapImpl* impl = typedOrNull();
        if (impl == nullptr) return false;
        // The id's length varies, so nothing after the timestamp sits at a fixed offset and the
        // body must be read in order.
        exactWrite(stream, impl->getMapTimestamp());
        exactWrite(stream, impl->id());
        system::io::exactWriteRun(stream, bodyVersion, static_cast<uint32_t>(impl->areas().size()));
        for (const RectangleArea& area : impl->areas()) writeArea(stream, area);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vemo::features::location_provider
