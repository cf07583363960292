#include "robot_platforms/customer_log/customer_log_result_code.h"

#include "system/codec/json_word_table.h"

#include <stdexcept>

namespace vemo::robot_platforms {
namespace {

constexpr core::JsonWord resultCodeWords[] = {{-1, "Unknown"},        {0, "Ok"},
                                              {1, "Failed"},          {2, "ServiceNotFound"},
                                              {3, "ServiceStopping"}, {4, "CommandNotFound"}};
constexpr core::JsonWordTable resultCodeTable(resultCodeWords, core::JsonWordRule::lenient, -1, -1);

} // namespace

Json::Value resultCodeToJson(ResultCode code)
{
    const char* word = resultCodeTable.wordOf(static_cast<int32_t>(code));
    if (word == nullptr)
        throw std::runtime_error("invalid ResultCode");
    return Json::Value(word);
}

ResultCode resultCodeFromJson(const Json::Value& json)
{
    return static_cast<ResultCode>(resultCodeTable.decode(json));
}

} // namespace vemo::robot_platforms
