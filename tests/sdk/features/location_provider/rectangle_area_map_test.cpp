/*
 * Checks the byte body of a map of rectangular areas with an id, a timestamp and text metadata.
 * areaBody() builds the expected bytes for one fixed area, so the writing test compares against
 * it, while the reading tests decode it or a damaged form of it. The remaining test covers what
 * clear() keeps.
 */
#include "features/location_provider/rectangle_area_map.h"

#include "support/serialized_bytes.h"
#include "system/io/memory_read_stream.h"

#include <gtest/gtest.h>

namespace vemo::features::location_provider {
namespace {

using artifact_provider::ArtifactUsage;
using artifact_provider::RectangleArea;
using pilotdeck::test::Bytes;
using pilotdeck::test::serializedBytes;
using system::io::BufferOwnership;
using system::io::MemoryReadStream;

Bytes areaBody(uint32_t version, std::initializer_list<std::pair<std::string, std::string>> metadata)
{
    Bytes b;
    // Timestamp, length and text of the id, version, and the number of areas.
    b.u64(77).u32(2).text("m1").u32(version).u32(1);
    // Area id 5, the five values of the rectangle, usage 4 for ForbiddenArea, then the number of
    // metadata entries. Unlike a map of keys, the list passed in may repeat a key and keeps its
    // order.
    b.u32(5).f32(0).f32(1).f32(2).f32(1).f32(0.5f).u32(4).u32(static_cast<uint32_t>(metadata.size()));
    for (const auto& entry : metadata) b.u32(static_cast<uint32_t>(entry.first.size())).text(entry.first).u32(static_cast<uint32_t>(entry.second.size())).text(entry.second);
    return b;
}

TEST(RectangleAreaMap, a_new_map_writes_20_bytes)
{
    // 8 bytes of timestamp, then an empty id, version 1 and no areas at 4 bytes each.
    EXPECT_EQ(serializedBytes(RectangleAreaMap(0)), Bytes().u64(0).u32(0).u32(1).u32(0).get());
}

TEST(RectangleAreaMap, metadata_is_written_in_key_order)
{
    RectangleAreaMap map(77);
    map.id() = "m1";
    RectangleArea area(5, core::OrientedRect(0, 1, 2, 1, 0.5f), ArtifactUsage::ForbiddenArea);
    // Added before "a" on purpose, so that the order of insertion would give different bytes.
    area.metadata["z"] = "last";
    area.metadata["a"] = "first";
    map.appendAreas({area});
    EXPECT_EQ(serializedBytes(map), areaBody(1, {{"a", "first"}, {"z", "last"}}).get());
}

TEST(RectangleAreaMap, reading_ignores_the_version_and_keeps_the_last_of_repeated_keys)
{
    // Version 7 differs from the 1 that is written, yet the body must still be read.
    const std::vector<uint8_t> body = areaBody(7, {{"k", "one"}, {"k", "two"}});
    MemoryReadStream stream(body, BufferOwnership::Borrow);
    RectangleAreaMap map;
    ASSERT_TRUE(map.deserialize(stream));
    EXPECT_EQ(map.getMapTimestamp(), 77u);
    EXPECT_EQ(map.getId(), "m1");
    ASSERT_EQ(map.getAreaCount(), 1u);
    const RectangleArea& area = map.areaAt(0);
    EXPECT_EQ(area.id, 5u);
    EXPECT_EQ(area.usage, ArtifactUsage::ForbiddenArea);
    EXPECT_EQ(area.metadata.at("k"), "two");
    // The bounding box is recomputed from the five values.
    EXPECT_FLOAT_EQ(area.rect.bounds.x, 0);
    EXPECT_FLOAT_EQ(area.rect.bounds.width, 2);
    EXPECT_FLOAT_EQ(area.rect.bounds.height, 1);
}

TEST(RectangleAreaMap, clear_keeps_id_and_timestamp)
{
    RectangleAreaMap map(9);
    map.id() = "keep";
    map.resize(2);
    map.clear();
    EXPECT_EQ(map.getAreaCount(), 0u);
    EXPECT_EQ(map.getId(), "keep");
    EXPECT_EQ(map.getMapTimestamp(), 9u);
    // Filled beforehand, to show that getAreas() replaces what the caller's vector held.
    std::vector<RectangleArea> out(3);
    map.getAreas(out);
    EXPECT_TRUE(out.empty());
}

TEST(RectangleAreaMap, damaged_bodies_fail)
{
    const std::vector<uint8_t> good = areaBody(1, {{"a", "b"}});
    // The first body lacks the last byte of its metadata value. The others announce an area count,
    // an id length and a metadata count far beyond the bytes that follow; reading must end in
    // failure, not in trusting those numbers.
    const std::vector<std::vector<uint8_t>> bodies = {
        std::vector<uint8_t>(good.begin(), good.end() - 1),
        Bytes().u64(0).u32(0).u32(1).u32(0x10000000u),
        Bytes().u64(0).u32(0xfffffff0u),
        Bytes().u64(0).u32(0).u32(1).u32(1).u32(5).f32(0).f32(1).f32(2).f32(1).f32(0.5f).u32(4).u32(0xffffffffu),
    };
    for (const std::vector<uint8_t>& body : bodies) {
        MemoryReadStream stream(body, BufferOwnership::Borrow);
        RectangleAreaMap map(1);
        EXPECT_FALSE(map.deserialize(stream));
    }
}

} // namespace
} // namespace vemo::features::location_provider
