/*
 * Converts a laser scan to JSON and back, packing the points into a blob of fixed-size records.
 * Decoding reads all members first, then builds a scan and fills it through its setters.
 */
#include "features/system_resource/laser_scan_json.h"

#include "system/codec/json_record.h"
#include "core/packed_blob.h"

using vemo::core::PackedRecordReader;
using vemo::core::PackedRecordWriter;
using vemo::features::system_resource::LASER_POINT_RECORD_SIZE;
using vemo::features::system_resource::LaserPoint;
using vemo::features::system_resource::LaserScan;

namespace {

// Writes 4 + 4 + 1 + 3 = 12 bytes, which must stay equal to LASER_POINT_RECORD_SIZE and in step
// with unpackPoint().
void packPoint(const LaserPoint& point, PackedRecordWriter& out) {
    out.putFloat(point.distance);
    out.putFloat(point.angle);
    out.putUInt8(point.valid ? 1 : 0);
    out.putZeros(3);
}

LaserPoint unpackPoint(PackedRecordReader& in) {
    LaserPoint point;
    point.distance = in.getFloat();
    point.angle = in.getFloat();
    // Any nonzero byte counts as valid, though packPoint() writes only 0 or 1.
    point.valid = in.getUInt8() != 0;
    // Steps over the reserved bytes so that the next record starts in the right place.
    in.skip(3);
    return point;
}

} // namespace

Json::Value vemo::core::JsonCodec<LaserScan>::encode(const LaserScan& scan) {
    // Must come first, since every accessor used below throws on a null handle.
    if (scan.isNull()) {
        return Json::Value();
    }
    Json::Value out;
    if (scan.getHasPose()) {
        out["x"] = scan.getPose().x;
        out["y"] = scan.getPose().y;
        out["yaw"] = scan.getPose().yaw;
    }
    out["laser_points"] = encodePackedBlob(scan.getLaserPoints(), LASER_POINT_RECORD_SIZE, packPoint);
    // Keeps the low 32 bits: 4294967301 is written as 5.
    out["timestamp"] = static_cast<uint32_t>(scan.getTimestamp());
    return out;
}

LaserScan vemo::core::JsonCodec<LaserScan>::decode(const Json::Value& json) {
    Pose pose;
    // A missing coordinate reads as 0.
    pose.x = memberOrNull(json, "x").asDouble();
    pose.y = memberOrNull(json, "y").asDouble();
    pose.yaw = memberOrNull(json, "yaw").asDouble();
    std::vector<LaserPoint> points =
        decodePackedBlob(memberOrNull(json, "laser_points"), LASER_POINT_RECORD_SIZE, unpackPoint);
    const uint32_t timestamp = memberOrNull(json, "timestamp").asUInt();
    LaserScan scan(points);
    // The constructor leaves the timestamp at 0; this call sets it, and the setter takes the
    // points along with it.
    scan.setLaserPoints(points, timestamp);
    scan.setPose(pose);
    // Needed besides setPose(), which does not touch the flag; without it, encoding the scan again
    // would drop the pose.
    scan.setHasPose();
    return scan;
}
