// The map handler service: holds one upload data set, filled from the map
// editor's record, a composite map file or a robot pose file, and sends it to
// the selected robot's controller as one task at a time on the global thread
// pool. Progress and errors leave the task as Qt signals; the service's slots
// hand them to the main service's progress panel on the GUI thread.
//
// Threads: created, started, stopped and destroyed on the GUI thread. A
// transfer is claimed by the entry operation before its task starts and
// released by the finish handler of that task only; while it is claimed the
// task alone reads the robot handles and the data set.
#pragma once

#include "context/base_service.h"
#include "context/service_dependency.h"
#include "host_api/controller/controller.h"
#include "core/pose.h"
#include "host_api/services/i_map_handler.h"
#include "services/map_handler_options.h"
#include "services/map_upload_data.h"
#include "services/map_uploader.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "system/util/logger.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck {

class IRobot;
class IRobotData;

class MapHandlerService : public QObject,
                          public boost::enable_shared_from_this<MapHandlerService>,
                          public context::BaseService<MapHandlerService>,
                          public IMapHandler {
    Q_OBJECT

public:
    using MapKind = features::location_provider::MapKind;

    using UploadData = MapUploadData;

    static boost::shared_ptr<MapHandlerService> create(MapHandlerOptions options = {});
    explicit MapHandlerService(MapHandlerOptions options);
    // Cancels a running task and waits for it.
    ~MapHandlerService() override;

    bool stopActions() override;
    bool resumeMapping() override;
    ExploreMapInfo readExploreMapInfo(const QString& path) override;
    bool loadCompositeMapFile(const QString& path) override;
    bool loadRobotPoseFile(const QString& path) override;
    bool uploadMapAndPoseSync(int progressFrom, int progressTo) override;
    void startUploadMap() override;
    void uploadMap(const RobotMapData& data, QWidget* parent) override;
    void uploadRobotPose(const core::Pose& pose, QWidget* parent) override;
    void uploadHomeDockPose(const core::Pose& pose, QWidget* parent) override;
    void startUploadMapAndPose() override;
    UploadStatus getUploadStatus() override;
    bool isBusy() override;
    bool cancelUpload() override;

    // A copy of the data set, for tests and while no transfer is claimed.
    UploadData uploadData() const { return data_; }
    // From the entry operation until the task's finish handler ran: new work
    // is refused meanwhile, also after a cancel.
    bool transferClaimed() const { return transfer_; }

signals:
    // log goes to the log file, warning (may be empty) to the user.
    void errorOccurs(const QString& log, const QString& warning);
    void report(const QString& status, int progress);
    // After a map upload from the editor; listeners reload their lists.
    void updatePois();

private slots:
    void onErrorOccurs_(const QString& log, const QString& warning);
    void onReport_(const QString& status, int progress);
    void onUploadMapFinished_();
    void afterUploadMap_();
    void afterUploadRobotPose_();
    void afterUploadHomePose_();

protected:
    bool onStart() override { return true; }
    // Cancels a running task and waits for it.
    bool onStop() override;

private:
    using FinishHandler = void (MapHandlerService::*)();

    // True when this call now owns the transfer (and the work flag is set).
    bool claimTransfer_();
    void releaseTransfer_();
    // Claims the transfer and refreshes the robot handles; false, with
    // nothing claimed, when either fails.
    bool claimWithRobot_();
    void startTask_(std::function<bool()> body, FinishHandler finished);
    // The watcher that sent the finish signal, or null.
    QFutureWatcher<bool>* finishedWatcher_();
    // Releases the watcher and the transfer.
    void finishTask_();
    void cancelAndWait_();
    void showProgress_(const QString& title, QWidget* parent);

    bool refreshRobotHandles_();
    void clearUploadData_();
    void resetStatus_();
    bool connected_() const;

    // The task bodies; the entry operation claimed the transfer and set the work flag.
    bool uploadMapTask_(bool withPose);
    bool uploadRobotPoseTask_();
    bool uploadHomeDockPoseTask_();
    // The tail of a task that sent everything.
    bool finishSent_();
    bool uploadMapElements_(int progressFrom, int progressTo, bool withPose);
    // The transfer over the robot handles held now.
    MapUploader uploader_();
    // The selected robot as failure texts name it: "name (id)", or the id.
    QString robotName_() const;
    // Asks the user to retry while the robot is away; false once they give up.
    bool ensureRobotConnected_();
    void waitProcessingEvents_(std::chrono::milliseconds duration, std::chrono::milliseconds step);

    bool prepareUploadData_(const RobotMapData& data);

    const system::util::Logger log_{"srv.map_handler"};
    const MapHandlerOptions options_;
    const boost::shared_ptr<context::IContext> context_;
    context::ServiceDependency<IPilotDeckMain> mainService_;

    boost::shared_ptr<IRobot> robot_;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_;
    IRobotData* robotData_ = nullptr;

    // Held from the entry operation until the owning task's finish handler ran.
    std::atomic<bool> transfer_{false};
    // Set while a task works; clearing it is the cancel request.
    std::atomic<bool> running_{false};
    QFuture<bool> task_;
    std::unique_ptr<QFutureWatcher<bool>> watcher_;

    mutable boost::mutex statusMutex_;
    UploadStatus status_;

    UploadData data_;
};

} // namespace vemo::kairon::pilot_deck
