// The point-of-interest command table: reading, replacing, adding, querying
// and removing named poses, the visual tag pose and the attainable-target
// search. One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::poi_commands {

using PoseEntryByName = std::map<std::string, core::PoseEntry>;
using NamedPoseEntry = std::pair<std::string, core::PoseEntry>;

inline constexpr KaironCommand<PoseEntryByName()> getPois{"getpois", {}, {"GET", "locationprovider/pois"}};
// {"payload": {name: entry, ...}}, "payload" null for no points.
inline constexpr KaironCommand<bool(PoseEntryByName)> setPois{"setpois", bare, {"PUT", "locationprovider/pois"}};
// No pose: the robot takes its own and answers with the new point.
inline constexpr KaironCommand<core::PoseEntry(std::string, StringMap)> addPoiOnCurrentPose{
    "addpoioncurrentpose", named("name", "metadata"), {"POST", "artifactprovider/addpoioncurrentpose"}};
inline constexpr KaironCommand<bool(core::PoseEntry)> addPoi{"addpoi", bare, {"POST", "artifactprovider/poi"}};
inline constexpr KaironCommand<bool(core::PoseEntry)> editPoi{"editpoi", bare, {"PUT", "artifactprovider/poi"}};
inline constexpr KaironCommand<NamedPoseEntry(std::string)> queryPoi{"querypoi", bare, {"POST", "artifactprovider/querypoi"}};
inline constexpr KaironCommand<NamedPoseEntry(Pose)> queryClosestPoi{"queryclosestpoi", bare,
                                                                {"POST", "artifactprovider/queryclosestpoi"}};
inline constexpr KaironCommand<bool(std::string)> erasePoi{"erasepoi", bare, {"DELETE", "artifactprovider/poi"}};
inline constexpr KaironCommand<bool()> clearPois{"clearpois", {}, {"POST", "artifactprovider/clearpois"}};
inline constexpr KaironCommand<bool()> adjustPois{"adjustpois", {}, {"POST", "artifactprovider/adjustpois"}};
inline constexpr KaironCommand<boost::optional<core::VisualTagPose>()> getTagPose{"gettagpose", {}, {"GET", "locationprovider/tagpose"}};
// The robots spell "search" this way, in the word and in the key.
inline constexpr KaironCommand<Location(Location, Location, float)> searchAttainableTarget{
    "serachattainabletarget", named("start", "end", "serachdistance"),
    {"GET", "locationprovider/serachattainabletarget"}};

} // namespace vemo::robot_platforms::detail::poi_commands
