/*
 * Runs small JSON texts through the decoders and encoders of the pose record types and compares
 * the re-encoded text with a written expectation. The first test hands a table to runValueCases,
 * in which a row gives a codec pair, an input and either the expected output or a refusal marked
 * by "!". Missing keys thus show up as the defaults that the encoder writes back. The second test
 * leaves the table because a key frame list travels as a binary blob inside the JSON, so it builds
 * frames in memory and checks their size and fields directly.
 */
#include "core/key_frame_pose.h"
#include "core/point_of_interest.h"
#include "core/pose_entry.h"
#include "core/timed_pose.h"
#include "core/visual_tag_pose.h"
#include "core/weighted_pose.h"
#include "system/codec/byte_blob.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/robot_floor_status.h"
#include "features/region.h"
#include "service/auxiliary_event_info.h"
#include "service/auxiliary_location_info.h"

#include "sdk/core/value_case_table.h"

namespace vemo::core {
namespace {

using namespace pilotdeck::test;
using features::Region;
using features::location_provider::AuxLocalizationStatus;
using features::location_provider::RobotFloorStatus;

// A macro and not a constant, because the rows join it to their neighbours by literal
// concatenation, which works only between string literals. The literal after it has to close each
// object still open: "}" for a record, "}}}" for an entry inside the payload map.
#define ZERO_POSE R"({"x":0.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0})"

// A default is tested by leaving its key out of the input and spelling it out in the expectation.
// Flags are cut to eight bits: 300 - 256 = 44. Timestamps and key frame ids are decimal text in
// JSON; 8589934593 is 2^33 + 1 and would come back as 1 if it passed through 32 bits. A key frame
// id given as the number 42 is refused, not converted.
TEST(PoseRecords, decode_and_encode_by_their_key_tables) {
    // Absence is not treated alike across the types: empty metadata and an empty entry map are
    // written as null, empty tags as [], and an elevator key that was missing stays missing, while
    // a null one comes back as "". A region has exactly four corners, so a fifth point is dropped
    // and absent ones become zero.
    runValueCases({
        {"entry keeps the low byte of flags", roundTrip<PoseEntry>,
         R"({"name":"a","tags":["t"],"flags":300,"metadata":{"k":"v"},"pose":{"x":1}})",
         R"({"name":"a","tags":["t"],"flags":44,"metadata":{"k":"v"},
             "pose":{"x":1.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0}})"},
        {"entry with empty metadata writes null", roundTrip<PoseEntry>, "{}",
         R"({"name":"","tags":[],"flags":0,"metadata":null,"pose":)" ZERO_POSE "}"},
        {"entry map keyed by member name", roundTrip<PoseEntryMap>,
         R"({"payload":{"p1":{"name":"dock","flags":1}}})",
         R"({"payload":{"p1":{"name":"dock","tags":[],"flags":1,"metadata":null,"pose":)" ZERO_POSE "}}}"},
        {"null payload is an empty map", roundTrip<PoseEntryMap>, R"({"payload":null})", R"({"payload":null})"},
        {"missing payload is an empty map", roundTrip<PoseEntryMap>, "{}", R"({"payload":null})"},
        {"payload must be an object", roundTrip<PoseEntryMap>, R"({"payload":[1]})", "!getMemberNames"},
        {"point of interest", roundTrip<PointOfInterest>, R"({"id":"7","pose_entry":{"name":"n"}})",
         R"({"id":"7","pose_entry":{"name":"n","tags":[],"flags":0,"metadata":null,"pose":)" ZERO_POSE "}}"},
        {"weighted pose", roundTrip<WeightedPose>, R"({"weight":0.5})", R"({"weight":0.5,"pose":)" ZERO_POSE "}"},
        {"timed pose keeps 64 bits", roundTrip<TimedPose>, R"({"timestamp":"8589934593","pose":{}})",
         R"({"timestamp":"8589934593","pose":)" ZERO_POSE "}"},
        {"key frame ids are decimal text", roundTrip<KeyFramePose>,
         R"({"id":"42","timestamp":"4294967296","pose":{}})",
         R"({"id":"42","timestamp":"4294967296","pose":)" ZERO_POSE "}"},
        {"key frame id as a number", roundTrip<KeyFramePose>, R"({"id":42})", "!asCString"},
        {"key frame list without its blob", roundTrip<KeyFramePoses>, "{}", "!value"},
        {"visual tag pose", roundTrip<VisualTagPose>, R"({"tagIds":[3,4]})",
         R"({"tagIds":[3,4],"pose":)" ZERO_POSE "}"},
        {"region keeps four corners and reads number as int", roundTrip<Region>,
         R"({"id":2,"label":"r","points":[{"x":1,"y":2},{"x":3},{},{"y":4},{"x":9}],"rad":0.5,"type":3,"number":6})",
         R"({"id":2,"label":"r","points":[{"x":1.0,"y":2.0},{"x":3.0,"y":0.0},{"x":0.0,"y":0.0},{"x":0.0,"y":4.0}],
             "rad":0.5,"type":3,"number":6})"},
        {"region with too few points fills zero corners", roundTrip<Region>, R"({"points":5})",
         R"({"id":0,"label":"","points":[{"x":0.0,"y":0.0},{"x":0.0,"y":0.0},{"x":0.0,"y":0.0},{"x":0.0,"y":0.0}],
             "rad":0.0,"type":0,"number":0})"},
        {"aux localisation status", roundTrip<AuxLocalizationStatus>, R"({"secondsSinceLastReport":17})",
         R"({"source":0,"enableMapUpdate":false,"isSupported":false,"secondsSinceLastReport":17})"},
        {"floor status without elevator", roundTrip<RobotFloorStatus>, R"({"building":"b","floor":"2"})",
         R"({"building":"b","floor":"2"})"},
        {"floor status with empty elevator", roundTrip<RobotFloorStatus>, R"({"elevatorIdRobotIn":""})",
         R"({"building":"","floor":"","elevatorIdRobotIn":""})"},
        {"floor status with null elevator", roundTrip<RobotFloorStatus>, R"({"elevatorIdRobotIn":null})",
         R"({"building":"","floor":"","elevatorIdRobotIn":""})"},
        {"auxiliary location", roundTrip<service::AuxiliaryLocationInfo>,
         R"({"current_pose":{"timestamp":"5"},"quality":0.25,"has_event":true,"pose_type":2})",
         R"({"current_pose":{"timestamp":"5","pose":)" ZERO_POSE R"(},"quality":0.25,"has_event":true,"pose_type":2})"},
        {"auxiliary event data copied", roundTrip<service::AuxiliaryEventInfo>, R"({"type":1,"data":[1,{"a":2}]})",
         R"({"type":1,"data":[1,{"a":2}]})"},
        {"records refuse arrays", roundTrip<PoseEntry>, "[]", "!requires objectValue"},
    });
}

