/*
 * Splits one sensor list over two documents and joins it again. place decides which record gets
 * which port, and both writers run it, so they must be given the same records in the same order.
 * The hub groups carry what toJson leaves out for a hub sensor: board, model and disabled flag. No
 * list entry names its port; assignHubBoards finds it by counting records of a kind, which works
 * because writeSensorList puts board 1's records before board 2's, in port order.
 */
#include "vexel_cfg_tool/sensors/sensor_hub_layout.h"

#include "core/pi.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/model/sensor_group_writers.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {

const char* const sensorBoardKeys[2] = {"sensor_board_1", "sensor_board_2"};

namespace {

using vemo::core::pi;
// Indexed by HubKind, so the order must match that enum.
const char* const kindTypes[hubKindCount] = {"bumper", "cliff", "magnetic_tape_detector", "sonar"};
const char* const boardRecordKeys[2] = {"sensor1", "sensor2"};

// What a load reads of one group.
struct GroupPorts {
    int count = 0;
    int mask = 0;
    std::array<int, maxSensorPorts> models{};
};

template <typename Group>
GroupPorts portsOf(const Group& group)
{
    GroupPorts ports;
    // Limits a count larger than the port array, so a later lookup by port stays inside models.
    ports.count = std::min<int>(group.number, maxSensorPorts);
    ports.mask = group.mask;
    for (int n = 0; n < maxSensorPorts; ++n)
        ports.models[n] = group.port[n].type;
    return ports;
}

GroupPorts portsOf(const SensorBoardConfig& board, int kind)
{
    switch (kind) {
    case BumperKind:
        return portsOf(board.bumper);
    case CliffKind:
        return portsOf(board.droper);
    case MagneticTapeKind:
        return portsOf(board.magnetic);
    default:
        return portsOf(board.ultra);
    }
}

void assignBoard(std::vector<VexelCfgSensorEditData>& records, const SensorBoardConfig& board, int boardIndex,
                 std::array<int, hubKindCount>& placed)
{
    // Board 1's records are the first placed[kind] of their kind, so the pass for board 2 has to
    // step over that many. With two bumpers placed, skip goes 1, 0, -1, and the third bumper is
    // the first to get a port here. The copy matters, as placed itself grows during the loop.
    std::array<int, hubKindCount> skip = placed;
    std::array<int, hubKindCount> used{};
    std::array<GroupPorts, hubKindCount> groups;
    for (int kind = 0; kind < hubKindCount; ++kind)
        groups[kind] = portsOf(board, kind);
    for (VexelCfgSensorEditData& record : records) {
        const int kind = hubKindOf(record.type);
        // The kind test must stay first, since -1 would index outside the arrays.
        if (kind < 0 || --skip[kind] >= 0 || used[kind] >= groups[kind].count)
            continue;
        const int port = used[kind]++;
        record.model = groups[kind].models[port];
        record.board = QString::fromLatin1(sensorBoardKeys[boardIndex]);
        // Bit n of the mask belongs to port n: mask 5 disables ports 0 and 2.
        record.disabled = (groups[kind].mask >> port & 1) != 0;
        ++placed[kind];
    }
}

// Which records a save gives which port: the one rule both saves follow.
struct Placement {
    // Record indexes per board and kind, in port order.
    std::array<std::array<std::vector<std::size_t>, hubKindCount>, 2> ports;
    std::vector<std::size_t> others;
    std::vector<std::size_t> unplaced;
    SensorHubReport report;
};

bool fitsHubId(int32_t id)
{
    return id >= 0 && id <= 255;
}

Placement place(const std::vector<VexelCfgSensorEditData>& records)
{
    Placement placement;
    std::array<bool, hubKindCount> overflowed{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const VexelCfgSensorEditData& record = records[i];
        const int kind = hubKindOf(record.type);
        const int board = hubBoardOf(record.board);
        // A load gives boards to the hub kinds only: an empty one elsewhere was never set.
        const bool neverHadBoard = kind < 0 && record.board.isEmpty();
        // Checked ahead of the hub-kind split, so a sensor outside the hub with an unknown board
        // text is reported too, though it still goes into the list.
        if (board == 0 && record.type != QLatin1String("depth_camera") && !neverHadBoard)
            placement.report.problems.push_back({SensorHubProblem::unknownBoard, record.board});
        if (kind < 0) {
            placement.others.push_back(i);
            continue;
        }
        if (board == 0) {
            placement.unplaced.push_back(i);
            continue;
        }
        // Tested before a port is taken, so a refused record leaves no gap; the next one of its
        // kind gets the port.
        if (!fitsHubId(record.id)) {
            placement.report.problems.push_back({SensorHubProblem::idOutOfRange, {}, -1, 0, record.id});
            placement.unplaced.push_back(i);
            continue;
        }
        std::vector<std::size_t>& ports = placement.ports[board - 1][kind];
        // A record too many joins none of the lists, so neither save writes it. overflowed is kept
        // per kind, not per board: seven bumpers on each board give one problem, naming the board
        // whose seventh came first in the list.
        if (ports.size() >= static_cast<std::size_t>(maxSensorPorts)) {
            if (!overflowed[kind])
                placement.report.problems.push_back({SensorHubProblem::overflow, {}, kind, board});
            overflowed[kind] = true;
            continue;
        }
        ports.push_back(i);
    }
    return placement;
}

// The member as an object, replacing a value of another kind.
Json::Value& objectMember(Json::Value& holder, const char* key)
{
    if (!holder.isObject())
        holder = Json::Value(Json::objectValue);
    Json::Value& member = holder[key];
    if (!member.isObject())
        member = Json::Value(Json::objectValue);
    return member;
}

template <typename Port>
void fillPort(Port& port, const VexelCfgSensorEditData& record)
{
    port.type = static_cast<uint8_t>(record.model);
    port.id = static_cast<uint8_t>(record.id);
    // An unset yaw is written as 0; angleDegrees returns at most 359, so the cast loses nothing.
    port.yaw = static_cast<uint16_t>(angleDegrees(record.pose.yaw.value_or(0.0)));
}

template <typename Group, typename Fill>
Group groupOf(const std::vector<VexelCfgSensorEditData>& records, const std::vector<std::size_t>& indexes, Fill fill)
{
    // The indexes come from place with at most maxSensorPorts entries, which keeps port[n] in
    // range.
    Group group{};
    group.number = static_cast<uint8_t>(indexes.size());
    for (std::size_t n = 0; n < indexes.size(); ++n) {
        const VexelCfgSensorEditData& record = records[indexes[n]];
        fill(group.port[n], record);
        if (record.disabled)
            group.mask = static_cast<uint8_t>(group.mask | 1 << n);
    }
    return group;
}

} // namespace

