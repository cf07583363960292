/*
 * Encodes both command arguments with one shared rule; the key handed over at registration is all
 * that tells them apart.
 */
#include "features/system_resource/system_resource_command_args.h"

#include "system/codec/json_record.h"

using namespace vemo::features::system_resource;

namespace {

// An enumeration as the one integer member of an object.
struct EnumInObject {
    const char* key;
    template <typename E>
    Json::Value encode(E value) const {
        Json::Value out;
        out[key] = static_cast<int32_t>(value);
        return out;
    }
    template <typename E>
    void decode(const Json::Value& json, E& value) const {
        // jsoncpp reads null as 0, so a missing member gives the value 0. Numbers are not checked
        // against a list.
        value = static_cast<E>(vemo::core::memberOrNull(json, key).asInt());
    }
};

} // namespace

VEMO_JSON_CODEC_FROM_RULE(RestartMode, EnumInObject{"restartMode"})
VEMO_JSON_CODEC_FROM_RULE(CalibrationType, EnumInObject{"calibration_type"})
