/*
 * Checks the JSON forms of motion, event and task values with a case table, then the packed entry
 * list, which travels as base64 text around a binary layout. The list tests compare the decoded
 * bytes with a layout written out by hand, read a list back, and feed in damaged ones. The last
 * test covers 64-bit integers sent as decimal text.
 */
#include "core/charge_control.h"
#include "core/diagnosis_info_internal_system_event.h"
#include "core/home_desc.h"
#include "core/movement_difference.h"
#include "core/navcore_shutdown_param.h"
#include "core/packed_value_entry.h"
#include "core/region_task.h"
#include "core/robot_speed.h"
#include "core/typed_segment.h"
#include "system/util/base64.h"

#include "sdk/core/value_case_table.h"

#include <boost/lexical_cast.hpp>

namespace vemo::core {
namespace {

using namespace pilotdeck::test;
using Entries = std::vector<PackedValueEntry>;

TEST(MotionEventTaskValues, decode_and_encode_by_their_key_tables) {
    // Number forms follow the member's type: the segment's end turns an input of 1 into 1.0, while
    // the region task's indexes keep 1 and 2 as integers. Rows expecting a text with a leading "!"
    // are refused.
    runValueCases({
        {"speed", roundTrip<RobotSpeed>, R"({"linearSpeed":{"x":0.5},"angularSpeed":0.25})",
         R"({"linearSpeed":{"x":0.5,"y":0.0},"angularSpeed":0.25})"},
        {"movement difference", roundTrip<MovementDifference>, "{}",
         R"({"positionDifference":{"x":0.0,"y":0.0},"angularDifference":0.0})"},
        {"internal system event", roundTrip<DiagnosisInfoInternalSystemEvent>, R"({"internalSystemEvent":12})",
         R"({"internalSystemEvent":12})"},
        {"empty region task", roundTrip<RegionTask>, "{}", R"({"areas":[],"indexes":[],"task":""})"},
        {"region task", roundTrip<RegionTask>, R"({"indexes":[{"x":1,"y":2}],"task":"t"})",
         R"({"areas":[],"indexes":[{"x":1,"y":2}],"task":"t"})"},
        {"home", roundTrip<HomeDesc>, R"({"length":0.5,"name":"h"})",
         R"({"pose":{"x":0.0,"y":0.0,"z":0.0,"yaw":0.0,"pitch":0.0,"roll":0.0},"length":0.5,"name":"h"})"},
        {"typed segment", roundTrip<TypedSegment>, R"({"end":{"x":1},"type":2})",
         R"({"start":{"x":0.0,"y":0.0},"end":{"x":1.0,"y":0.0},"type":2})"},
        {"shutdown param", roundTrip<NavcoreShutdownParam>, R"({"shutdownTimeIntervalMinute":30})",
         R"({"restartTimeIntervalMinute":0,"shutdownTimeIntervalMinute":30,"resetShutdownRestartTimeInterval":false})"},
        {"charge control", roundTrip<ChargeControl>, R"({"chargeControl":3})", R"({"chargeControl":3})"},
        {"charge status", roundTrip<ChargeControlStatus>, R"({"chargeControlStatus":1})", R"({"chargeControlStatus":1})"},
        {"packed list as an array", roundTrip<Entries>, "[]", "!convertible to string"},
        {"packed list shorter than its count", roundTrip<Entries>, R"("AwAAAA==")", "!value"},
        {"packed list with no text", roundTrip<Entries>, R"("")", "!value"},
    });
}

std::vector<uint8_t> packedBytes(const Entries& entries) {
    std::vector<uint8_t> bytes;
    // ASSERT_TRUE cannot be used here, because it returns without a value and this function has to
    // return the bytes.
    EXPECT_TRUE(system::util::base64Decode(toJson(entries).asString(), bytes));
    return bytes;
}

TEST(PackedValueList, packs_count_bitmap_values_then_optional_values) {
    Entries entries(3);
    entries[0].value = 1;
    entries[1].value = 2;
    entries[1].optionalValue = 9;
    entries[2].value = 3;
    entries[2].label = "kept local";
    // The count 3 takes four bytes, low byte first. The bitmap 0x02 has bit 1 set, because only
    // entries[1] has an optional value. The values 1, 2 and 3 follow, and the 9 comes after all of
    // them, not next to its own entry.
    const std::vector<uint8_t> expected = {3, 0, 0, 0, 0x02, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_EQ(expected, packedBytes(entries));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0}), packedBytes({}));
    // Nine entries need nine bitmap bits, which round up to two bytes; nine 4-byte values add 36.
    EXPECT_EQ(4u + 2u + 36u, packedBytes(Entries(9)).size());

    const Entries back = fromJson<Entries>(toJson(entries));
    ASSERT_EQ(3u, back.size());
    EXPECT_FALSE(back[0].optionalValue);
    EXPECT_EQ(9, *back[1].optionalValue);
    EXPECT_EQ(3, back[2].value);
    // The label is not part of the packed layout, so it is lost on the way.
    EXPECT_TRUE(back[2].label.empty());
}

TEST(PackedValueList, refuses_a_count_the_data_cannot_hold_and_a_missing_optional_value) {
    // The count claims 4294967295 entries with only four bytes behind it. It has to be checked
    // against the size of the data before any storage is sized by it; a failed allocation would
    // throw something other than invalid_argument.
    const std::vector<uint8_t> huge = {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0};
    EXPECT_THROW(fromJson<Entries>(Json::Value(system::util::base64Encode(huge.data(), huge.size()))),
                 std::invalid_argument);
    // One entry with its bitmap bit set and the value 5, but the data ends where the announced
    // optional value should start.
    const std::vector<uint8_t> noOptional = {1, 0, 0, 0, 1, 5, 0, 0, 0};
    EXPECT_THROW(fromJson<Entries>(Json::Value(system::util::base64Encode(noOptional.data(), noOptional.size()))),
                 std::invalid_argument);
}

TEST(DecimalText, signed_reads_the_smallest_value_and_refuses_two_to_the_63) {
    EXPECT_EQ(INT64_MIN, fromJson<int64_t>(Json::Value("-9223372036854775808")));
    // This is one more than INT64_MAX; the negative range reaches one further, so the same digits
    // with a minus sign are valid.
    EXPECT_THROW(fromJson<int64_t>(Json::Value("9223372036854775808")), boost::bad_lexical_cast);
}

} // namespace
} // namespace vemo::core
