/*
 * Checks the binary form of an image features map, its refusal of damaged input, and its copy and
 * clear operations. A body is a header with feature type, timestamp and entry count, followed by
 * the entries, each with an id, six pose doubles and a length-prefixed run of feature bytes. Tests
 * build the expected bytes by hand, so any change in field order or width shows up.
 */
#include "features/location_provider/image_features_map.h"

#include "support/serialized_bytes.h"
#include "system/io/memory_read_stream.h"

#include <gtest/gtest.h>

namespace vemo::features::location_provider {
namespace {

using pilotdeck::test::Bytes;
using pilotdeck::test::serializedBytes;
using system::io::BufferOwnership;
using system::io::MemoryReadStream;

ImageFeatureEntry sampleEntry()
{
    ImageFeatureEntry entry;
    entry.database_id = 7;
    // Angles are given with pitch 0.2 before roll 0.3, the reverse of their order in the
    // serialized bytes; distinct values make a swap visible.
    entry.camera_pose = core::Pose{1, 2, 3, 0.1, 0.2, 0.3};
    entry.features = {1, 2, 3, 4, 5};
    return entry;
}

TEST(ImageFeaturesMap, a_new_map_writes_16_bytes)
{
    // Four bytes of type, eight of timestamp and four of entry count, all zero.
    EXPECT_EQ(serializedBytes(ImageFeaturesMap()), std::vector<uint8_t>(16, 0));
}

TEST(ImageFeaturesMap, roll_is_written_before_pitch_and_read_back_in_place)
{
    ImageFeaturesMap map;
    map.setFeatureType(3);
    map.setMapTimestamp(11);
    map.appendFeatures({sampleEntry()});
    const std::vector<uint8_t> expected = Bytes()
                                              .u32(3)
                                              .u64(11)
                                              .u32(1)
                                              .u32(7)
                                              .f64(1)
                                              .f64(2)
                                              .f64(3)
                                              .f64(0.1)
                                              .f64(0.3)
                                              .f64(0.2)
                                              .u32(5)
                                              .raw({1, 2, 3, 4, 5});
    ASSERT_EQ(serializedBytes(map), expected);
    // Header 16, id 4, six doubles 48, feature length 4 and five feature bytes: 77 in total.
    EXPECT_EQ(expected.size(), 16u + 4 + 48 + 4 + 5);
    MemoryReadStream stream(expected, BufferOwnership::Borrow);
    ImageFeaturesMap read;
    // A round trip alone would miss a swap made in both directions, so the bytes are compared
    // first and pitch and roll are then checked by name.
    ASSERT_TRUE(read.deserialize(stream));
    EXPECT_EQ(read.getFeatureType(), 3u);
    EXPECT_EQ(read.getMapTimestamp(), 11u);
    ASSERT_EQ(read.getFeatureCount(), 1u);
    EXPECT_EQ(read.featureAt(0).camera_pose.pitch, 0.2);
    EXPECT_EQ(read.featureAt(0).camera_pose.roll, 0.3);
    EXPECT_EQ(read.featureAt(0).features, sampleEntry().features);
}

TEST(ImageFeaturesMap, refuses_feature_type_4_and_damaged_bodies)
{
    // In order: a feature type that is not accepted, a huge entry count with no entries behind it,
    // one entry claiming 0xffffffff feature bytes with none present, and a header that ends before
    // its count.
    const std::vector<std::vector<uint8_t>> bodies = {
        Bytes().u32(4).u64(0).u32(0),
        Bytes().u32(0).u64(0).u32(0x7fffffffu),
        Bytes().u32(0).u64(0).u32(1).u32(1).append(std::vector<uint8_t>(48)).u32(0xffffffffu),
        Bytes().u32(0).u64(0),
    };
    for (const std::vector<uint8_t>& body : bodies) {
        MemoryReadStream stream(body, BufferOwnership::Borrow);
        ImageFeaturesMap map;
        map.appendFeatures({sampleEntry()});
        EXPECT_FALSE(map.deserialize(stream));
        // Cleared first; only an entry cut short may remain.
        EXPECT_LE(map.getFeatureCount(), 1u);
        // A refused type must not be left behind in the map.
        EXPECT_NE(map.getFeatureType(), 4u);
    }
}

TEST(ImageFeaturesMap, copy_from_is_deep_and_clear_keeps_type_and_timestamp)
{
    ImageFeaturesMap source;
    source.setFeatureType(2);
    source.setMapTimestamp(5);
    source.appendFeatures({sampleEntry()});
    ImageFeaturesMap copy;
    copy.copyFrom(source);
    // Changing the copy's first byte must not reach the source, so the feature bytes themselves
    // have to be duplicated.
    copy.featureAt(0).features[0] = 99;
    EXPECT_EQ(source.featureAt(0).features[0], 1);
    EXPECT_EQ(copy.getFeatureType(), 2u);
    EXPECT_EQ(copy.getMapTimestamp(), 5u);
    copy.clear();
    EXPECT_EQ(copy.getFeatureCount(), 0u);
    EXPECT_EQ(copy.getFeatureType(), 2u);
    EXPECT_EQ(copy.getMapTimestamp(), 5u);
}

} // namespace
} // namespace vemo::features::location_provider
