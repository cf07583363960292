#include "robot_platforms/diagnosis/topic_message_decoder.h"

#include "system/util/logger.h"
#include "system/util/text_transform.h"

#include <exception>

namespace vemo::robot_platforms::diagnosis::detail {
namespace {

const system::util::Logger& logger()
{
    static const system::util::Logger instance("vemo.robot_platforms.diagnosis.TopicSubscription");
    return instance;
}

} // namespace

void decodeEachMessage(const Json::Value& messages, const std::function<void(const Json::Value&)>& decodeOne)
{
    for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
        const Json::Value& element = messages[i];
        if (element.isNull()) {
            logger().warn("Skipped topic message %u: null", i);
            continue;
        }
        try {
            decodeOne(element);
        } catch (const std::exception& e) {
            // A decoder's text may quote the robot's.
            logger().warn("Skipped topic message %u: %s", i,
                          system::util::escapeControlCharacters(e.what()).c_str());
        }
    }
}

} // namespace vemo::robot_platforms::diagnosis::detail
