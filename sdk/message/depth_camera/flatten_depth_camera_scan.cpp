/*
 * Gives flattened scan points two JSON forms: objects with named members through the record
 * codecs, and one packed blob through toPackedJson and its readers. The two field tables drive the
 * packed form in both directions, so packPoints and unpackPoints agree on field order and record
 * size.
 */
#include "message/depth_camera/flatten_depth_camera_scan.h"

#include "system/codec/byte_blob.h"
#include "system/codec/json_record.h"
#include "core/packed_blob.h"

#include <stdexcept>

using namespace vemo::message::depth_camera;
using vemo::core::PackedRecordReader;
using vemo::core::PackedRecordWriter;

VEMO_JSON_RECORD(FlattenDepthCameraPoint,
                 member("dist", &FlattenDepthCameraPoint::dist),
                 member("angle", &FlattenDepthCameraPoint::angle))
VEMO_JSON_RECORD(FlattenDepthCameraPointV2,
                 member("dist", &FlattenDepthCameraPointV2::dist),
                 member("angle", &FlattenDepthCameraPointV2::angle),
                 member("height", &FlattenDepthCameraPointV2::height),
                 member("safe_distance", &FlattenDepthCameraPointV2::safe_distance))
VEMO_JSON_RECORD(FlattenDepthCameraScan,
                 member("scan", &FlattenDepthCameraScan::points),
                 member("pose", &FlattenDepthCameraScan::pose))
VEMO_JSON_RECORD(FlattenDepthCameraScanV2,
                 member("scan", &FlattenDepthCameraScanV2::points),
                 member("pose", &FlattenDepthCameraScanV2::pose))

namespace {

// Float fields of each record, in record order.
constexpr float FlattenDepthCameraPoint::*pointFields[] = {&FlattenDepthCameraPoint::dist,
                                                           &FlattenDepthCameraPoint::angle};
// The order sets where each float sits in a packed record. Moving or adding an entry changes the
// format for writing and reading alike.
constexpr float FlattenDepthCameraPointV2::*pointV2Fields[] = {
    &FlattenDepthCameraPointV2::dist, &FlattenDepthCameraPointV2::angle,
    &FlattenDepthCameraPointV2::height, &FlattenDepthCameraPointV2::safe_distance};

// N is deduced from the field table and each field takes 4 bytes, so two fields make records of 8
// bytes and four make 16.
template <typename P, size_t N>
Json::Value packPoints(const std::vector<P>& points, float P::*const (&fields)[N]) {
    return vemo::core::encodePackedBlob(points, N * 4, [&](const P& point, PackedRecordWriter& out) {
        for (auto field : fields) {
            out.putFloat(point.*field);
        }
    });
}

// Whole records only: trailing bytes that do not fill one are dropped.
template <typename P, size_t N>
std::vector<P> unpackPoints(const Json::Value& json, float P::*const (&fields)[N]) {
    const std::vector<uint8_t> bytes = vemo::core::decodeByteBlob(json);
    // Integer division leaves the remainder out: 35 bytes at 16 per record give 2 points, and 3
    // bytes are ignored.
    const size_t count = bytes.size() / (N * 4);
    // The reader gets the length of the whole records, 32 bytes in that case, which is exactly
    // what the loops below take.
    PackedRecordReader in(bytes.data(), count * N * 4);
    std::vector<P> points(count);
    for (P& point : points) {
        for (auto field : fields) {
            point.*field = in.getFloat();
        }
    }
    return points;
}

} // namespace

namespace vemo::message::depth_camera {

Json::Value toPackedJson(const std::vector<FlattenDepthCameraPoint>& points) {
    return packPoints(points, pointFields);
}
Json::Value toPackedJson(const std::vector<FlattenDepthCameraPointV2>& points) {
    return packPoints(points, pointV2Fields);
}
// A single point is packed as a list of one, so pointsV2FromPackedJson can read it too.
Json::Value toPackedJson(const FlattenDepthCameraPointV2& point) {
    return packPoints(std::vector<FlattenDepthCameraPointV2>{point}, pointV2Fields);
}
// Nothing in the bytes tells the two forms apart: a 16-byte V2 record read here becomes two
// points, the second made of height and safe_distance.
std::vector<FlattenDepthCameraPoint> pointsFromPackedJson(const Json::Value& json) {
    return unpackPoints(json, pointFields);
}
std::vector<FlattenDepthCameraPointV2> pointsV2FromPackedJson(const Json::Value& json) {
    return unpackPoints(json, pointV2Fields);
}
FlattenDepthCameraPointV2 pointV2FromPackedJson(const Json::Value& json) {
    const std::vector<FlattenDepthCameraPointV2> points = pointsV2FromPackedJson(json);
    // A blob shorter than 16 bytes holds no whole record and ends here; records after the first
    // are ignored.
    if (points.empty()) {
        throw std::runtime_error("invalid_data");
    }
    return points.front();
}

} // namespace vemo::message::depth_camera
