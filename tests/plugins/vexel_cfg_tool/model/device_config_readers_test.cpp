/*
 * Runs the readers that turn JSON into the records of a device configuration, then the writers
 * that turn sensor groups back into JSON. The tables pair a JSON text with an outcome, the log
 * lines it must cause and the values expected in the record; run() folds the reader's bool and a
 * thrown Json::LogicError into one Outcome. When a nested field is refused, its name is logged
 * first and those of its parents after it, so the lines lead from the innermost field to the
 * outermost.
 */
#include "vexel_cfg_tool/model/device_config_readers.h"
#include "vexel_cfg_tool/model/sensor_group_writers.h"

#include "plugins/vexel_cfg_tool/config_log_lines.h"
#include "support/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// A reader returns false for input it turns down itself; throws stands for a Json::LogicError,
// raised when a JSON value is used as a kind it cannot be.
enum class Outcome { accepted, refused, throws };

struct UserCase {
    const char* label;
    // The text is not owned. The rows made from group7 and table31 point into those strings, which
    // must outlive the table.
    const char* json;
    Outcome outcome;
    Lines messages;
    // May be empty. It also runs after a refusal, which is how a partly filled record is examined.
    std::function<void(const BaseUserConfig&)> check;
};

class DeviceConfigReaders : public ::testing::Test {
protected:
    pilotdeck::test::DefaultLogCapture capture;
};

// Works for any reader called with a node and a record. Other exceptions are not caught, so they
// fail the test instead of passing for an outcome.
template <typename Record, typename Reader>
Outcome run(Reader reader, const Json::Value& node, Record& record)
{
    try {
        return reader(node, record) ? Outcome::accepted : Outcome::refused;
    } catch (const Json::LogicError&) {
        return Outcome::throws;
    }
}

