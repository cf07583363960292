// JSON form of a topic message: {"timestamp", "payload"}. The wire keeps only the low
// 32 bits of the millisecond count, so it wraps after about 49.7 days of uptime.
#pragma once

#include "system/message/message.h"
#include "system/util/diagnosis/diagnosis_json.h"

namespace vemo::core {

template <typename T>
struct JsonCodec<vemo::message::Message<T>> {
    static Json::Value encode(const vemo::message::Message<T>& message)
    {
        Json::Value out(Json::objectValue);
        out["timestamp"] = Json::Value(static_cast<Json::UInt>(static_cast<uint64_t>(message.timestamp) & 0xffffffffu));
        out["payload"] = vemo::system::util::diagnosis::toJson(message.payload);
        return out;
    }
    static vemo::message::Message<T> decode(const Json::Value& json)
    {
        vemo::message::Message<T> out;
        out.timestamp = static_cast<int64_t>(json["timestamp"].asUInt());
        out.payload = vemo::system::util::diagnosis::fromJson<T>(json["payload"]);
        return out;
    }
};

} // namespace vemo::core
