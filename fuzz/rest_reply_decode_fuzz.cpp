// Any REST reply body: decoding it into the typed results, the REST forms and
// the binary map package included, either gives a value or refuses, never crashes.
#include "core/action_status.h"
#include "core/line.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/map.h"
#include "features/motion_planner/path_json.h"
#include "robot_platforms/detail/kairon_rest_decoder.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Hands the raw body bytes to KaironRestDecoder, whose template argument selects the result type.
// Nothing is parsed beforehand, so each decoder has to cope with bytes that may not even be text.
// Results are discarded; a crash or an escaping exception is the only failure signal.
template <typename T>
void decodeAs(const std::vector<uint8_t>& body)
{
    T value{};
    vemo::robot_platforms::detail::KaironRestDecoder<T>::decode(body, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Empty input is not filtered out: it becomes an empty vector and goes through the whole list
    // of decoders.
    const std::vector<uint8_t> body(data, data + size);
    namespace is = vemo::features::impact_sensor;
    decodeAs<bool>(body);
    decodeAs<int>(body);
    decodeAs<float>(body);
    decodeAs<std::string>(body);
    decodeAs<Json::Value>(body);
    decodeAs<vemo::core::ActionStatus>(body);
    decodeAs<vemo::core::Pose>(body);
    decodeAs<std::vector<vemo::core::PoseEntry>>(body);
    decodeAs<std::vector<vemo::core::Line>>(body);
    decodeAs<vemo::features::motion_planner::Path>(body);
    decodeAs<is::ImpactSensorValue>(body);
    // Takes the same bytes as the single sensor value above, now as a map with integer keys.
    decodeAs<std::map<int32_t, is::ImpactSensorValue>>(body);
    decodeAs<vemo::robot_platforms::detail::objects::KaironKdkVersionInfo>(body);
    decodeAs<vemo::features::location_provider::Map>(body);
    return 0;
}
