/*
 * Rebuilds line, pose, point and polygon layers from the sections of a map file. Each factory
 * adopts the metadata into a new layer, takes the entry count out of it, decompresses the body and
 * reads that many entries through a BodyCursor. Nothing in the body marks where a field begins, so
 * the reads have to keep the exact order and widths used by the section writers. A numeric field
 * cut short throws with its own code word, and the unfinished layer is dropped.
 */
#include "robot_platforms/objects/detail/entry_layer_factories.h"

#include "robot_platforms/objects/detail/body_cursor.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/polygon_area_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"

namespace vemo::robot_platforms::objects::detail {

namespace {

// Smallest encoded entries: empty strings, no tags, empty metadata.
constexpr size_t MIN_POINT_ENTRY = 4 + 12 + 1;
// 4 bytes of id, 1 of vertex count and 2 of empty metadata make 7. This must remain the size of
// the smallest entry: a larger value would make reserve fall short for valid bodies.
constexpr size_t MIN_POLYGON_ENTRY = 4 + 1 + 2;

void readTags(BodyCursor& cursor, std::vector<std::string>& tags, const char* countWord)
{
    // The count is a single byte, so even a damaged body makes this resize to 255 strings at most.
    const uint8_t count = cursor.num<uint8_t>(countWord);
    tags.resize(count);
    for (auto& tag : tags) cursor.text(tag);
}

} // namespace

boost::shared_ptr<MapLayer> LineMapLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                     const uint8_t* begin, const uint8_t* end,
                                                                     int compressionType)
{
    auto layer = adopt<LineMapLayer>(metadata);
    // Erases "count" from the layer's own metadata. From then on the number of lines held is the
    // only count, and LineMapSectionWriter derives the text from it again on saving.
    const uint32_t count = takeEntryCount(layer->metadata(), "LinesCountOfLineMapNotFoundInMetadata",
                                          "LinesCountOfLineMapTooLargeForSizeT");
    const Body body = decompressedBody(begin, end, compressionType);
    // The cursor keeps plain pointers, so the bytes behind body have to stay in place until the
    // loop is done.
    BodyCursor cursor(body.begin, body.end);
    std::string name;
    for (uint32_t i = 0; i < count; ++i) {
        cursor.text(name);
        // Names are the keys of the container. emplace leaves an existing entry alone and reports
        // false, so a repeated name becomes an error instead of a silently missing line.
        auto inserted = layer->lines().emplace(name, LineEntry{});
        if (!inserted.second) VEMO_THROW_COMPOSITE_MAP("LineNameInLineMapDuplicated");
        // Filled in place through this reference. An exception halfway leaves a partial entry, but
        // only in the local layer, which is not returned then.
        LineEntry& line = inserted.first->second;
        line.name = name;
        line.start.x = cursor.real("ReadStartXOfLineFailed");
        line.start.y = cursor.real("ReadStartYOfLineFailed");
        line.end.x = cursor.real("ReadEndXOfLineFailed");
        line.end.y = cursor.real("ReadEndYOfLineFailed");
        cursor.metadata(line.metadata);
    }
    return layer;
}

boost::shared_ptr<MapLayer> PoseMapLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                     const uint8_t* begin, const uint8_t* end,
                                                                     int compressionType)
{
    auto layer = adopt<PoseMapLayer>(metadata);
    const uint32_t count = takeEntryCount(layer->metadata(), "PoseEntryCountOfPoseMapNotFoundInMetadata",
                                          "PoseEntryCountOfPoseMapTooLargeForSizeT");
    const Body body = decompressedBody(begin, end, compressionType);
    BodyCursor cursor(body.begin, body.end);
    std::string name;
    for (uint32_t i = 0; i < count; ++i) {
        cursor.text(name);
        auto inserted = layer->poses().emplace(name, core::PoseEntry{});
        if (!inserted.second) VEMO_THROW_COMPOSITE_MAP("PoseEntryNameInPoseMapDuplicated");
        core::PoseEntry& entry = inserted.first->second;
        entry.name = name;
        // Tags sit between the name and the pose, with their own one-byte count in front, as
        // PoseMapSectionWriter puts them.
        readTags(cursor, entry.tags, "ReadTagCntOfPoseEntryFailed");
        // Stored in single precision and widened, so a pose saved with x = 0.1 comes back as about
        // 0.1000000015.
        entry.pose.x = cursor.real("ReadPoseXInPoseEntryFailed");
        entry.pose.y = cursor.real("ReadPoseYInPoseEntryFailed");
        entry.pose.yaw = cursor.real("ReadPoseYawInPoseEntryFailed");
        entry.flags = cursor.num<uint8_t>("ReadFlagsOfPoseEntryFailed");
        cursor.metadata(entry.metadata);
    }
    return layer;
}

