/*
 * Holds the decoding steps that need no template: reading a body as JSON, taking a status from its
 * root and unpacking a binary map. The status decoder throws on a root it refuses, which the
 * generic decoder turns into false.
 */
#include "robot_platforms/detail/kairon_rest_decoder.h"

#include "core/action_status.h"
#include "features/location_provider/map.h"
#include "robot_platforms/detail/objects/map_package.h"
#include "system/serialization/buffer_stream_adaptor.h"
#include "system/util/json_text.h"

#include <stdexcept>

namespace vemo::robot_platforms::detail {

core::ActionStatus KaironRestValue<core::ActionStatus>::decode(const Json::Value& root)
{
    // Null may pass because JsonCpp's const lookup treats it as an object without members; an
    // array or a string must be stopped before the lookup by name.
    if (!root.isObject() && !root.isNull())
        throw std::invalid_argument("value");
    return static_cast<core::ActionStatus>(root["code"].asInt());
}

bool parseRestBody(const std::vector<uint8_t>& body, Json::Value& root)
{
    const char* text = reinterpret_cast<const char*>(body.data());
    return system::util::parseJsonText(text, text + body.size(), root);
}

bool KaironRestDecoder<features::location_provider::Map>::decode(const std::vector<uint8_t>& body,
                                                                  features::location_provider::Map& map)
{
    // The adaptor reads from a vector it may also write to, so it gets a copy.
    std::vector<uint8_t> bytes = body;
    system::serialization::BufferStreamAdaptor stream(bytes);
    objects::MapPackage package;
    try {
        if (!package.deserialize(stream))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    // Assigned only after the whole package has been read, so a failed read leaves the caller's
    // map as it was.
    map = package.getMap();
    return true;
}

} // namespace vemo::robot_platforms::detail
