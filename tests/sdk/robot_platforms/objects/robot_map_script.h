// A fake robot scripted with one small map of every layer the robot map getter
// pulls, each reply optionally held back by a delay, and a progress callback
// that records the steps and cancels on demand. Used by the getter's tests and
// benchmark; the script runs on the robot's thread, the callback on the caller's.
#pragma once

#include "core/line.h"
#include "core/pose_entry.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/image_features_map.h"
#include "features/location_provider/map_json.h"
#include "features/location_provider/points_map.h"
#include "features/location_provider/rectangle_area_map.h"
#include "robot_platforms/objects/composite_map_getter.h"
#include "support/fake_robot.h"

#include <json/json.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vemo::robot_platforms::objects::testing {

namespace lp = features::location_provider;
using pilotdeck::test::FakeRobot;

// The six cell bytes match the 3 by 2 dimension. The bitmap is wrapped in lp::Map before encoding,
// as are the points, features and areas below, so all of them go through the encoder of the
// general map type.
inline Json::Value bitmapJson()
{
    lp::BitmapMap map;
    map.setMapData(core::Vector2f(-1.5f, 2.25f), Eigen::Vector2i(3, 2), 0.05f, {0, 1, 2, 3, 254, 255}, 7);
    return core::toJson(lp::Map(map));
}

// The first point has a location but no tags and the second has tags but no location, so each also
// shows how an untouched field travels.
inline Json::Value pointsJson()
{
    lp::PointsMap map(8);
    map.resize(2);
    map.pointAt(0).id = 11;
    map.pointAt(0).location = {1, 2, 0};
    map.pointAt(1).id = 12;
    map.pointAt(1).tags = {"t"};
    return core::toJson(lp::Map(map));
}

inline Json::Value featuresJson(uint32_t featureType)
{
    lp::ImageFeaturesMap map;
    map.setFeatureType(featureType);
    map.resize(1);
    // The id tells the replies apart: feature type 1 gives 41 and type 2 gives 42, so a test can
    // see which reply a layer was made from.
    map.featureAt(0).database_id = 40 + featureType;
    map.featureAt(0).camera_pose.x = 0.5;
    map.featureAt(0).features = {1, 2, 3, 4};
    return core::toJson(lp::Map(map));
}

inline Json::Value areasJson()
{
    lp::RectangleAreaMap map(9);
    map.id() = "areas-1";
    features::artifact_provider::RectangleArea area(
        5, core::OrientedRect(0, 0, 2, 0, 0.5f), features::artifact_provider::ArtifactUsage::ForbiddenArea);
    area.metadata["m"] = "n";
    map.appendAreas({area});
    return core::toJson(lp::Map(map));
}

// The array sits under a "lines" key, whereas docksJson answers with a bare array.
inline Json::Value linesJson(std::vector<core::Line> lines)
{
    Json::Value reply;
    reply["lines"] = core::toJson(lines);
    return reply;
}

// Tag and metadata are derived from the name, so dock("d1", 1) carries the tag "tag-d1" and the
// entry k = d1, and swapped docks are noticed.
inline core::PoseEntry dock(const std::string& name, double x)
{
    core::PoseEntry entry;
    entry.name = name;
    entry.tags = {"tag-" + name};
    entry.pose.x = x;
    entry.pose.yaw = 0.5;
    entry.flags = 2;
    entry.metadata = {{"k", name}};
    return entry;
}

inline Json::Value docksJson(const std::vector<core::PoseEntry>& docks)
{
    // Created as an array explicitly, so an empty list is sent as [] and not as null.
    Json::Value array(Json::arrayValue);
    for (const auto& d : docks) array.append(core::toJson(d));
    return array;
}

inline Json::Value homePoseJson(bool present)
{
    Json::Value pose = core::toJson(dock("", 3).pose);
    // The flag is added beside the pose fields. With present false the coordinates are still sent,
    // so the flag alone tells the two replies apart.
    pose["optional"] = present;
    return pose;
}

inline Json::Value poisJson()
{
    return core::toJson(core::PoseEntryMap{{"p1", dock("p1", 4)}, {"p2", dock("p2", 5)}});
}

inline Json::Value kindsJson(const std::vector<int>& kinds)
{
    Json::Value array(Json::arrayValue);
    for (int kind : kinds) array.append(kind);
    return array;
}

// The numeric code is 0 for each word; the refusals differ only in "codestr".
inline Json::Value refusal(const char* word = "unsupported_command")
{
    Json::Value result;
    result["code"] = 0;
    result["codestr"] = word;
    return result;
}

