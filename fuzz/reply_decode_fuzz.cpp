// Any reply "result" text: decoding into the typed results either gives a value
// or refuses, never crashes.
#include "core/pose_entry.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/point_pdf.h"
#include "features/location_provider/robot_floor_status.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <typename T>
void decodeAs(const Json::Value& result)
{
    T value{};
    vemo::robot_platforms::detail::decodeReply(result, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value result;
    if (!Json::Reader().parse(text, result, false))
        return 0;
    namespace lp = vemo::features::location_provider;
    decodeAs<bool>(result);
    decodeAs<int>(result);
    decodeAs<std::string>(result);
    decodeAs<vemo::core::Pose>(result);
    decodeAs<std::vector<lp::MapKind>>(result);
    decodeAs<std::vector<vemo::core::PoseEntry>>(result);
    decodeAs<boost::optional<vemo::core::Pose>>(result);
    decodeAs<boost::optional<lp::RobotFloorStatus>>(result);
    decodeAs<lp::PointPDF>(result);
    decodeAs<lp::AuxLocalizationStatus>(result);
    return 0;
}
