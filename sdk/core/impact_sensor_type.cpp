/*
 * Translates sensor kinds to and from their JSON words through one table of number and word pairs.
 */
#include "core/impact_sensor_type.h"

#include "system/codec/json_record.h"

using vemo::core::JsonWord;
using vemo::core::JsonWordRule;
using vemo::core::JsonWordTable;
using vemo::features::impact_sensor::ImpactSensorType;

namespace {

constexpr JsonWord typeWords[] = {{0, "bumper"},      {1, "cliff"},       {2, "sonar"},
                                  {3, "depth_camera"}, {4, "wall_sensor"}, {5, "magnetic_tape_detector"},
                                  {-1, "unknown"}};
// The fallback is -1, so an unlisted word such as "laser" reads as unknown.
constexpr JsonWordTable typeTable(typeWords, JsonWordRule::lenient, -1, -1);

} // namespace

VEMO_JSON_CODEC_FROM_RULE(ImpactSensorType, vemo::core::words(typeTable))
