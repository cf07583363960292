/*
 * Decodes one topic element into a message, the timestamp first and then the payload through the
 * eyeshot map's codec; an absent member is decoded as JSON null.
 */
#include "robot_platforms/diagnosis/eyeshot_map_message.h"

#include "system/codec/json_record.h"

namespace vemo::robot_platforms::diagnosis {

message::Message<objects::EyeshotMapDesc> decodeEyeshotMapMessage(const Json::Value& value)
{
    message::Message<objects::EyeshotMapDesc> decoded;
    decoded.timestamp = core::memberOrNull(value, "timestamp").asUInt();
    decoded.payload = core::fromJson<objects::EyeshotMapDesc>(core::memberOrNull(value, "payload"));
    return decoded;
}

} // namespace vemo::robot_platforms::diagnosis
