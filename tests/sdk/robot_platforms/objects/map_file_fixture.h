// Small composite maps with one layer of each kind, and byte-level helpers to
// save, load and hand-build map files for the reader and writer tests.
#pragma once

#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "robot_platforms/objects/composite_map_writer_impl.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/polygon_area_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "robot_platforms/objects/unknown_map_layer.h"
#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vemo::robot_platforms::objects::testing {

using Bytes = std::vector<uint8_t>;

// Only the first length() bytes of the stream's buffer are returned, so the result holds exactly
// what the writer produced even if the buffer is larger.
inline Bytes save(const CompositeMap& map)
{
    system::io::MemoryWriteStream stream;
    CompositeMapWriterImpl writer;
    writer.saveToStream(map, stream);
    return Bytes(stream.buffer().begin(), stream.buffer().begin() + stream.length());
}

// The stream borrows the bytes instead of taking them over, so they must stay alive and unchanged
// while the reader runs; both end within this call. What the reader throws passes through to the
// caller, which loadFailure relies on.
inline boost::shared_ptr<CompositeMap> load(const Bytes& bytes)
{
    system::io::MemoryReadStream stream(bytes, system::io::BufferOwnership::Borrow);
    CompositeMapReaderImpl reader;
    return reader.loadFromStream(stream);
}

// The code word of the CompositeMapException that loading raises, or "" when it loads.
inline std::string loadFailure(const Bytes& bytes)
{
    try {
        load(bytes);
    } catch (const CompositeMapException& e) {
        return e.message();
    }
    return "";
}

// Counterpart of loadFailure for the writer. Only CompositeMapException is turned into text;
// another exception type leaves the function and fails the test that called it.
inline std::string saveFailure(const CompositeMap& map)
{
    try {
        save(map);
    } catch (const CompositeMapException& e) {
        return e.message();
    }
    return "";
}

// The type word is passed in and not derived from Layer, so a test can pair a class with a word of
// its choice. A null compression leaves the metadata key out altogether, while an empty string
// would store the key with an empty value.
template <typename Layer>
boost::shared_ptr<Layer> newLayer(const char* type, const char* name, const char* compression = nullptr)
{
    auto layer = boost::make_shared<Layer>();
    layer->setName(name);
    layer->setType(type);
    if (compression != nullptr) layer->metadata()["compression"] = compression;
    return layer;
}

inline boost::shared_ptr<GridMapLayer> smallGrid(const char* compression = nullptr)
{
    auto grid = newLayer<GridMapLayer>(GRID_MAP_LAYER_TYPE, "g", compression);
    grid->setUsage("explore");
    grid->setOrigin(-1.5, 2, 0);
    grid->setDimension(4, 2);
    grid->setResolution(0.5f, 0.5f);
    // The cell count has to match the dimension: 4 * 2 = 8 bytes. Five equal bytes come first and
    // three different ones follow, so a compressed grid holds both a run and single values.
    grid->mapData() = {0, 0, 0, 0, 0, 255, 127, 0x81};
    return grid;
}

inline boost::shared_ptr<LineMapLayer> smallLines(const char* compression = nullptr)
{
    auto lines = newLayer<LineMapLayer>(LINE_MAP_LAYER_TYPE, "l", compression);
    // The map key repeats the entry's own name; keep the two equal when changing either.
    lines->lines()["w1"] = LineEntry{"w1", {1, 2, 0}, {3, 4, 0}, {{"k", "v"}}};
    return lines;
}

// One pose, stored under a key equal to its name. The numbers 1, -2 and 0.5 are exact in binary
// floating point, so they survive a narrowing to float and can be compared for equality.
inline boost::shared_ptr<PoseMapLayer> smallPoses(const char* compression = nullptr)
{
    auto poses = newLayer<PoseMapLayer>(POSE_MAP_LAYER_TYPE, "p", compression);
    core::PoseEntry entry;
    entry.name = "home_dock";
    entry.tags = {"a"};
    entry.pose.x = 1;
    entry.pose.y = -2;
    entry.pose.yaw = 0.5;
    entry.flags = 3;
    poses->poses()["home_dock"] = entry;
    return poses;
}

inline boost::shared_ptr<PointsMapLayer> smallPoints(const char* compression = nullptr)
{
    auto points = newLayer<PointsMapLayer>(POINTS_MAP_LAYER_TYPE, "u", compression);
    features::location_provider::PointPDF point;
    point.id = 7;
    point.location = {0.5, 1.5, 0};
    // Like the coordinates above, 0.25 has an exact float form, so a loaded point can be compared
    // without a tolerance.
    point.circular_error_probability = 0.25f;
    point.tags = {"t"};
    points->points().push_back(point);
    return points;
}

