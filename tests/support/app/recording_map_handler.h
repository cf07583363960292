// A map handler service that records the map editor's uploads ("uploadMap 3
// walls", "uploadRobotPose 1.5 -2 0.3", "uploadHomeDockPose 0 0 0") with the
// parent window each was given, and answers every other operation as idle.
// GUI thread.
#pragma once

#include "context/base_service.h"
#include "host_api/services/i_map_handler.h"

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// The two lists grow together in note(), so entry i of parents() belongs to line i of journal().
// Nothing here clears them: a test that wants only its own lines needs a new object or must count
// from the size it started with.
class RecordingMapHandler : public context::BaseService<RecordingMapHandler>, public IMapHandler {
public:
    // The constructor is protected, so a test gets its object here and shares ownership of it.
    static boost::shared_ptr<RecordingMapHandler> create();

    bool stopActions() override { return true; }
    bool resumeMapping() override { return true; }
    ExploreMapInfo readExploreMapInfo(const QString&) override { return {}; }
    // The loads report failure without opening a file, and they leave no journal line.
    bool loadCompositeMapFile(const QString&) override { return false; }
    bool loadRobotPoseFile(const QString&) override { return false; }
    bool uploadMapAndPoseSync(int, int) override { return false; }
    void startUploadMap() override {}
    void uploadMap(const RobotMapData& data, QWidget* parent) override;
    void uploadRobotPose(const core::Pose& pose, QWidget* parent) override;
    void uploadHomeDockPose(const core::Pose& pose, QWidget* parent) override;
    void startUploadMapAndPose() override {}
    UploadStatus getUploadStatus() override { return {}; }
    bool isBusy() override { return false; }
    bool cancelUpload() override { return false; }

    const std::vector<std::string>& journal() const { return journal_; }
    // The windows are not owned and may be gone when a test looks, so compare the pointers and do
    // not follow them.
    const std::vector<QWidget*>& parents() const { return parents_; }

protected:
    RecordingMapHandler();
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    void note(std::string line, QWidget* parent);

    std::vector<std::string> journal_;
    std::vector<QWidget*> parents_;
};

} // namespace vemo::kairon::pilot_deck::test
