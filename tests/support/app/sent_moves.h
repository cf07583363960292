// What the last move request of one command word carried, decoded as the
// robot reads it: the lines of a "movelines", the area of an
// "editrectanglearea". Empty when none was sent. Any thread.
#pragma once

#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "support/fake_robot.h"
#include "system/codec/json_codec.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace pilotdeck::test {

inline boost::optional<Json::Value> lastArgsOf(const FakeRobot& robot, const std::string& word)
{
    const std::vector<Json::Value> requests = robot.requests();
    for (auto request = requests.rbegin(); request != requests.rend(); ++request)
        if (request->isObject() && (*request)["command"].asString() == word) return (*request)["args"];
    return boost::none;
}

inline std::vector<vemo::core::Line> lastMovedLines(const FakeRobot& robot)
{
    const auto args = lastArgsOf(robot, "movelines");
    if (!args) return {};
    // The list travels as one blob, which the list's codec reads from "lines".
    Json::Value blob(Json::objectValue);
    blob["lines"] = (*args)["lines"];
    return vemo::core::fromJson<std::vector<vemo::core::Line>>(blob);
}

inline boost::optional<vemo::features::artifact_provider::RectangleArea> lastEditedArea(const FakeRobot& robot)
{
    const auto args = lastArgsOf(robot, "editrectanglearea");
    if (!args) return boost::none;
    return vemo::core::fromJson<vemo::features::artifact_provider::RectangleArea>((*args)["area"]);
}

} // namespace pilotdeck::test
