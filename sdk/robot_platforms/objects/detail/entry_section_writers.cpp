/*
 * Encodes the entry layers into sections, in the field order the layer factories read back. Each
 * writeMapSection casts the layer to its concrete type, puts its metadata with a fresh "count"
 * into the shared metadata buffer, appends the entries to the shared body buffer and hands over to
 * compressAndWrite. The body has no separators or offsets, so a change to a field's width or place
 * has to be made in the matching reader too.
 */
#include "robot_platforms/objects/detail/entry_section_writers.h"

#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/points_map_layer.h"
#include "robot_platforms/objects/polygon_area_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vemo::robot_platforms::objects::detail {

namespace {

using Base = CompositeMapRwImplBase;
using Bytes = Base::Bytes;

// Narrows to a 4-byte float, which keeps about 7 significant digits: 1234.56789 is stored as
// roughly 1234.56787.
void appendReal(Bytes& body, double value)
{
    Base::appendNum(body, static_cast<float>(value));
}

void appendTags(Bytes& body, const std::vector<std::string>& tags, const char* tooMany)
{
    // The count takes one byte: 255 tags pass, while 256 would be stored as 0 and make the reader
    // take tag text for the next fields.
    if (tags.size() > 255) VEMO_THROW_COMPOSITE_MAP(tooMany);
    Base::appendNum(body, static_cast<uint8_t>(tags.size()));
    for (const auto& tag : tags) Base::serializeStrAppToMem(tag, body);
}

// Loading strips "count" from the metadata, so it is put back here from the entries now held: a
// layer loaded with 2 lines and given a third is written with "3".
void countedMetadata(const MapLayer& layer, size_t count, Bytes& buffer)
{
    Base::serializeMetadataWithOverwriteKvAppToMem(layer.metadata(), "count", buffer, std::to_string(count));
}

} // namespace

void LineMapSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    // The writer was picked by the layer's "type" text, which does not prove its class, hence a
    // cast with a failure word of its own.
    const auto& lines = downCast<LineMapLayer>(layer, "DownCastToLineMapLayerFailed");
    countedMetadata(lines, lines.lines().size(), metadataBuffer());
    Bytes& body = bodyBuffer();
    for (const auto& [name, line] : lines.lines()) {
        // The container key is written, not line.name. Keys are unique, as the reader demands, and
        // a differing line.name does not reach the file.
        Base::serializeStrAppToMem(name, body);
        appendReal(body, line.start.x);
        appendReal(body, line.start.y);
        appendReal(body, line.end.x);
        appendReal(body, line.end.y);
        Base::serializeMetadataAppToMem(line.metadata, body);
    }
    compressAndWrite(stream, lines, body.data(), body.size());
}

void PoseMapSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    const auto& poses = downCast<PoseMapLayer>(layer, "DownCastToPoseMapLayerFailed");
    countedMetadata(poses, poses.poses().size(), metadataBuffer());
    Bytes& body = bodyBuffer();
    // The key serves as the name here too, followed by tags, three floats, flags and metadata, the
    // order PoseMapLayerFactory expects.
    for (const auto& [name, entry] : poses.poses()) {
        Base::serializeStrAppToMem(name, body);
        appendTags(body, entry.tags, "TooManyTagsInOnePoseEntry");
        appendReal(body, entry.pose.x);
        appendReal(body, entry.pose.y);
        appendReal(body, entry.pose.yaw);
        Base::appendNum(body, entry.flags);
        Base::serializeMetadataAppToMem(entry.metadata, body);
    }
    compressAndWrite(stream, poses, body.data(), body.size());
}

void PointsMapSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    const auto& points = downCast<PointsMapLayer>(layer, "DownCastToPointsMapLayerFailed");
    countedMetadata(points, points.points().size(), metadataBuffer());
    Bytes& body = bodyBuffer();
    for (const auto& point : points.points()) {
        Base::appendNum(body, point.id);
        appendReal(body, point.location.x);
        appendReal(body, point.location.y);
        // Written in the member's own type, while PointsMapLayerFactory reads a 4-byte float here.
        // Widening the member to double would shift all fields after it.
        Base::appendNum(body, point.circular_error_probability);
        // A point ends with its tags and has no metadata block, so an untagged one takes 4 + 12 +
        // 1 = 17 bytes, the minimum the reader reserves by.
        appendTags(body, point.tags, "TooManyTagsInOnePointPdfEntry");
    }
    compressAndWrite(stream, points, body.data(), body.size());
}

void ImageFeaturesMapSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    const auto& features = downCast<ImageFeaturesMapLayer>(layer, "DownCastToImageFeaturesMapLayerFailed");
    countedMetadata(features, features.featureObservations().size(), metadataBuffer());
    Bytes& body = bodyBuffer();
    for (const auto& entry : features.featureObservations()) {
        Base::appendNum(body, entry.database_id);
        const auto& pose = entry.camera_pose;
        // The order of this list is part of the file layout: position first, then yaw, pitch and
        // roll, 24 bytes in all.
        for (double value : {pose.x, pose.y, pose.z, pose.yaw, pose.pitch, pose.roll}) appendReal(body, value);
        if (entry.features.size() > std::numeric_limits<uint32_t>::max()) {
            VEMO_THROW_COMPOSITE_MAP("TooManyFeaturesInOneFeaturesObservationEntry");
        }
        Base::appendNum(body, static_cast<uint32_t>(entry.features.size()));
        // Each element becomes one body byte, so the 32-bit count written just before is also the
        // byte length of this block. A reader needs it to find the next entry.
        body.insert(body.end(), entry.features.begin(), entry.features.end());
    }
    compressAndWrite(stream, features, body.data(), body.size());
}

void RectangleAreaMapSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    const auto& areas = downCast<RectangleAreaMapLayer>(layer, "DownCastToRectangleAreaMapLayerFailed");
    // The entries below are always the version-1 layout, whatever the layer was read with.
    const Base::Override overrides[] = {{"count", std::to_string(areas.areas().size())},
                                        {"version", RECTANGLE_AREA_LAYOUT_VERSION_TEXT}};
    // The 2 is the length of the overrides array and has to change with it.
    Base::serializeMetadataWithOverridesAppToMem(areas.metadata(), overrides, 2, metadataBuffer());
    Bytes& body = bodyBuffer();
    for (const auto& area : areas.areas()) {
        Base::appendNum(body, area.id);
        // These are single-precision values already and skip appendReal. The float loop variable
        // fixes each at 4 bytes.
        for (float value : {area.rect.startX, area.rect.startY, area.rect.endX, area.rect.endY, area.rect.halfWidth}) {
            Base::appendNum(body, value);
        }
        // The cast gives usage 4 bytes in the file, whatever width its own type has.
        Base::appendNum(body, static_cast<uint32_t>(area.usage));
        Base::serializeMetadataAppToMem(area.metadata, body);
    }
    compressAndWrite(stream, areas, body.data(), body.size());
}

void PolygonAreaLayerSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    const auto& polygons = downCast<PolygonAreaMapLayer>(layer, "DownCastToPolygonAreaMapLayerFailed");
    countedMetadata(polygons, polygons.areas().size(), metadataBuffer());
    Bytes& body = bodyBuffer();
    for (const auto& area : polygons.areas()) {
        Base::appendNum(body, area.id);
        // A count above the vertices held would misalign every later field.
        const size_t vertices = std::min<size_t>(area.pointCount, area.points.size());
        // With pointCount 5 and 3 points held this writes 3; with pointCount 2 and 3 held it
        // writes 2, and the third point is left out. The loop below uses the same number, so count
        // and coordinates agree.
        Base::appendNum(body, static_cast<uint8_t>(vertices));
        for (size_t p = 0; p < vertices; ++p) {
            appendReal(body, area.points[p].x);
            appendReal(body, area.points[p].y);
        }
        Base::serializeMetadataAppToMem(area.metadata, body);
    }
    compressAndWrite(stream, polygons, body.data(), body.size());
}

} // namespace vemo::robot_platforms::objects::detail
