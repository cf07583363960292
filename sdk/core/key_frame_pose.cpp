/*
 * Gives key frames two JSON forms: a single one is an object with named members, while a list is
 * packed into one blob of fixed-size records. Packing and unpacking walk the same table of pose
 * fields, which keeps their layouts in step.
 */
#include "core/key_frame_pose.h"

#include "system/codec/json_record.h"
#include "core/packed_blob.h"

using vemo::core::KeyFramePose;
using vemo::core::KeyFramePoses;
using vemo::core::PackedRecordReader;
using vemo::core::PackedRecordWriter;

VEMO_JSON_RECORD(KeyFramePose,
                 member("pose", &KeyFramePose::pose),
                 member("id", &KeyFramePose::id),
                 member("timestamp", &KeyFramePose::timestamp))

namespace {

// Pose fields in record order: x, y, z, yaw, pitch, roll.
constexpr double vemo::core::Pose::*poseFields[] = {
    &vemo::core::Pose::x,   &vemo::core::Pose::y,     &vemo::core::Pose::z,
    &vemo::core::Pose::yaw, &vemo::core::Pose::pitch, &vemo::core::Pose::roll};

// Two 8-byte integers and six 8-byte doubles fill the record exactly: 16 + 48 = 64 bytes. A new
// field changes KEY_FRAME_RECORD_SIZE and both functions.
void packKeyFrame(const KeyFramePose& frame, PackedRecordWriter& out) {
    out.putUInt64(frame.id);
    out.putUInt64(frame.timestamp);
    for (auto field : poseFields) {
        out.putDouble(frame.pose.*field);
    }
}

// Reads in the order of the writes, as a record carries no field names.
KeyFramePose unpackKeyFrame(PackedRecordReader& in) {
    KeyFramePose frame;
    frame.id = in.getUInt64();
    frame.timestamp = in.getUInt64();
    for (auto field : poseFields) {
        frame.pose.*field = in.getDouble();
    }
    return frame;
}

} // namespace

Json::Value vemo::core::JsonCodec<KeyFramePoses>::encode(const KeyFramePoses& value) {
    Json::Value out;
    out["key_frame_poses"] = encodePackedBlob(value, KEY_FRAME_RECORD_SIZE, packKeyFrame);
    return out;
}

KeyFramePoses vemo::core::JsonCodec<KeyFramePoses>::decode(const Json::Value& json) {
    return decodePackedBlob(memberOrNull(json, "key_frame_poses"), KEY_FRAME_RECORD_SIZE, unpackKeyFrame);
}
