/*
 * Turns the power state to and from JSON. Three tables pair enumeration values with words, the
 * enumeration codecs are built on those tables, and the PowerStatus record relies on these codecs
 * for its three enumeration members.
 */
#include "features/system_resource/power_status.h"

#include "system/codec/json_record.h"

using namespace vemo::features::system_resource;
using vemo::core::JsonWord;
using vemo::core::JsonWordRule;
using vemo::core::JsonWordTable;

namespace {

// Values and words are paired by number, so the numbers must stay equal to the enumerators in the
// header.
constexpr JsonWord sleepWords[] = {{0, "unknown"}, {1, "awake"}, {2, "waking_up"}, {3, "asleep"}};
// These words are wire text: renaming an enumerator leaves the protocol alone, editing a word
// changes it.
constexpr JsonWord stageWords[] = {{0, "unknown"},    {1, "starting"},    {2, "running"},
                                   {3, "restarting"}, {4, "shutingdown"}, {5, "error"}};
constexpr JsonWord dockingWords[] = {{0, "unknown"}, {1, "on_dock"}, {2, "not_on_dock"}};

// Being lenient, a table lets one unlisted word pass as unknown instead of failing the whole
// status.
constexpr JsonWordTable sleepTable(sleepWords, JsonWordRule::lenient);
constexpr JsonWordTable stageTable(stageWords, JsonWordRule::lenient);
constexpr JsonWordTable dockingTable(dockingWords, JsonWordRule::lenient);

} // namespace

VEMO_JSON_CODEC_FROM_RULE(SleepMode, vemo::core::words(sleepTable))
VEMO_JSON_CODEC_FROM_RULE(PowerStage, vemo::core::words(stageTable))
VEMO_JSON_CODEC_FROM_RULE(DockingStatus, vemo::core::words(dockingTable))

VEMO_JSON_RECORD(PowerStatus,
                 member("isDCConnected", &PowerStatus::isDCConnected),
                 member("dockingStatus", &PowerStatus::dockingStatus),
                 member("isCharging", &PowerStatus::isCharging),
                 member("batteryPercentage", &PowerStatus::batteryPercentage),
                 member("sleepMode", &PowerStatus::sleepMode),
                 member("powerStage", &PowerStatus::powerStage))
