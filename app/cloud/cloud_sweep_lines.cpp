/*
 * Turns the planner's JSON into lists of locations. parseSweepReply parses the text and hands the
 * value to parseLines, which drops malformed parts one by one instead of refusing the whole reply.
 */
#include "cloud/cloud_sweep_lines.h"

#include "system/util/json_text.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

boost::optional<SweepPaths> parseLines(const Json::Value& value)
{
    // isObject() goes first because jsoncpp allows lookup by name only on objects and null. An
    // empty "lines" array passes and gives an empty list, which differs from none.
    if (!value.isObject() || !value["lines"].isArray())
        return boost::none;
    SweepPaths paths;
    for (const Json::Value& line : value["lines"]) {
        if (!line.isArray())
            continue;
        auto path = boost::make_shared<std::vector<core::Location>>();
        for (const Json::Value& point : line) {
            // With lines [[[1,2],[3]],[],5] only the point (1,2,0) survives, giving one path.
            if (point.isArray() && point.size() == 2 && point[0].isNumeric() && point[1].isNumeric())
                path->push_back({point[0].asDouble(), point[1].asDouble(), 0});
        }
        if (!path->empty())
            paths.push_back(path);
    }
    return paths;
}

boost::optional<SweepPaths> parseSweepReply(const std::string& body)
{
    Json::Value value;
    if (!system::util::parseJsonText(body, value))
        return boost::none;
    return parseLines(value);
}

} // namespace vemo::kairon::pilot_deck
