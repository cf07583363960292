// The messages of a robot's log topics ("onlineslam/log_message"): a 32-bit
// unsigned timestamp and one published log record. Missing members read
// empty or 0. Pure, any thread.
#pragma once

#include "robot_platforms/diagnosis/topic_message_decoder.h"
#include "system/util/diagnosis/log_data.h"
#include "system/util/diagnosis/message_json.h"

namespace vemo::robot_platforms::diagnosis {

inline constexpr const char* onlineslamLogTopic = "onlineslam/log_message";

template <>
struct TopicMessageDecoder<system::util::diagnosis::LogData> {
    static message::Message<system::util::diagnosis::LogData> decode(const Json::Value& value)
    {
        return core::fromJson<message::Message<system::util::diagnosis::LogData>>(value);
    }
};

} // namespace vemo::robot_platforms::diagnosis
