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

template <typename T>
Json::Value encodeValue(const ResumableReadResult<T>& result)
{
    Json::Value out(Json::objectValue);
    out["info"] = encodeValue(result.info);
    out["msg"] = result.msg ? encodeValue(*result.msg) : Json::Value(Json::nullValue);
    return out;
}

} // namespace vemo::system::util::diagnosis