// Sets just x and roll of the camera pose; the other pose fields keep their defaults.
inline boost::shared_ptr<ImageFeaturesMapLayer> smallFeatures(const char* compression = nullptr)
{
    auto features = newLayer<ImageFeaturesMapLayer>(IMAGE_FEATURES_MAP_LAYER_TYPE, "f", compression);
    features->setFeatureType(2);
    features::location_provider::ImageFeatureEntry entry;
    entry.database_id = 9;
    entry.camera_pose.x = 1;
    entry.camera_pose.roll = 0.25;
    entry.features = {1, 2, 3};
    features->featureObservations().push_back(entry);
    return features;
}

inline boost::shared_ptr<RectangleAreaMapLayer> smallAreas(const char* compression = nullptr)
{
    auto areas = newLayer<RectangleAreaMapLayer>(RECTANGLE_AREA_MAP_LAYER_TYPE, "r", compression);
    // The layer's id is text and the area's id below is the number 5, two different values, so a
    // mix-up of the two shows in a comparison.
    areas->setId("7");
    features::artifact_provider::RectangleArea area(
        5, core::OrientedRect(0, 0, 2, 0, 0.5f), features::artifact_provider::ArtifactUsage::ForbiddenArea);
    area.metadata["m"] = "n";
    areas->areas().push_back(area);
    return areas;
}

inline boost::shared_ptr<PolygonAreaMapLayer> smallPolygons(const char* compression = nullptr)
{
    auto polygons = newLayer<PolygonAreaMapLayer>(POLYGON_AREA_MAP_LAYER_TYPE, "y", compression);
    PolygonAreaEntry area;
    area.id = 4;
    // The count is a field of its own and is not derived from the list, so it must be kept equal
    // to the number of points set on the next line.
    area.pointCount = 3;
    area.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    polygons->areas().push_back(area);
    return polygons;
}

// Takes no compression word, unlike the other small layers, and uses a type word that is not one
// of the layer type constants.
inline boost::shared_ptr<UnknownMapLayer> smallUnknown()
{
    auto unknown = newLayer<UnknownMapLayer>("vnd.other/thing", "x");
    unknown->body() = {9, 8, 7};
    return unknown;
}

inline CompositeMap mapOfEveryKind(const char* compression = nullptr)
{
    CompositeMap map;
    map.metadata()["author"] = "me";
    // The layer order is fixed, so a test may pick a layer by index: the grid is 0 and the unknown
    // layer is 7. The compression word reaches the first seven layers but not the unknown one.
    map.maps() = {smallGrid(compression),     smallLines(compression),    smallPoses(compression),
                  smallPoints(compression),   smallFeatures(compression), smallAreas(compression),
                  smallPolygons(compression), smallUnknown()};
    return map;
}

// Little-endian byte building for hand-made files.
struct ByteBuilder {
    Bytes bytes;
    ByteBuilder& u8(uint8_t v) { bytes.push_back(v); return *this; }
    // Low byte first: 0x1234 becomes 34 12. u32 builds on this with the low half first, so
    // 0x12345678 becomes 78 56 34 12.
    ByteBuilder& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    ByteBuilder& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    // Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is written as
    // 00 00 80 3F.
    ByteBuilder& f32(float v) { uint32_t b; std::memcpy(&b, &v, 4); return u32(b); }
    // A 16-bit length followed by the characters, without a terminator: "ab" becomes 02 00 61 62.
    // The text must be at most 65535 bytes long, as the length is cut to 16 bits.
    ByteBuilder& str(const std::string& s) { u16(uint16_t(s.size())); bytes.insert(bytes.end(), s.begin(), s.end()); return *this; }
    // The entry count, then each key and value in the order given. Taking a vector instead of a
    // map lets a test write repeated or unsorted keys.
    ByteBuilder& metadata(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        u16(uint16_t(entries.size()));
        for (const auto& [k, v] : entries) str(k).str(v);
        return *this;
    }
    // Appends without a length prefix, which also makes it the way to write truncated or malformed
    // content.
    ByteBuilder& raw(const Bytes& b) { bytes.insert(bytes.end(), b.begin(), b.end()); return *this; }
};

// A file with an empty file metadata block and the given sections.
inline Bytes fileOf(const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, Bytes>>& sections)
{
    ByteBuilder file;
    // The closing u16(0) is the entry count of the empty file metadata, the same two bytes that
    // metadata({}) would write.
    file.raw({'N', 'V', 'C', 'M'}).u16(18).u16(1).u16(1).u16(1).u32(uint32_t(sections.size())).u16(0);
    for (const auto& [metadata, body] : sections) {
        ByteBuilder block;
        block.metadata(metadata);
        // A section's length counts its own four bytes as well. With empty metadata (2 bytes) and
        // a 3-byte body it is 4 + 2 + 3 = 9. The metadata goes into a separate builder first
        // because its size is needed before its bytes are written.
        file.u32(uint32_t(4 + block.bytes.size() + body.size())).raw(block.bytes).raw(body);
    }
    return file.bytes;
}

} // namespace vemo::robot_platforms::objects::testing
