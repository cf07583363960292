// The messages of the robot's "device/system/event" topic: a 32-bit unsigned
// millisecond timestamp and the internal system-event code. Pure, any thread.
#pragma once

#include "core/diagnosis_info_internal_system_event.h"
#include "robot_platforms/diagnosis/topic_message_decoder.h"

namespace vemo::robot_platforms::diagnosis {

inline constexpr const char* systemEventTopic = "device/system/event";

// Missing members read 0. An element or "payload" that is neither an object
// nor null, a timestamp outside 0..4294967295 or a code outside int32 throws
// the JSON library's error.
message::Message<core::DiagnosisInfoInternalSystemEvent> decodeSystemEventMessage(const Json::Value& value);

template <>
struct TopicMessageDecoder<core::DiagnosisInfoInternalSystemEvent> {
    static message::Message<core::DiagnosisInfoInternalSystemEvent> decode(const Json::Value& value)
    {
        return decodeSystemEventMessage(value);
    }
};

} // namespace vemo::robot_platforms::diagnosis
