// Any text as a device's "base.sensors" beside a sensor hub read from the same
// value, and as "lidar.aperture": the sensor records, the board assignment,
// both saves and the aperture list must neither crash nor throw, and the hub
// never gets more than six ports in a group.
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/model/device_config_readers.h"
#include "vexel_cfg_tool/sensors/sensor_hub_layout.h"

#include "json_or_text.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void checkGroups(const Json::Value& board)
{
    for (const char* group : {"bumper", "magnetic", "droper", "ultra"}) {
        const Json::Value& ports = board[group]["port"];
        if (ports.size() > 6 || board[group]["number"].asUInt() > 6)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    static const VexelCfgMetadata catalogue;
    const Json::Value input = jsonOrText(data, size);
    const Json::Value& list = input.isObject() && input.isMember("sensors") ? input["sensors"] : input;

    std::vector<VexelCfgSensorEditData> records;
    if (list.isArray()) {
        for (const Json::Value& element : list) {
            records.emplace_back();
            records.back().fromJson(element);
        }
    } else {
        records.emplace_back();
        records.back().fromJson(list);
    }
    SensorHubConfig hub{};
    try {
        if (input.isObject() && input.isMember("sensor_hub"))
            parseSensorHubConfig(input["sensor_hub"], hub);
    } catch (const Json::LogicError&) {
        // The reader's refusal of a member of the wrong kind; the hub stays as read.
    }
    assignHubBoards(records, hub);

    Json::Value base = input;
    writeSensorHub(records, base, catalogue);
    checkGroups(base["sensor_hub"]["sensor1"]);
    checkGroups(base["sensor_hub"]["sensor2"]);
    Json::Value kairon = input;
    writeSensorList(records, kairon);

    std::vector<LidarAperture> apertures;
    try {
        parseLidarApertureList(input, apertures);
    } catch (const Json::LogicError&) {
        // As above: the page catches it and keeps the rows read before.
    }
    return 0;
}
