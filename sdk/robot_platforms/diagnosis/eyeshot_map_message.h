// The messages of the robot's "maps/eyeshot_map" topic: a 32-bit unsigned
// timestamp, which nobody reads, and the eyeshot map. Pure, any thread.
#pragma once

#include "robot_platforms/diagnosis/topic_message_decoder.h"
#include "robot_platforms/objects/eyeshot_map_desc.h"

namespace vemo::robot_platforms::diagnosis {

inline constexpr const char* eyeshotMapTopic = "maps/eyeshot_map";

// An element or "payload" that is neither an object nor null, a timestamp
// outside 0..4294967295 or a damaged cell blob throws.
message::Message<objects::EyeshotMapDesc> decodeEyeshotMapMessage(const Json::Value& value);

template <>
struct TopicMessageDecoder<objects::EyeshotMapDesc> {
    static message::Message<objects::EyeshotMapDesc> decode(const Json::Value& value)
    {
        return decodeEyeshotMapMessage(value);
    }
};

} // namespace vemo::robot_platforms::diagnosis