boost::shared_ptr<MapLayer> PointsMapLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                       const uint8_t* begin, const uint8_t* end,
                                                                       int compressionType)
{
    auto layer = adopt<PointsMapLayer>(metadata);
    const uint32_t count = takeEntryCount(layer->metadata(), "PointEntryCountOfPointMapNotFoundInMetadata",
                                          "PointEntryCountOfPointMapTooLargeForSizeT");
    const Body body = decompressedBody(begin, end, compressionType);
    BodyCursor cursor(body.begin, body.end);
    auto& points = layer->points();
    // Room for the claimed count, but for no more entries than the bytes left could hold: with 170
    // bytes and a count of 4000000000 it reserves 170 / 17 = 10. The loop still goes by count and
    // throws once the bytes run out.
    points.reserve(cursor.reserveFor(count, MIN_POINT_ENTRY));
    for (uint32_t i = 0; i < count; ++i) {
        // Points are kept in body order and their ids are not compared, so two points with the
        // same id both stay.
        auto& point = points.emplace_back();
        point.id = cursor.num<uint32_t>("ReadPointIdOfPointEntryFailed");
        point.location.x = cursor.real("ReadPointXInPointEntryFailed");
        point.location.y = cursor.real("ReadPointYInPointEntryFailed");
        point.circular_error_probability = cursor.num<float>("ReadPointCircularErrorProbabilityInPointEntryFailed");
        readTags(cursor, point.tags, "ReadTagCntOfPointEntryFailed");
    }
    return layer;
}

boost::shared_ptr<MapLayer> PolygonAreaLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                         const uint8_t* begin, const uint8_t* end,
                                                                         int compressionType)
{
    auto layer = adopt<PolygonAreaMapLayer>(metadata);
    const uint32_t count = takeEntryCount(layer->metadata(), "AreaEntryCountOfPolygonAreaMapNotFoundInMetadata",
                                          "AreaEntryCountOfPolygonAreaMapTooLargeForSizeT");
    const Body body = decompressedBody(begin, end, compressionType);
    BodyCursor cursor(body.begin, body.end);
    auto& areas = layer->areas();
    // Same bound as for points, with 7 bytes as the smallest area: 70 bytes left reserve 10 areas
    // at most. Areas with vertices are larger, so fewer may really follow.
    areas.reserve(cursor.reserveFor(count, MIN_POLYGON_ENTRY));
    for (uint32_t i = 0; i < count; ++i) {
        auto& area = areas.emplace_back();
        area.id = cursor.num<uint32_t>("ReadAreaIdOfPolygonAreaEntryFailed");
        area.pointCount = cursor.num<uint8_t>("ReadAreaCountInPolygonAreaEntryFailed");
        // The counter is as wide as the stored count and still ends: for 255 vertices it runs from
        // 0 to 254 and stops on reaching 255, before it could wrap. Afterwards pointCount equals
        // points.size().
        for (uint8_t p = 0; p < area.pointCount; ++p) {
            core::Location& point = area.points.emplace_back();
            point.x = cursor.real("ReadAreaPxInPolygonAreaEntryFailed");
            point.y = cursor.real("ReadAreaPyInPolygonAreaEntryFailed");
        }
        // Follows the last vertex directly, so a wrong vertex count would make coordinates be read
        // as metadata.
        cursor.metadata(area.metadata);
    }
    return layer;
}

} // namespace vemo::robot_platforms::objects::detail
