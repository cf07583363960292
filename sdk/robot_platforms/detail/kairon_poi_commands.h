// The point-of-interest command table: reading, replacing, adding, querying
// and removing named poses, the visual tag pose and the attainable-target
// search. One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::poi_commands {

using PoseEntryByName = std::map<std::string, core::PoseEntry>;
using NamedPoseEntry = std::pair<std::string, core::PoseEntry>;

inline constexpr KaironCommand<PoseEntryByName()> getPois{"getpois"};
// {"payload": {name: entry, ...}}, "payload" null for no points.
inline constexpr KaironCommand<bool(PoseEntryByName)> setPois{"setpois", bare};
// No pose: the robot takes its own and answers with the new point.
inline constexpr KaironCommand<core::PoseEntry(std::string, StringMap)> addPoiOnCurrentPose{
    "addpoioncurrentpose", named("name", "metadata")};
inline constexpr KaironCommand<bool(core::PoseEntry)> addPoi{"addpoi", bare};
inline constexpr KaironCommand<bool(core::PoseEntry)> editPoi{"editpoi", bare};
inline constexpr KaironCommand<NamedPoseEntry(std::string)> queryPoi{"querypoi", bare};
inline constexpr KaironCommand<NamedPoseEntry(Pose)> queryClosestPoi{"queryclosestpoi", bare};
inline constexpr KaironCommand<bool(std::string)> erasePoi{"erasepoi", bare};
inline constexpr KaironCommand<bool()> clearPois{"clearpois"};
inline constexpr KaironCommand<bool()> adjustPois{"adjustpois"};
inline constexpr KaironCommand<boost::optional<core::VisualTagPose>()> getTagPose{"gettagpose"};
// The robots spell "search" this way, in the word and in the key.
inline constexpr KaironCommand<Location(Location, Location, float)> searchAttainableTarget{
    "serachattainabletarget", named("start", "end", "serachdistance")};

} // namespace vemo::robot_platforms::detail::poi_commands
