/*
 * Overlays one JSON tree on another by recursion: objects are walked member by member, and the
 * other kinds are replaced or combined where they meet.
 */
#include "vexel_cfg_tool/merge/config_merge.h"

namespace vemo::system::config {

bool mergeConfigItems(const Json::Value& source, Json::Value& destination, IConfigItemCombiner* combiner)
{
    if (source.isNull())
        return true;
    if (destination.isNull() || (destination.isNumeric() && source.isNumeric())) {
        destination = source;
        return true;
    }
    if (source.isObject()) {
        for (const auto& name : source.getMemberNames()) {
            // The non-const operator[] creates a missing member as null, which the null test above
            // then fills with a copy.
            if (!mergeConfigItems(source[name], destination[name], combiner))
                return false;
        }
        return true;
    }
    // A text on either side passes, so "5" may replace 5; true over 1 has no text and two
    // different types, so it fails.
    if (!source.isString() && !destination.isString() && source.type() != destination.type())
        return false;
    if (source.isArray() && combiner != nullptr)
        destination = combiner->combine(source, destination);
    else
        destination = source;
    return true;
}

Json::Value mergeConfig(const Json::Value& source, const Json::Value& base, IConfigItemCombiner* combiner)
{
    // Working on a copy keeps a half-finished merge from the caller.
    Json::Value result = base;
    if (mergeConfigItems(source, result, combiner))
        return result;
    return Json::Value();
}

} // namespace vemo::system::config
