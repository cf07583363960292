// The eyeshot map topic's read reply as the diagnosis client decodes it: the
// envelope, each message, its payload and the run-length and base64 cells.
// Every input must end in messages or a std::exception, never a crash.
#include "replying_row_client.h"
#include "robot_platforms/diagnosis/eyeshot_map_message.h"
#include "robot_platforms/diagnosis/topic_subscription.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

namespace diagnosis = vemo::robot_platforms::diagnosis;
using vemo::robot_platforms::objects::EyeshotMapDesc;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static pilotdeck::fuzz::ReplyingDiagnosis replies;
    if (!replies.load(data, size)) return 0;
    static const auto& manager = replies.manager;
    try {
        diagnosis::TopicSubscription<EyeshotMapDesc> subscription(manager, 1);
        std::vector<vemo::message::Message<EyeshotMapDesc>> messages;
        subscription.read(messages, 0);
        // Every cell the grid claims, bounded, as the grid store reads them.
        for (const auto& message : messages) {
            const auto& map = message.payload.map;
            const Eigen::Vector2i dimension = map.getMapDimension();
            for (int32_t y = 0; y < std::min(dimension.y(), 64); ++y)
                for (int32_t x = 0; x < std::min(dimension.x(), 64); ++x)
                    (void)map.getCell(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        }
    } catch (const std::exception&) {
    }
    return 0;
}
