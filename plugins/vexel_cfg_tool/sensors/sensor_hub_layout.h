// How the Sensors page splits its sensor list between the base document's
// sensor hub ("sensor_hub": boards, ports, masks, channel bits) and the kairon
// document's "base.sensors", and joins them again on load. Bumpers, cliffs,
// sonars and magnetic tape detectors are hub kinds: at most six of a kind per
// board, in list order. Pure functions; any thread.
#pragma once

#include "vexel_cfg_tool/model/device_config_records.h"
#include "vexel_cfg_tool/sensors/vexel_cfg_sensor_edit_data.h"

#include <json/json.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class VexelCfgMetadata;

inline constexpr int hubKindCount = 4;
// In the order "base.sensors" is grouped by.
enum HubKind : int { BumperKind = 0, CliffKind = 1, MagneticTapeKind = 2, SonarKind = 3 };

// -1 for a type outside the hub.
int hubKindOf(const QString& type);
// 1 or 2 for the two board keys (exact), else 0.
int hubBoardOf(const QString& boardKey);
extern const char* const sensorBoardKeys[2];

// The board and model of each hub-kind record from the ports the channel bits
// name, in list order, board 1 first; a port's mask bit makes its sensor
// disabled. Records beyond the ports keep their board and model.
void assignHubBoards(std::vector<VexelCfgSensorEditData>& records, const SensorHubConfig& hub);

// One thing a save of the sensor hub could not write.
struct SensorHubProblem {
    enum Kind { unknownBoard, overflow, idOutOfRange };
    Kind kind = unknownBoard;
    // unknownBoard: the record's board text.
    QString board;
    // overflow: the kind and the first board (1 or 2) that had a seventh sensor of it.
    int hubKind = -1;
    int boardNumber = 0;
    // idOutOfRange: the ID outside the hub's 8 bits.
    int32_t id = 0;
};

// In the order the records meet them; each kind overflows once at most. A
// board text that is neither key is one only on a sensor that can have a
// board: not a depth camera, nor one outside the hub that never had one.
struct SensorHubReport {
    std::vector<SensorHubProblem> problems;
};

// The sensor hub of the base document: channel, and the four groups of both
// boards. Its other keys stay.
SensorHubReport writeSensorHub(const std::vector<VexelCfgSensorEditData>& records, Json::Value& baseDocument,
                               const VexelCfgMetadata& metadata);
// "base.sensors" of the kairon document, grouped: each hub kind in the order
// bumpers, cliffs, magnetic tape detectors, sonars, board 1 before board 2,
// then the other sensors, then hub-kind sensors the hub has no port for
// (unknown board, ID out of range), in list order. Sensors beyond six of a
// kind on a board are left out.
void writeSensorList(const std::vector<VexelCfgSensorEditData>& records, Json::Value& kaironDocument);

// Whole degrees 0..359 of an angle in radians.
int angleDegrees(double radians);

} // namespace vemo::kairon::pilot_deck
