/*
 * Joins two arrays without repeating elements, and holds the out-of-line destructor of the
 * combiner interface.
 */
#include "vexel_cfg_tool/merge/default_config_item_combiner.h"

namespace vemo::system::config {

IConfigItemCombiner::~IConfigItemCombiner() = default;

Json::Value DefaultConfigItemCombiner::combine(const Json::Value& first, const Json::Value& second)
{
    Json::Value result = first;
    for (Json::ArrayIndex i = 0; i < second.size(); ++i) {
        const Json::Value& element = second[i];
        bool present = false;
        // The search covers elements appended earlier too, so repeats within second are dropped;
        // repeats already in first stay.
        for (Json::ArrayIndex j = 0; j < result.size() && !present; ++j)
            present = result[j] == element;
        if (!present)
            result.append(element);
    }
    return result;
}

} // namespace vemo::system::config
