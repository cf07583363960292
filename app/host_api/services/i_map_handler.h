// Sends a map with all its elements, or the robot pose or home dock pose on
// their own, from the workstation to the selected robot. Found in the
// application context by this type. GUI thread unless an operation says
// otherwise; the slot order is binding, append only.
#pragma once

#include "core/pose.h"

#include <QString>

class QWidget;

namespace vemo::kairon::pilot_deck {

struct RobotMapData;

// Geometry of a composite map file's explore grid; all zero when unknown.
struct ExploreMapInfo {
    int width = 0;   // cells
    int height = 0;  // cells
    float originX = 0;  // m
    float originY = 0;  // m
    float resolution = 0;  // m per cell
};

// The last state a transfer reported.
struct UploadStatus {
    QString status;  // status or error text
    int progress = 0;  // 0 to 100
    bool failed = false;
};

class IMapHandler {
public:
    virtual ~IMapHandler() = default;

    virtual bool stopActions() = 0;
    virtual bool resumeMapping() = 0;
    virtual ExploreMapInfo readExploreMapInfo(const QString& path) = 0;
    virtual bool loadCompositeMapFile(const QString& path) = 0;
    virtual bool loadRobotPoseFile(const QString& path) = 0;
    // Runs the whole transfer on the calling thread, which must not be the GUI
    // thread (the connection check waits for a message box there).
    virtual bool uploadMapAndPoseSync(int progressFrom, int progressTo) = 0;
    virtual void startUploadMap() = 0;
    virtual void uploadMap(const RobotMapData& data, QWidget* parent) = 0;
    virtual void uploadRobotPose(const core::Pose& pose, QWidget* parent) = 0;
    virtual void uploadHomeDockPose(const core::Pose& pose, QWidget* parent) = 0;
    virtual void startUploadMapAndPose() = 0;
    // These three from any thread.
    virtual UploadStatus getUploadStatus() = 0;
    virtual bool isBusy() = 0;
    // The previous state of the transfer's work flag.
    virtual bool cancelUpload() = 0;
};

} // namespace vemo::kairon::pilot_deck
