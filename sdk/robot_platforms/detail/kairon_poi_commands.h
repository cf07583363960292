// The point-of-interest command table: reading, replacing, adding, querying
// and removing named poses, the visual tag pose and the attainable-target
// search. One row per operation; constants, any thread.
#pragma once

#include "robot_platforms/detail/kairon_client_types.h"
#include "robot_platforms/detail/kairon_command.h"

namespace vemo::robot_platforms::detail::poi_commands {

using PoseEntryByName = std::map<std::string, core::PoseEntry>;
using NamedPoseEntry = std::pair<std::string, core::PoseEntry>;

inline constexpr KaironCommand<PoseEntryByName> getPois{"getpois"};
inline constexpr KaironCommand<bool> setPois{"setpois"};
inline constexpr KaironCommand<core::PoseEntry> addPoiOnCurrentPose{"addpoioncurrentpose"};
inline constexpr KaironCommand<bool> addPoi{"addpoi"};
inline constexpr KaironCommand<bool> editPoi{"editpoi"};
inline constexpr KaironCommand<NamedPoseEntry> queryPoi{"querypoi"};
inline constexpr KaironCommand<NamedPoseEntry> queryClosestPoi{"queryclosestpoi"};
inline constexpr KaironCommand<bool> erasePoi{"erasepoi"};
inline constexpr KaironCommand<bool> clearPois{"clearpois"};
inline constexpr KaironCommand<bool> adjustPois{"adjustpois"};
inline constexpr KaironCommand<boost::optional<core::VisualTagPose>> getTagPose{"gettagpose"};
// The robots spell "search" this way.
inline constexpr KaironCommand<Location> searchAttainableTarget{"serachattainabletarget"};

} // namespace vemo::robot_platforms::detail::poi_commands
