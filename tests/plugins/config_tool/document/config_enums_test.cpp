// The words and display names of the document's three enumerations.
#include "config_tool/document/config_enums.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vemo::kairon::pilot_deck;

// Takes each value both ways: number to word and display name, then the word back to the number.
TEST(ConfigEnums, words_and_display_names_of_every_value)
{
    struct Row {
        const char* label;
        // std::function lets the functions of three enumerations share one row type, with the
        // values passed as plain int.
        std::function<std::string(int)> word;
        std::function<QString(int)> displayName;
        std::function<bool(const Json::Value&, int&)> parse;
        int value;
        const char* expectedWord;
        const char* expectedName;
    };
    // Driving models and sensor types count from 0, but docking methods start at 1.
    const Row rows[] = {
        {"differential", drivingModelName, drivingModelDisplayName, parseDrivingModel, 0, "differential", "Differential"},
        {"holonomic", drivingModelName, drivingModelDisplayName, parseDrivingModel, 1, "holonomic", "Holonomic"},
        {"bumper", sensorTypeName, sensorTypeDisplayName, parseSensorType, 0, "bumper", "Bumper"},
        {"cliff", sensorTypeName, sensorTypeDisplayName, parseSensorType, 1, "cliff", "Cliff"},
        {"sonar", sensorTypeName, sensorTypeDisplayName, parseSensorType, 2, "sonar", "Sonar"},
        {"depth camera", sensorTypeName, sensorTypeDisplayName, parseSensorType, 3, "depth_camera", "Depth Camera"},
        {"wall sensor", sensorTypeName, sensorTypeDisplayName, parseSensorType, 4, "wall_sensor", "Wall Sensor"},
        {"magnetic tape", sensorTypeName, sensorTypeDisplayName, parseSensorType, 5, "magnetic_tape_detector",
         "Magnetic Tape Detector"},
        {"IR tower", dockingMethodName, dockingMethodDisplayName, parseDockingMethod, 1, "irtower_2p", "IR Tower 2P"},
        {"laser pattern", dockingMethodName, dockingMethodDisplayName, parseDockingMethod, 2, "laserpattern",
         "Laser Pattern"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.word(row.value), row.expectedWord);
        EXPECT_EQ(row.displayName(row.value), row.expectedName);
        // No row has the value -1, so a parser that reports success without storing a number is
        // caught.
        int parsed = -1;
        EXPECT_TRUE(row.parse(Json::Value(row.expectedWord), parsed));
        EXPECT_EQ(parsed, row.value);
    }
}

TEST(ConfigEnums, values_and_words_outside_the_enumerations)
{
    // An unknown number gives an empty word but the display name "Unknown". The numbers tried lie
    // just outside the ranges, such as 6 after the last sensor type, 5.
    EXPECT_EQ(drivingModelName(2), "");
    EXPECT_EQ(sensorTypeName(-1), "");
    EXPECT_EQ(dockingMethodName(0), "");
    EXPECT_EQ(dockingMethodDisplayName(0), "Unknown");
    EXPECT_EQ(sensorTypeDisplayName(6), "Unknown");
    // A marker that must survive the three refusals, as a failed parse leaves its output alone.
    int value = 7;
    EXPECT_FALSE(parseDockingMethod(Json::Value("LaserPattern"), value));
    // The number 2 is the value of sonar, yet only the word is accepted.
    EXPECT_FALSE(parseSensorType(Json::Value(2), value));
    EXPECT_FALSE(parseDrivingModel(Json::Value(), value));
    EXPECT_EQ(value, 7);
}

} // namespace
