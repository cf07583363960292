// The shipped array policy: the upper layer's elements in their order, then the
// lower layer's elements that are not already there (deep equality), so
// [1, 2] over [2, 3, 3] gives [1, 2, 3]. Quadratic in the lengths.
#pragma once

#include "vexel_cfg_tool/merge/i_config_item_combiner.h"

namespace vemo::system::config {

class DefaultConfigItemCombiner : public IConfigItemCombiner {
public:
    // Arrays or null on both sides; other kinds throw JsonCpp's logic error.
    Json::Value combine(const Json::Value& first, const Json::Value& second) override;
};

} // namespace vemo::system::config
