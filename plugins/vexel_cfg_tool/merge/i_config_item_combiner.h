// The policy that combines two arrays met at the same place when one
// configuration layer is merged over another. No state; may be shared.
#pragma once

#include <json/json.h>

namespace vemo::system::config {

class IConfigItemCombiner {
public:
    virtual ~IConfigItemCombiner();
    // first: the upper layer's array, second: the one below it.
    virtual Json::Value combine(const Json::Value& first, const Json::Value& second) = 0;
};

} // namespace vemo::system::config
