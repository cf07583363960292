/*
 * Checks the binary form of a map package: a ten-byte header followed by the body of the map.
 * Expected bytes are built by hand, so the layout is tested apart from the code that reads and
 * writes it. The header picks the map type and kind on reading, and values outside the accepted
 * sets are refused. The tests also keep apart the two ways of failing, a false return and an
 * exception.
 */
#include "robot_platforms/detail/objects/map_package.h"

#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "support/serialized_bytes.h"
#include "system/io/memory_read_stream.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::robot_platforms::detail::objects {
namespace {

namespace lp = features::location_provider;
using lp::MapKind;
using lp::MapType;
using pilotdeck::test::Bytes;
using pilotdeck::test::serializedBytes;
using system::io::BufferOwnership;
using system::io::MemoryReadStream;

// One byte for the map flag, one fixed at 0, then type and kind with four bytes each: 1 + 1 + 4 +
// 4 = 10.
std::vector<uint8_t> header(uint8_t hasMap, uint32_t type, uint32_t kind)
{
    return Bytes().u8(hasMap).u8(0).u32(type).u32(kind);
}

TEST(MapPackage, a_fresh_bitmap_package_writes_34_bytes)
{
    bool ok = false;
    const MapPackage package(lp::BitmapMap(), MapType::Bitmap, MapKind::Explorer, false);
    const std::vector<uint8_t> bytes = serializedBytes(package, &ok);
    EXPECT_TRUE(ok);
    // The ten header bytes and 24 zero bytes for an empty bitmap make the 34 of the name.
    EXPECT_EQ(bytes, Bytes().append(header(1, 0, 0)).append(std::vector<uint8_t>(24)).get());
}

TEST(MapPackage, a_request_package_writes_its_header_and_fails)
{
    // Starts as true, so the failure has to be reported by the call. The header, with kind 10 for
    // a sweep, is already in the stream by then, so a false return does not mean that nothing was
    // written.
    bool ok = true;
    const MapPackage request(core::RectangleF(0, 0, 5, 5), MapType::Bitmap, MapKind::Sweep);
    EXPECT_EQ(serializedBytes(request, &ok), header(0, 0, 10));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(request.hasMap());
}

TEST(MapPackage, every_map_type_round_trips)
{
    lp::PointsMap points(3);
    points.resize(1);
    lp::RectangleAreaMap areas(4);
    areas.id() = "r";
    lp::ImageFeaturesMap images;
    images.resize(2);
    // One package for each map type, with some content in the points, area and image maps so that
    // more than empty bodies is compared.
    const std::vector<MapPackage> packages = {
        MapPackage(lp::BitmapMap(), MapType::Bitmap, MapKind::Maker, true),
        MapPackage(points, MapType::Points, MapKind::Uwb, false),
        MapPackage(images, MapType::ImageFeatures, MapKind::Kind50, false),
        MapPackage(areas, MapType::RectangleArea, MapKind::RectangleArea, false),
    };
    for (const MapPackage& package : packages) {
        std::vector<uint8_t> buffer;
        // One adaptor serves both directions, so the package is read back from the very buffer it
        // was written to.
        system::serialization::BufferStreamAdaptor stream(buffer);
        ASSERT_TRUE(package.serialize(stream));
        MapPackage read;
        ASSERT_TRUE(read.deserialize(stream));
        EXPECT_EQ(read.getType(), package.getType());
        EXPECT_EQ(read.getKind(), package.getKind());
        EXPECT_EQ(read.isPartially(), package.isPartially());
        EXPECT_TRUE(read.hasMap());
        EXPECT_EQ(read.getMap().getMapType(), package.getType());
        // The getters above see only the header fields and the map type; comparing the bytes
        // covers the map's contents too.
        EXPECT_EQ(serializedBytes(read), serializedBytes(package));
    }
}

TEST(MapPackage, kinds_outside_the_accepted_set_are_refused)
{
    const std::vector<uint8_t> body(24);
    // Each kind is read into a new package, so a refused or accepted value leaves nothing behind
    // for the next.
    for (uint32_t kind : {0u, 10u, 20u, 50u, 70u, 71u, 80u}) {
        const std::vector<uint8_t> bytes = Bytes().append(header(1, 0, kind)).append(body);
        MemoryReadStream stream(bytes, BufferOwnership::Borrow);
        EXPECT_TRUE(MapPackage().deserialize(stream)) << kind;
    }
    // 30, 40 and 60 lie between accepted kinds, so a check of the smallest and largest value would
    // let them through. 0xffffffff is -1 when taken as signed.
    for (uint32_t kind : {30u, 40u, 60u, 1u, 0xffffffffu}) {
        const std::vector<uint8_t> bytes = Bytes().append(header(1, 0, kind)).append(body);
        MemoryReadStream stream(bytes, BufferOwnership::Borrow);
        EXPECT_FALSE(MapPackage().deserialize(stream)) << kind;
    }
    // Kind 0 was accepted above with the same body, so the refusal here comes from type 4.
    const std::vector<uint8_t> badType = Bytes().append(header(1, 4, 0)).append(body);
    MemoryReadStream stream(badType, BufferOwnership::Borrow);
    EXPECT_FALSE(MapPackage().deserialize(stream));
}

// The type in the stream wins over the map already held: the bitmap must give way to a points map
// before the body is read, or the body would be read with the wrong layout. The timestamp 9 proves
// that the new map was filled.
TEST(MapPackage, reading_type_1_replaces_a_bitmap_with_a_points_map)
{
    MapPackage package(lp::BitmapMap(), MapType::Bitmap, MapKind::Explorer, false);
    const std::vector<uint8_t> bytes =
        Bytes().append(header(1, 1, 0)).append(serializedBytes(lp::PointsMap(9)));
    MemoryReadStream stream(bytes, BufferOwnership::Borrow);
    ASSERT_TRUE(package.deserialize(stream));
    EXPECT_EQ(package.getMap().getMapType(), MapType::Points);
    EXPECT_EQ(package.getMap().getMapTimestamp(), 9u);
}

// The flag does not say whether a body follows. A reader that skipped the 24 bytes would leave the
// stream out of step, so the map is read and present although hasMap answers false.
TEST(MapPackage, a_zero_has_map_byte_still_reads_the_body)
{
    const std::vector<uint8_t> bytes = Bytes().append(header(0, 0, 0)).append(std::vector<uint8_t>(24));
    MemoryReadStream stream(bytes, BufferOwnership::Borrow);
    MapPackage package;
    ASSERT_TRUE(package.deserialize(stream));
    EXPECT_FALSE(package.hasMap());
    EXPECT_FALSE(package.getMap().isNull());
}

TEST(MapPackage, short_streams_fail_and_a_refused_header_throws)
{
    const std::vector<uint8_t> full = Bytes().append(header(1, 0, 0)).append(std::vector<uint8_t>(24));
    // Lengths 0 to 9 cut the header and 10 to 33 cut the body; the full 34 are left out because
    // they succeed.
    for (size_t length = 0; length < full.size(); ++length) {
        MemoryReadStream stream(full.data(), length, BufferOwnership::Borrow);
        EXPECT_FALSE(MapPackage().deserialize(stream)) << length;
    }
    // A stream that cannot be written refuses the first header bytes, and that surfaces as an
    // exception, unlike the false return of a package without a map.
    MemoryReadStream readOnly(full, BufferOwnership::Borrow);
    const MapPackage package(lp::BitmapMap(), MapType::Bitmap, MapKind::Explorer, false);
    EXPECT_THROW(package.serialize(readOnly), std::runtime_error);
}

} // namespace
} // namespace vemo::robot_platforms::detail::objects
