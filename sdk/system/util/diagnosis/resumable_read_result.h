// Result of "subscription/resumableRead": what was read and the server's state after
// the acknowledgement; "msg" is null when nothing was taken.
#pragma once

#include "system/util/diagnosis/command_records.h"
#include "system/util/diagnosis/message_json.h"

#include <memory>
#include <vector>

namespace vemo::system::util::diagnosis {

template <typename T>
struct ResumableReadResult {
    ResumableReadInfo info;
    std::shared_ptr<std::vector<vemo::message::Message<T>>> msg;
};

} // namespace vemo::system::util::diagnosis

namespace vemo::core {

// Only the server writes it.
template <typename T>
struct JsonCodec<vemo::system::util::diagnosis::ResumableReadResult<T>> {
    static Json::Value encode(const vemo::system::util::diagnosis::ResumableReadResult<T>& result)
    {
        Json::Value out(Json::objectValue);
        out["info"] = toJson(result.info);
        out["msg"] = result.msg ? toJson(*result.msg) : Json::Value(Json::nullValue);
        return out;
    }
};

} // namespace vemo::core
