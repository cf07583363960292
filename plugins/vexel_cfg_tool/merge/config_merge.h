// One configuration layer merged over another: objects member by member, numbers
// replace numbers, texts replace and are replaced by anything but objects, and
// arrays replace arrays unless a combiner is given. A boolean and a number (or
// any two other differing kinds) do not mix: the merge fails. Any thread; no state.
#pragma once

#include "vexel_cfg_tool/merge/i_config_item_combiner.h"

#include <json/json.h>

namespace vemo::system::config {

// A copy of base with source merged over it; null when the merge fails. An
// object merged over a value that is neither null nor an object throws
// JsonCpp's logic error.
Json::Value mergeConfig(const Json::Value& source, const Json::Value& base, IConfigItemCombiner* combiner);
// In place; members merged before a failing one keep their new values.
bool mergeConfigItems(const Json::Value& source, Json::Value& destination, IConfigItemCombiner* combiner);

} // namespace vemo::system::config
