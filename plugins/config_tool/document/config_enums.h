// The three enumerations of the robot configuration document: the word each
// value has in the document and its display name (translated in the QObject
// context). Words are compared byte for byte; a value outside its enumeration
// is written as "" and shown as "Unknown". Any thread for the words, GUI
// thread for the display names.
#pragma once

#include <QString>

#include <json/json.h>

#include <string>

namespace vemo::kairon::pilot_deck {

enum DrivingModel : int { drivingModelDifferential = 0, drivingModelHolonomic = 1 };
enum SensorType : int {
    sensorTypeBumper = 0,
    sensorTypeCliff = 1,
    sensorTypeSonar = 2,
    sensorTypeDepthCamera = 3,
    sensorTypeWallSensor = 4,
    sensorTypeMagneticTapeDetector = 5,
};
enum DockingMethod : int { dockingMethodIrTower2p = 1, dockingMethodLaserPattern = 2 };

std::string drivingModelName(int value);
std::string sensorTypeName(int value);
std::string dockingMethodName(int value);
QString drivingModelDisplayName(int value);
QString sensorTypeDisplayName(int value);
QString dockingMethodDisplayName(int value);

// A JSON string equal to one of the words; anything else fails without a report.
bool parseDrivingModel(const Json::Value& node, int& out);
bool parseSensorType(const Json::Value& node, int& out);
bool parseDockingMethod(const Json::Value& node, int& out);

} // namespace vemo::kairon::pilot_deck
