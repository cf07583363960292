/*
 * Turns one topic element into a message; an absent timestamp arrives as JSON null, which asUInt
 * reads as 0, and the payload goes to the event record's codec.
 */
#include "robot_platforms/diagnosis/system_event_message.h"

#include "system/codec/json_record.h"

namespace vemo::robot_platforms::diagnosis {

message::Message<core::DiagnosisInfoInternalSystemEvent> decodeSystemEventMessage(const Json::Value& value)
{
    message::Message<core::DiagnosisInfoInternalSystemEvent> decoded;
    decoded.timestamp = core::memberOrNull(value, "timestamp").asUInt();
    decoded.payload = core::fromJson<core::DiagnosisInfoInternalSystemEvent>(core::memberOrNull(value, "payload"));
    return decoded;
}

} // namespace vemo::robot_platforms::diagnosis