// "getmapdata" answered by the "kind" in its package; a kind without an entry is refused.
inline FakeRobot::Responder mapDataByKind(std::map<int, FakeRobot::Responder> byKind)
{
    // The table is captured by copy because the responder runs later, when the parameter is gone.
    // A request without a "kind" reads as 0 through JsonCpp's null conversion and gets the entry
    // for kind 0.
    return [byKind](const Json::Value& request, pilotdeck::test::FakeRobotPeer& peer) {
        const auto found = byKind.find(request["args"]["kind"].asInt());
        // The const reference keeps a refusal made on the spot alive until it has been called
        // below. Such a refusal goes out at once, even when the entries of the table are delayed.
        const FakeRobot::Responder& responder =
            found != byKind.end() ? found->second : FakeRobot::reply(refusal());
        responder(request, peer);
    };
}

// A zero or negative delay gives the immediate reply.
inline FakeRobot::Responder answer(Json::Value result, std::chrono::milliseconds delay)
{
    return delay.count() > 0 ? FakeRobot::replyAfter(delay, std::move(result)) : FakeRobot::reply(std::move(result));
}

// Kinds 50 and 70 both carry image features, of type 1 and type 2. The table is returned by value,
// so a test can drop or replace entries before handing it to mapDataByKind.
inline std::map<int, FakeRobot::Responder> everyMapKind(std::chrono::milliseconds delay = {})
{
    return {{0, answer(bitmapJson(), delay)},
            {20, answer(pointsJson(), delay)},
            {50, answer(featuresJson(1), delay)},
            {70, answer(featuresJson(2), delay)},
            {80, answer(areasJson(), delay)}};
}

inline Json::Value knownAreaJson()
{
    Json::Value area;
    area["x"] = -1;
    area["y"] = -2;
    area["width"] = 10;
    area["height"] = 8;
    return area;
}

// Every command of a pull answered with a small value, after the delay.
inline void scriptFullRobot(FakeRobot& robot, std::chrono::milliseconds delay = {})
{
    robot.on("getknownarea", answer(knownAreaJson(), delay));
    robot.on("getmapdata", mapDataByKind(everyMapKind(delay)));
    // Two walls against one line, so a mix-up of the two commands shows in the count.
    robot.on("getwalls", answer(linesJson({{0, 0, 1, 0, 3}, {0, 1, 1, 1, -1}}), delay));
    robot.on("getlines", answer(linesJson({{2, 2, 3, 3, 4}}), delay));
    robot.on("gethomedocks", answer(docksJson({dock("d1", 1), dock("d2", 2)}), delay));
    robot.on("gethomepose", answer(homePoseJson(true), delay));
    robot.on("getpois", answer(poisJson(), delay));
    // Keep this list in step with the keys of everyMapKind: a kind named here without an entry
    // there would be refused when it is requested.
    robot.on("getmapkinds", answer(kindsJson({0, 20, 50, 70, 80}), delay));
}

// Records the steps; cancels whenever `cancelWhen` says so.
struct RecordingCallback : CompositeMapGetter::ProgressCallbackBase {
    // Collected in call order and not cleared between pulls, so a reused callback holds the steps
    // of all of them.
    std::vector<std::string> steps;
    // Left empty, the callback does not cancel. Otherwise the rule is evaluated anew at each
    // check.
    std::function<bool()> cancelWhen;
    int cancelChecks = 0;

    // The poll fields belong to the base class, so they are assigned in the body and not in an
    // initialiser list. The defaults allow 300 polls of 10 ms, about 3 seconds per wait.
    RecordingCallback(uint32_t count = 300, uint32_t intervalMs = 10)
    {
        pollCount = count;
        pollIntervalMs = intervalMs;
    }
    bool isCanceled() override
    {
        // Counted before the rule runs, so a rule may use the counter: cancelChecks >= 3 cancels
        // at the third check.
        ++cancelChecks;
        return cancelWhen && cancelWhen();
    }
    void onProgress(const std::string& step) override { steps.push_back(step); }
    // Waits are numbered from 1 across pulls; without a rule every wait gets pollCount.
    std::function<uint32_t(int wait)> pollCountOfWait;
    int waits = 0;
    void getWaitPolicy(uint32_t& count, uint32_t& intervalMs) override
    {
        // Incremented first, so the first wait is number 1. The rule changes only the poll count;
        // the interval is the same for each wait.
        ++waits;
        count = pollCountOfWait ? pollCountOfWait(waits) : pollCount;
        intervalMs = pollIntervalMs;
    }
};

} // namespace vemo::robot_platforms::objects::testing
