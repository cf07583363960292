/*
 * Walks the elements of a topic read's reply and hands each non-null one to the caller's callback.
 * A std::exception thrown there costs only its own element: it is logged with its index and the
 * loop goes on.
 */
#include "robot_platforms/diagnosis/topic_message_decoder.h"

#include "system/util/logger.h"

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
    // JsonCpp gives size 0 for a null or scalar value, so such a reply makes no callback at all.
    for (Json::ArrayIndex i = 0; i < messages.size(); ++i) {
        const Json::Value& element = messages[i];
        if (element.isNull()) {
            logger().warn("Skipped topic message %u: null", i);
            continue;
        }
        try {
            decodeOne(element);
        } catch (const std::exception& e) {
            // The JSON library's own text, never the robot's.
            logger().warn("Skipped topic message %u: %s", i, e.what());
        }
    }
}

} // namespace vemo::robot_platforms::diagnosis::detail
