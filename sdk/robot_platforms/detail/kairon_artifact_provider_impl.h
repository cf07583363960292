// The artifact-provider feature over a robot command client (TCP or REST):
// each operation is one request of the client, waited for on the calling
// thread, and returns the robot's answer as it came or throws the SDK
// exception of its error. Whether walls go out as wall or line commands is the
// client's choice. Calls may come from several threads at once; never call one
// on the client's completion thread (it is refused there).
#pragma once

#include "features/detail/artifact_provider_impl.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::robot_platforms::detail {

class KaironArtifactProviderImpl : public features::detail::ArtifactProviderImpl {
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout{30000};

    // Nothing is sent. Every request waits at most `callTimeout` for its
    // answer (tests shorten it).
    explicit KaironArtifactProviderImpl(boost::shared_ptr<KaironAsyncClient> client,
                                        std::chrono::milliseconds callTimeout = defaultCallTimeout);

    bool start() override { return true; }
    bool stop() override { return true; }

    std::vector<RectangleArea> getRectangleAreas(ArtifactUsage usage) override;
    bool addRectangleArea(ArtifactUsage usage, const RectangleArea& area) override;
    bool editRectangleArea(ArtifactUsage usage, const RectangleArea& area) override;
    bool addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas) override;
    bool removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids) override;
    bool clearRectangleAreas(ArtifactUsage usage) override;
    std::vector<core::Line> getLines(ArtifactUsage usage) override;
    bool addLine(ArtifactUsage usage, const core::Line& line) override;
    bool addLines(ArtifactUsage usage, const std::vector<core::Line>& lines) override;
    bool removeLineById(ArtifactUsage usage, uint32_t id) override;
    bool clearLines(ArtifactUsage usage) override;
    bool moveLine(ArtifactUsage usage, const core::Line& line) override;
    bool moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines) override;
    std::vector<core::RectangleF> getMapDiscrepancyMonitorAreas() override;
    bool addMapDiscrepancyMonitorArea(const core::RectangleF& area) override;
    bool addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) override;
    bool removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas) override;
    bool clearMapDiscrepancyMonitorAreas() override;
    bool setPois(const core::PoseEntryMap& pois) override;
    core::PoseEntryMap getPois() override;
    bool addPoi(const core::PoseEntry& poi) override;
    bool editPoi(const core::PoseEntry& poi) override;
    core::PoseEntry addPoiOnCurrentPose(const std::string& name, const core::Metadata& metadata) override;
    std::pair<std::string, core::PoseEntry> queryPoi(const std::string& text) override;
    std::pair<std::string, core::PoseEntry> queryClosestPoi(const core::Pose& pose) override;
    bool erasePoi(const std::string& text) override;
    bool clearPois() override;
    bool adjustPois() override;

private:
    boost::shared_ptr<KaironAsyncClient> client_;
    std::chrono::milliseconds callTimeout_;
};

} // namespace vemo::robot_platforms::detail
