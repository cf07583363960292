/*
 * Gives the sensor-mask values their JSON form: the permanency enum travels as a word from a
 * table, while the three structs are records that pair keys with members.
 */
#include "core/sensor_mask.h"

#include "system/codec/json_record.h"

using namespace vemo::core;

namespace {

// The numbers must stay equal to the MaskPermanencyType values, since the table links them to
// words only by number: 1 stands for "Always".
constexpr JsonWord permanencyWords[] = {{0, "Once"}, {1, "Always"}, {-1, "Unknown"}};
constexpr JsonWordTable permanencyTable(permanencyWords, JsonWordRule::lenient, -1, -1);

} // namespace

VEMO_JSON_CODEC_FROM_RULE(MaskPermanencyType, words(permanencyTable))

VEMO_JSON_RECORD(SensorMaskEntry,
                 member("id", &SensorMaskEntry::id),
                 member("isAlways", &SensorMaskEntry::isAlways))

VEMO_JSON_RECORD(SensorMaskCtrlData,
                 member("id", &SensorMaskCtrlData::id),
                 member("isAlways", &SensorMaskCtrlData::isAlways),
                 member("isEnabled", &SensorMaskCtrlData::isEnabled))

VEMO_JSON_RECORD(SensorBriefInfo,
                 member("id", &SensorBriefInfo::id),
                 member("type", &SensorBriefInfo::type),
                 member("isEnabled", &SensorBriefInfo::isEnabled),
                 member("maskPermanencyType", &SensorBriefInfo::maskPermanencyType))