TEST_F(DeviceConfigReaders, base_user_cases)
{
    // Seven ports agree with number 7, so the refusal is about the size of the group and not about
    // a mismatch between the two.
    const std::string group7 =
        R"({"sensor_hub": {"sensor1": {"droper": {"number": 7, "port": [{}, {}, {}, {}, {}, {}, {}]}}}})";
    // Puts a comma before every point but the first. The number agrees with the 31 points, so here
    // too the refusal is about size.
    const std::string table31 = [] {
        std::string points;
        for (int i = 0; i < 31; ++i)
            points += std::string(i ? "," : "") + R"({"percentage": 1, "voltage": 2})";
        return R"({"battery": {"electric_quantity": {"number": 31, "electric_quantity_table": [)" + points + "]}}}";
    }();
    // Plain fields that overflow keep their low-order bits and log it: 300 in 8 bits is 300 - 256
    // = 44, and -1 in 16 bits is 65535. Those lines come in the reader's order, not in that of the
    // text. A count that is too large, or smaller than its port array, is refused, whereas a
    // section given as a number throws. A number of 0 skips the array altogether, even when the
    // value there is no array.
    const UserCase cases[] = {
        {"empty record reads all zero", "{}", Outcome::accepted, {},
         [](const BaseUserConfig& c) { EXPECT_EQ(c.sensor_hub.sensor1.ultra.number, 0); EXPECT_EQ(c.motors.number, 0); }},
        {"null reads all zero", "null", Outcome::accepted, {}, {}},
        {"texts are cut to their buffers",
         R"({"base_type": "ABCDEFGHIJKLMNOPQRST", "base_version": {"suffix": "abcde"},
             "motors": {"arrange_type": "123456789012345678901234567890"}})",
         Outcome::accepted, {},
         [](const BaseUserConfig& c) {
             // Of the 20 letters 15 stay, as the last byte of the buffer holds the terminator. In
             // the same way 4 characters of suffix and 23 of arrange_type remain.
             EXPECT_STREQ(c.base_type, "ABCDEFGHIJKLMNO");
             EXPECT_STREQ(c.base_version.suffix, "abcd");
             EXPECT_STREQ(c.motors.arrange_type, "12345678901234567890123");
         }},
        {"plain fields keep the low-order bits and say so",
         R"({"can_baudrate_set": 300, "power_off_timeout": -1})", Outcome::accepted,
         {"Field power_off_timeout: -1 does not fit, kept as 65535", "Field can_baudrate_set: 300 does not fit, kept as 44"},
         [](const BaseUserConfig& c) { EXPECT_EQ(c.can_baudrate_set, 44); EXPECT_EQ(c.power_off_timeout, 65535); }},
        {"a group of two ports", R"({"sensor_hub": {"channel": 3, "sensor2": {"ultra": {"number": 2, "mask": 1,
             "port": [{"type": 4, "id": 9, "yaw": 90, "distance_limit": 1500}, {"yaw": 270}]}}}})",
         Outcome::accepted, {},
         [](const BaseUserConfig& c) {
             const auto& g = c.sensor_hub.sensor2.ultra;
             EXPECT_EQ(g.number, 2);
             EXPECT_EQ(g.mask, 1);
             EXPECT_EQ(g.port[0].distance_limit, 1500);
             EXPECT_EQ(g.port[1].yaw, 270);
             EXPECT_EQ(c.sensor_hub.channel, 3);
         }},
        {"a group with more ports than its number",
         R"({"sensor_hub": {"sensor1": {"bumper": {"number": 2, "port": [{}, {}, {}]}}}})", Outcome::refused,
         {"Field: bumper", "Field: sensor1", "Field: sensor_hub"}, {}},
        {"a group of seven", group7.c_str(), Outcome::refused,
         {"Field: droper", "Field: sensor1", "Field: sensor_hub"}, {}},
        {"number 0 never looks at port", R"({"sensor_hub": {"sensor1": {"magnetic": {"number": 0, "port": "x"}}}})",
         Outcome::accepted, {}, {}},
        {"port that is no array", R"({"sensor_hub": {"sensor1": {"ultra": {"number": 1, "port": "x"}}}})",
         Outcome::refused,
         {"Failed to parse array: config node is not a JSON array", "Field: ultra", "Field: sensor1", "Field: sensor_hub"},
         {}},
        {"a table of 31 points", table31.c_str(), Outcome::refused, {"Field: electric_quantity", "Field: battery"}, {}},
        {"a table of number 0 is not read",
         R"({"battery": {"electric_quantity": {"number": 0, "electric_quantity_table": 5}, "internal_resistance": 7}})",
         Outcome::accepted, {}, [](const BaseUserConfig& c) { EXPECT_EQ(c.battery.internal_resistance, 7); }},
        {"RFID ids: the first two", R"({"sensor_hub": {"sensor1": {"RFID_com": {"id": [5, 6, 7]}}}})",
         Outcome::accepted, {},
         [](const BaseUserConfig& c) {
             EXPECT_EQ(c.sensor_hub.sensor1.RFID_com.id[0], 5);
             // The record has room for two ids; the 7 is dropped without a log line and without
             // failing the read.
             EXPECT_EQ(c.sensor_hub.sensor1.RFID_com.id[1], 6);
         }},
        {"RFID id cut to 8 bits", R"({"sensor_hub": {"sensor1": {"RFID_com": {"id": [258]}}}})", Outcome::accepted,
         {"Field id: 258 does not fit, kept as 2"},
         [](const BaseUserConfig& c) {
             // 258 - 256 = 2. The second id was not given and stays 0.
             EXPECT_EQ(c.sensor_hub.sensor1.RFID_com.id[0], 2);
             EXPECT_EQ(c.sensor_hub.sensor1.RFID_com.id[1], 0);
         }},
        {"RFID id given as an object throws", R"({"sensor_hub": {"sensor1": {"RFID_com": {"id": {"a": 5}}}}})",
         Outcome::throws, {}, {}},
        {"RFID id that is no array gives none", R"({"sensor_hub": {"sensor1": {"RFID_com": {"id": 5, "mask": 3}}}})",
         Outcome::accepted, {},
         [](const BaseUserConfig& c) {
             // Unlike a port that is no array, an id given as a plain number counts as no ids at
             // all, and the mask beside it is still read.
             EXPECT_EQ(c.sensor_hub.sensor1.RFID_com.id[0], 0);
             EXPECT_EQ(c.sensor_hub.sensor1.RFID_com.mask, 3);
         }},
        {"a group given as a number throws", R"({"sensor_hub": {"sensor1": {"ultra": 5}}})", Outcome::throws, {}, {}},
        {"a text in a number field throws", R"({"pmu_enable": "x"})", Outcome::throws, {}, {}},
        {"periphery and its led", R"({"periphery": {"is_enable": 1, "led": {"type": 4}}})", Outcome::accepted, {},
         [](const BaseUserConfig& c) { EXPECT_EQ(c.periphery.led, 4); EXPECT_EQ(c.periphery.is_enable, 1); }},
        {"sections read before a failure keep their values",
         R"({"base_version": {"major": 2}, "battery": {"electric_quantity": {"number": 1}}})", Outcome::refused,
         {"Field: electric_quantity", "Field: battery"},
         [](const BaseUserConfig& c) { EXPECT_EQ(c.base_version.major, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share the fixture's capture, so lines of the row before would upset the exact
        // comparison below.
        capture.clear();
        // Zeroed anew for each row, so that a field the reader leaves alone shows as 0 and not as
        // a value from the row before.
        BaseUserConfig record{};
        EXPECT_EQ(run(parseBaseUserConfig, parseJson(c.json), record), c.outcome);
        EXPECT_THAT(test::configMessages(capture), ElementsAreArray(c.messages));
        if (c.check)
            c.check(record);
    }
}

TEST_F(DeviceConfigReaders, base_system_mode_type)
{
    struct Case {
        const char* json;
        Outcome outcome;
        int modeType;
        Lines messages;
    };
    // A missing mode_type is refused, whereas the user record takes an empty object as all zero. A
    // text is accepted if it reads as a number, as "3" does.
    const Case cases[] = {
        {R"({"mode_type": 3})", Outcome::accepted, 3, {}},
        {R"({"mode_type": "3"})", Outcome::accepted, 3, {}},
        {"{}", Outcome::refused, 0,
         {"Failed to parse numberic value: config node is not a number", "Child `mode_type' not found",
          "Field: mode_type"}},
        {R"({"mode_type": "three"})", Outcome::refused, 0,
         {"Failed to parse numberic value: string cannot be parsed with uom subsystem", "Field: mode_type"}},
        // The SDK reader refuses what does not fit instead of keeping low bits.
        {R"({"mode_type": 259})", Outcome::refused, 0,
         {"Failed to parse numberic value: number is out of range", "Field: mode_type"}},
        {R"({"mode_type": -1})", Outcome::refused, 0,
         {"Failed to parse numberic value: number is out of range", "Field: mode_type"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        capture.clear();
        BaseSystemConfig record{};
        EXPECT_EQ(run(parseBaseSystemConfig, parseJson(c.json), record), c.outcome);
        // After a refusal mode_type still has the 0 it began with: no part of the bad value
        // reaches the record.
        EXPECT_EQ(record.mode_type, c.modeType);
        EXPECT_THAT(test::configMessages(capture), ElementsAreArray(c.messages));
    }
}

TEST_F(DeviceConfigReaders, lidar_apertures)
{
    const double pi = 3.141592653589793;
    struct Case {
        const char* json;
        double start;
        double size;
    };
    // A missing size means a full circle, and a missing start is minus half the size, which
    // centres the opening on zero: size 1.0 gives -0.5 and {} gives -pi. Plain numbers are
    // radians; "90 deg" is converted to pi / 2.
    const Case cases[] = {
        {"{}", -pi, 2 * pi},
        {R"({"size": 1.0})", -0.5, 1.0},
        {R"({"start": 0.1})", 0.1, 2 * pi},
        {R"({"start": "90 deg", "size": 1})", pi / 2, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LidarAperture aperture{};
        ASSERT_TRUE(parseLidarAperture(parseJson(c.json), aperture));
        EXPECT_NEAR(aperture.start, c.start, 1e-6);
        EXPECT_NEAR(aperture.size, c.size, 1e-6);
    }
    LidarAperture aperture{};
    EXPECT_FALSE(parseLidarAperture(parseJson(R"({"size": true})"), aperture));
    // The capture was not cleared after the loop, so these two lines also show that the four good
    // apertures logged nothing.
    EXPECT_THAT(test::configMessages(capture),
                ElementsAre("Failed to parse numberic value: config node is not a number", "Field: size"));
}

TEST_F(DeviceConfigReaders, lidar_aperture_lists)
{
    // Starts with an entry so that reading [] can be seen to drop it.
    std::vector<LidarAperture> list{{1, 1}};
    EXPECT_FALSE(parseLidarApertureList(parseJson("{}"), list));
    EXPECT_THAT(test::configMessages(capture), ElementsAre("Failed to parse array: config node is not a JSON array"));
    EXPECT_TRUE(parseLidarApertureList(parseJson("[]"), list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(parseLidarApertureList(parseJson(R"([{"size": 2}, {"start": "x"}, {}])"), list));
    // Reading stops at the start "x". The first aperture is in the list by then, and the third,
    // though valid by itself, is not added.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].size, 2.0);
}

TEST_F(DeviceConfigReaders, group_writers)
{
    RangeSensorGroup empty{};
    empty.mask = 5;
    // With number 0 the port array is written empty but not left out, and the mask goes out
    // regardless.
    EXPECT_EQ(compactJson(rangeSensorGroupToJson(empty)), R"({"mask":5,"number":0,"port":[]})");

    BaseUserConfig record{};
    ASSERT_TRUE(parseBaseUserConfig(
        parseJson(R"({"sensor_hub": {"sensor1": {"ultra": {"number": 1, "port": [{"type": 2, "id": 3, "yaw": 4,
            "distance_limit": -1}]}, "bumper": {"number": 1, "mask": 1, "port": [{"type": 1, "id": 2, "yaw": 180}]}}}})"),
        record));
    // The -1 was cut to 16 bits when it was read, so 65535 is what comes back out.
    EXPECT_EQ(compactJson(rangeSensorGroupToJson(record.sensor_hub.sensor1.ultra)),
              R"({"mask":0,"number":1,"port":[{"distance_limit":65535,"id":3,"type":2,"yaw":4}]})");
    EXPECT_EQ(compactJson(contactSensorGroupToJson(record.sensor_hub.sensor1.bumper)),
              R"({"mask":1,"number":1,"port":[{"id":2,"type":1,"yaw":180}]})");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
