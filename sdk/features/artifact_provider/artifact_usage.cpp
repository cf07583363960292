/*
 * Ties each usage value to its JSON word, for example 4 to "forbidden_area", and builds the codec
 * from that table.
 */
#include "features/artifact_provider/artifact_usage.h"

#include "system/codec/json_record.h"

using vemo::features::artifact_provider::ArtifactUsage;

namespace {

// Numbers must match the enumerators in the header; a new enumerator needs its row here.
constexpr vemo::core::JsonWord usageWordList[] = {
    {0, "virtual_wall"},   {1, "virtual_track"},           {2, "schedule_area"},
    {3, "maintenance_area"}, {4, "forbidden_area"},        {5, "ultrasonic_disable_area"},
    {6, "elevator_area"},  {7, "dangerous_area"},          {8, "poi"},
    {9, "coverage_area"},  {10, "restricted_area"},
};
constexpr vemo::core::JsonWordTable usageWords(usageWordList, vemo::core::JsonWordRule::strict);

} // namespace

VEMO_JSON_CODEC_FROM_RULE(ArtifactUsage, words(usageWords))