// Checks the blob form of the list: two frames must give 2 * 64 = 128 bytes, and a length that is
// not a multiple of 64 must throw.
TEST(KeyFramePoses, travel_as_64_byte_records_and_refuse_partial_records) {
    KeyFramePoses frames(2);
    // Different fields are set in the two records, so a wrong record stride or field offset would
    // move a value into the wrong place.
    frames[0].id = 42;
    // 2^40 needs more than 32 bits, so a timestamp cut to 32 bits would read back as 0.
    frames[1].timestamp = 1ull << 40;
    frames[1].pose.roll = -1.5;
    const Json::Value json = toJson(frames);
    EXPECT_EQ(128u, decodeByteBlob(json["key_frame_poses"]).size());
    const KeyFramePoses back = fromJson<KeyFramePoses>(json);
    // Stops the test on a wrong count, since the lines below index both elements.
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(42u, back[0].id);
    EXPECT_EQ(1ull << 40, back[1].timestamp);
    EXPECT_EQ(-1.5, back[1].pose.roll);

    Json::Value partial;
    // 100 bytes hold one whole record of 64 and 36 bytes of a second. The decoder must refuse the
    // blob and not return the one complete frame.
    partial["key_frame_poses"] = encodeByteBlob(std::vector<uint8_t>(100, 1));
    EXPECT_THROW(fromJson<KeyFramePoses>(partial), std::invalid_argument);
}

} // namespace
} // namespace vemo::core
