/*
 * Checks the JSON forms of neighbour reports and the text forms of device ids. The value table
 * decodes a JSON text into a type, encodes it again and compares the outcome with the expected
 * text or error. The second test calls the id parser directly, because the reports depend on it
 * for their device_id.
 */
#include "features/schedule/neighbor_device_report.h"
#include "message/schedule/neighbor_robot_info.h"

#include "sdk/core/value_case_table.h"

namespace vemo::features::schedule {
namespace {

using namespace pilotdeck::test;

// The full encoding of a motion status in which nothing was given; the path is written as an empty
// array rather than left out.
#define MOTION_ZERO R"({"x":0.0,"y":0.0,"yaw":0.0,"vx":0.0,"vy":0.0,"omega":0.0,"path_points":[]})"

TEST(NeighbourValues, decode_and_encode_by_their_key_tables) {
    // An expectation starting with "!" names an error instead of JSON. Local time travels as text:
    // 8589934592 is 2^33, too large for 32 bits, and the plain number 5 is refused. Fractions such
    // as 0.125 and 0.5 are exact in binary, so they print unchanged after a round trip.
    runValueCases({
        {"report", roundTrip<NeighborDeviceReport>,
         R"({"device_id":"{00112233445566778899AABBCCDDEEFF}","timestamp":1,"local_time":"8589934592",
             "motion_status":{"path_points":[{"x":0.125}]}})",
         R"({"device_id":"00112233-4455-6677-8899-aabbccddeeff","timestamp":1,"latency":0,"status_flags":0,
             "robot_size":0.0,"local_time":"8589934592","motion_status":{"x":0.0,"y":0.0,"yaw":0.0,"vx":0.0,"vy":0.0,
             "omega":0.0,"path_points":[{"x":0.125,"y":0.0}]}})"},
        {"missing device id", roundTrip<NeighborDeviceReport>, "{}", "!invalid uuid string"},
        {"local time as a number", roundTrip<NeighborDeviceReport>,
         R"({"device_id":"00112233445566778899aabbccddeeff","local_time":5})", "!asCString"},
        {"motion with empty path", roundTrip<RobotMotionStatus>, "{}", MOTION_ZERO},
        {"neighbour info negative timestamp", roundTrip<message::schedule::NeighborRobotInfo>,
         R"({"device_id":"r1","timestamp":"-5","robot_size":0.5})",
         R"({"device_id":"r1","pose":{"x":0.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0},
             "robot_size":0.5,"timestamp":"-5"})"},
    });
}

TEST(DeviceId, reads_every_accepted_form_and_refuses_the_rest) {
    const std::string canonical = "00112233-4455-6677-8899-aabbccddeeff";
    const boost::uuids::uuid id = core::deviceIdFromText(canonical);
    // Bytes keep the order of the text: the leading pair 00 lands in data[0], the final ff in
    // data[15].
    EXPECT_EQ(0x00, id.data[0]);
    EXPECT_EQ(0xff, id.data[15]);
    // Upper case, missing hyphens and a pair of braces are all accepted, but the output is the
    // lower-case hyphenated form each time.
    for (const char* text : {"00112233-4455-6677-8899-AABBCCDDEEFF", "00112233445566778899aabbccddeeff",
                             "{00112233-4455-6677-8899-aabbccddeeff}", "{00112233445566778899aabbccddeeff}"}) {
        EXPECT_EQ(canonical, core::deviceIdToText(core::deviceIdFromText(text))) << text;
    }
    // Hyphens must be all present or all absent, and braces must come in pairs. Also refused are
    // 31 digits, a trailing space and the non-hex digit g.
    for (const char* text : {"", "00112233-44556677-8899-aabbccddeeff", "00112233445566778899aabbccddeef",
                             "00112233-4455-6677-8899-aabbccddeeff ", "{00112233445566778899aabbccddeeff",
                             "00112233445566778899aabbccddeeff}", "0011223g445566778899aabbccddeeff",
                             "0011223344556677-8899aabbccddeeff"}) {
        EXPECT_THROW(core::deviceIdFromText(text), std::runtime_error) << text;
    }
}

} // namespace
} // namespace vemo::features::schedule
