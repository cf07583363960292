/*
 * Sends the path finder's result, its input resource and a trajectory set through core::toJson and
 * core::fromJson. Between the two calls the first two tests edit the JSON, to show which
 * deviations the decoder accepts, which it maps to a fallback value and which it refuses by
 * throwing.
 */
#include "features/motion_planner/remote_path_finder_result.h"

#include "features/motion_planner/remote_path_finder_resource.h"
#include "features/motion_planner/trajectory_set.h"

#include <gtest/gtest.h>

namespace vemo::features::motion_planner {
namespace {

TEST(RemotePathFinderResult, words_decode_exactly_and_anything_else_is_unknown)
{
    RemotePathFinderResult result;
    result.path = Path({{1.234, 2.0, 0}});
    result.result_type = RemotePathFinderResultType::Cancled;
    Json::Value json = core::toJson(result);
    EXPECT_EQ(json["result_type"].asString(), "RemotePathFinderResultTypeCancled");
    const RemotePathFinderResult read = core::fromJson<RemotePathFinderResult>(json);
    EXPECT_EQ(read.result_type, RemotePathFinderResultType::Cancled);
    ASSERT_EQ(read.path.getPoints().size(), 1u);
    // Coordinates go out with two decimals, so 1.234 comes back as 1.23 and a round trip is not
    // exact.
    EXPECT_NEAR(read.path.getPoints()[0].x, 1.23, 1e-9);
    // The spelling Cancled is part of the format: the usual spelling is a different word and reads
    // as Unknown. Changing it on one side alone would lose the value.
    json["result_type"] = "RemotePathFinderResultTypeCanceled";
    EXPECT_EQ(core::fromJson<RemotePathFinderResult>(json).result_type, RemotePathFinderResultType::Unknown);
    // A number still decodes, to Unknown, while the array further down makes the decoder throw.
    json["result_type"] = 1;
    EXPECT_EQ(core::fromJson<RemotePathFinderResult>(json).result_type, RemotePathFinderResultType::Unknown);
    json["result_type"] = Json::Value(Json::arrayValue);
    EXPECT_ANY_THROW(core::fromJson<RemotePathFinderResult>(json));
}

TEST(RemotePathFinderResource, the_pose_travels_twice_and_either_name_decodes)
{
    RemotePathFinderResource resource;
    resource.map_pose.x = 3;
    Json::Value json = core::toJson(resource);
    EXPECT_EQ(json["map_pose"], json["map_robot_pose"]);
    EXPECT_FALSE(json["eyeshot_map"].isMember("type"));
    // With map_pose gone the decoder falls back to map_robot_pose; the new x of 4 proves which key
    // was read.
    json.removeMember("map_pose");
    json["map_robot_pose"]["x"] = 4.0;
    EXPECT_EQ(core::fromJson<RemotePathFinderResource>(json).map_pose.x, 4.0);
}

TEST(TrajectorySet, both_lists_round_trip)
{
    // The lists differ in length, one point against two, so swapped keys would show.
    TrajectorySet set{{{1, 2, 0}}, {{3, 4, 0}, {5, 6, 0}}};
    const TrajectorySet read = core::fromJson<TrajectorySet>(core::toJson(set));
    EXPECT_EQ(read.trajectorys.size(), 1u);
    EXPECT_EQ(read.best_trajectory.size(), 2u);
    EXPECT_EQ(read.best_trajectory[1].y, 6);
}

} // namespace
} // namespace vemo::features::motion_planner
