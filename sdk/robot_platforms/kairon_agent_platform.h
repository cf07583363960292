// The public handle of the REST robot platform: made by create, it reaches the
// robot's features and repeats most of their operations, and carries the
// robot's schedule, the manual relocalisation and firmware requests and the
// composite map in both directions. Every operation runs on the caller's
// thread and blocks until the robot answered or its wait ran out; the features'
// SDK exceptions pass through unchanged. Copies share the platform and may
// cross threads. On an empty handle every operation but getSdkVersion throws
// InvalidArgumentsException.
#pragma once

#include "core/metadata.h"
#include "robot_platforms/detail/kairon_agent_platform_impl.h"
#include "robot_platforms/detail/kairon_platform_handle.h"
#include "robot_platforms/objects/composite_map.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms {

class KaironAgentPlatform : public detail::KaironPlatformHandle<detail::KaironAgentPlatformImpl> {
public:
    using ScheduledTask = detail::objects::ScheduledTask;

    KaironAgentPlatform() = default;
    explicit KaironAgentPlatform(boost::shared_ptr<core::detail::RobotPlatformImpl> impl)
        : KaironPlatformHandle(std::move(impl))
    {
    }
    ~KaironAgentPlatform() override = default;

    // Every layer of the robot's map, pulled over the platform's client.
    objects::CompositeMap getCompositeMap() const;
    // The layers that the filter picks (see selectDefaultFloorLayers), then the
    // pose. True when every write went through, the robot took the pose and
    // serves its map again; CompositeMapSetter tells the rest.
    bool setCompositeMap(const objects::CompositeMap& map, const core::Pose& pose,
                         const core::Metadata& filter = {}) const;

    // The robot's schedule.
    std::vector<ScheduledTask> getScheduledTasks() const { return impl()->getScheduledTasks(); }
    bool addScheduledTask(const ScheduledTask& task) const { return impl()->addScheduledTask(task); }
    ScheduledTask getScheduledTask(int32_t id) const { return impl()->getScheduledTask(id); }
    ScheduledTask editScheduledTask(const ScheduledTask& task) const { return impl()->editScheduledTask(task); }
    bool deleteScheduledTask(int32_t id) const { return impl()->deleteScheduledTask(id); }

    // The wall operations act on the virtual walls, the track ones on the
    // virtual tracks.
    bool addWall(const core::Line& line) const { return artifactFeature().addLine(ArtifactUsage::VirtualWall, line); }
    bool addWalls(const std::vector<core::Line>& lines) const
    {
        return artifactFeature().addLines(ArtifactUsage::VirtualWall, lines);
    }
    bool clearWallById(uint32_t id) const
    {
        return artifactFeature().removeLineById(ArtifactUsage::VirtualWall, id);
    }
    bool clearWalls() const { return artifactFeature().clearLines(ArtifactUsage::VirtualWall); }
    bool addTracks(const std::vector<core::Line>& lines) const
    {
        return artifactFeature().addLines(ArtifactUsage::VirtualTrack, lines);
    }
    bool clearTracks() const { return artifactFeature().clearLines(ArtifactUsage::VirtualTrack); }
};

} // namespace vemo::robot_platforms
