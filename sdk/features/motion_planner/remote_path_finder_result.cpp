/*
 * Converts a path finder's answer to JSON and back, with the path's members and the result word
 * side by side in one object. The path codec handles its own key, and a word table translates the
 * result type.
 */
#include "features/motion_planner/remote_path_finder_result.h"

#include "system/codec/json_record.h"
#include "features/motion_planner/path_json.h"

namespace vemo::features::motion_planner {
namespace {

// The numbers must equal the RemotePathFinderResultType values, since both directions cast between
// them. The texts are written and matched as they stand, so respelling one changes the JSON form.
constexpr core::JsonWord resultWordList[] = {
    {0, "RemotePathFinderResultTypeUnknown"},
    {1, "RemotePathFinderResultTypeSuccess"},
    {2, "RemotePathFinderResultTypeFail"},
    {3, "RemotePathFinderResultTypeCancled"},
};
constexpr core::JsonWordTable resultWords(resultWordList, core::JsonWordRule::lenient);

} // namespace
} // namespace vemo::features::motion_planner

using vemo::features::motion_planner::RemotePathFinderResult;
using vemo::features::motion_planner::RemotePathFinderResultType;

Json::Value vemo::core::JsonCodec<RemotePathFinderResult>::encode(const RemotePathFinderResult& result)
{
    // Starts from the path's own object, so "result_type" lands beside "path_points", not around
    // it.
    Json::Value out = toJson(result.path);
    out["result_type"] = vemo::features::motion_planner::resultWords.encode(static_cast<int32_t>(result.result_type));
    return out;
}

RemotePathFinderResult vemo::core::JsonCodec<RemotePathFinderResult>::decode(const Json::Value& json)
{
    RemotePathFinderResult result;
    // The whole object is passed, because the path's key sits at this level.
    result.path = fromJson<vemo::features::motion_planner::Path>(json);
    // Numbers and booleans give their text, which matches no word.
    const Json::Value word(memberOrNull(json, "result_type").asString());
    result.result_type =
        static_cast<RemotePathFinderResultType>(vemo::features::motion_planner::resultWords.decode(word));
    return result;
}