int hubKindOf(const QString& type)
{
    for (int kind = 0; kind < hubKindCount; ++kind) {
        if (type == QLatin1String(kindTypes[kind]))
            return kind;
    }
    return -1;
}

int hubBoardOf(const QString& boardKey)
{
    for (int board = 0; board < 2; ++board) {
        if (boardKey == QLatin1String(sensorBoardKeys[board]))
            return board + 1;
    }
    return 0;
}

void assignHubBoards(std::vector<VexelCfgSensorEditData>& records, const SensorHubConfig& hub)
{
    // Carries the count per kind from board 1 to board 2. A board whose channel bit is clear is
    // not read at all, even if its groups hold sensors.
    std::array<int, hubKindCount> placed{};
    if (hub.channel & 1)
        assignBoard(records, hub.sensor1, 0, placed);
    if (hub.channel & 2)
        assignBoard(records, hub.sensor2, 1, placed);
}

SensorHubReport writeSensorHub(const std::vector<VexelCfgSensorEditData>& records, Json::Value& baseDocument,
                               const VexelCfgMetadata& metadata)
{
    const Placement placement = place(records);
    Json::Value& hub = objectMember(baseDocument, "sensor_hub");
    bool used[2] = {false, false};
    for (int board = 0; board < 2; ++board) {
        const auto& ports = placement.ports[board];
        auto rangeFill = [&](const std::vector<RangeComponentMetadata>& catalogue) {
            return [&catalogue](RangeSensorPort& port, const VexelCfgSensorEditData& record) {
                fillPort(port, record);
                // A model the catalogue does not know gets distance limit 0.
                const RangeComponentMetadata* part = VexelCfgMetadata::findRangeComponent(catalogue, record.model);
                port.distance_limit = static_cast<uint16_t>(part ? part->distance_limit : 0);
            };
        };
        const auto contactFill = [](ContactSensorPort& port, const VexelCfgSensorEditData& record) {
            fillPort(port, record);
        };
        Json::Value& out = objectMember(hub, boardRecordKeys[board]);
        out["bumper"] = contactSensorGroupToJson(groupOf<ContactSensorGroup>(records, ports[BumperKind], contactFill));
        out["magnetic"] =
            contactSensorGroupToJson(groupOf<ContactSensorGroup>(records, ports[MagneticTapeKind], contactFill));
        out["droper"] = rangeSensorGroupToJson(
            groupOf<RangeSensorGroup>(records, ports[CliffKind], rangeFill(metadata.components().cliffs)));
        out["ultra"] = rangeSensorGroupToJson(
            groupOf<RangeSensorGroup>(records, ports[SonarKind], rangeFill(metadata.components().sonars)));
        for (const auto& kindPorts : ports)
            used[board] = used[board] || !kindPorts.empty();
    }
    // Bit 0 stands for board 1 and bit 1 for board 2; with no sensor placed on either, channel is
    // still 1.
    hub["channel"] = used[0] && used[1] ? 3 : (used[1] ? 2 : 1);
    return placement.report;
}

void writeSensorList(const std::vector<VexelCfgSensorEditData>& records, Json::Value& kaironDocument)
{
    // The report is dropped here; only writeSensorHub hands the problems to its caller.
    const Placement placement = place(records);
    Json::Value list(Json::arrayValue);
    auto append = [&](const std::vector<std::size_t>& indexes) {
        for (const std::size_t i : indexes)
            list.append(records[i].toJson());
    };
    for (int kind = 0; kind < hubKindCount; ++kind) {
        append(placement.ports[0][kind]);
        append(placement.ports[1][kind]);
    }
    append(placement.others);
    // These come last so that the next load gives the ports to the placed records. Ahead of them,
    // an unplaced bumper would take another bumper's board and model.
    append(placement.unplaced);
    objectMember(kaironDocument, "base")["sensors"] = std::move(list);
}

int angleDegrees(double radians)
{
    // The added half rounds angles from zero up to the nearest degree: 2 radians are 114.59, then
    // 115.09, cut to 115.
    const double degrees = std::trunc(radians * 180.0 / pi + 0.5);
    // Infinity and NaN have no int value to convert to.
    if (!std::isfinite(degrees))
        return 0;
    // The same as adding or taking 360 until 0..359, without the loop.
    double whole = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first argument, so -30 is moved to 330.
    if (whole < 0)
        whole += 360.0;
    return static_cast<int>(whole);
}

} // namespace vemo::kairon::pilot_deck
