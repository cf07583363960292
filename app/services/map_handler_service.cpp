/*
 * Runs map and pose transfers to the selected robot, one at a time. An entry operation claims the
 * transfer, puts its input into the data set or reuses what was loaded before, and starts a task
 * body on the global thread pool; the watcher's finished signal leads back to a handler that
 * releases the claim. Two flags steer this: transfer_ guards the handles and the data set,
 * running_ carries the cancel request. Task bodies emit signals, and the slots pass these to the
 * progress panel and, under a mutex, to the status that callers poll.
 */
#include "services/map_handler_service.h"

#include "context/application_context.h"
#include "host_api/commands/robot_line.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_robot.h"
#include "services/map_data_loader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

using std::chrono::milliseconds;

// Also bounds how late a cancel is noticed while the reconnect box is open: about 100 ms.
const milliseconds messageBoxPoll{100};

} // namespace

boost::shared_ptr<MapHandlerService> MapHandlerService::create(MapHandlerOptions options)
{
    return boost::shared_ptr<MapHandlerService>(new MapHandlerService(std::move(options)));
}

// context_ reads options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before context_ in the class.
MapHandlerService::MapHandlerService(MapHandlerOptions options)
    : options_(std::move(options)),
      context_(options_.context ? options_.context : context::getApplicationContext()),
      mainService_("Pilotdeck", false)
{
    addProvide(typeid(IMapHandler));
    addDepend(&mainService_);
    // With the default connection type, a signal emitted on a pool thread is queued to this
    // object's thread, while one emitted on that thread runs its slot at once. A task can
    // therefore go on before its error slot has run.
    connect(this, &MapHandlerService::errorOccurs, this, &MapHandlerService::onErrorOccurs_);
    connect(this, &MapHandlerService::report, this, &MapHandlerService::onReport_);
}

// The task bodies capture this, so the running one has to end before the members go.
MapHandlerService::~MapHandlerService()
{
    cancelAndWait_();
}

bool MapHandlerService::onStop()
{
    cancelAndWait_();
    return true;
}

// The flag is cleared first so that the body can stop early instead of being waited for in full.
// Without a started task the wait returns at once. It does not run the finish handler, which still
// depends on the watcher's signal.
void MapHandlerService::cancelAndWait_()
{
    running_ = false;
    task_.waitForFinished();
}

bool MapHandlerService::claimTransfer_()
{
    bool idle = false;
    // The exchange succeeds only from false to true, so of two threads calling together just one
    // gets the transfer.
    if (!transfer_.compare_exchange_strong(idle, true)) return false;
    running_ = true;
    return true;
}

void MapHandlerService::releaseTransfer_()
{
    // running_ goes first: once transfer_ is false another thread may claim and set running_,
    // which a later clear here would wipe out.
    running_ = false;
    transfer_ = false;
}

bool MapHandlerService::claimWithRobot_()
{
    // Claim before refreshing, since the refresh replaces handles that a running task may be
    // using.
    if (!claimTransfer_()) return false;
    if (refreshRobotHandles_()) return true;
    releaseTransfer_();
    return false;
}

bool MapHandlerService::refreshRobotHandles_()
{
    // The cast gives null for a missing service as well as for one of another type, so both end as
    // "robot not available".
    const auto manager = boost::dynamic_pointer_cast<IRobotManager>(context_->findServiceByType(typeid(IRobotManager)));
    robot_ = manager ? manager->getSelectedRobot() : nullptr;
    if (!robot_) {
        log_.error("robot not available");
        return false;
    }
    controller_ = robot_->getController();
    if (!controller_) {
        log_.error("robot controller not available");
        return false;
    }
    robotData_ = robot_->getRobotData();
    if (!robotData_) {
        log_.error("robot data not available");
        return false;
    }
    return true;
}

bool MapHandlerService::connected_() const
{
    return controller_ && controller_->isConnected();
}

void MapHandlerService::showProgress_(const QString& title, QWidget* parent)
{
    ProgressWidgetOptions options;
    options.minimumWidth = 400;
    options.minimumHeight = 200;
    options.frameless = true;
    options.reserved = false;
    options.modal = true;
    options.backgroundOpacity = 0.8;
    // Cancelling only lowers the flag. The transfer stays claimed until the task has returned and
    // its finish handler ran.
    options.onCancel = [this] { running_ = false; };
    options.parent = parent;
    if (IPilotDeckMain* main = mainService_.get()) main->showProgressWidget(title.toStdString(), std::move(options));
}

void MapHandlerService::startTask_(std::function<bool()> body, FinishHandler finished)
{
    // The signal is connected before setFuture, otherwise a task that ends quickly could finish
    // unnoticed and leave the transfer claimed.
    watcher_ = std::make_unique<QFutureWatcher<bool>>();
    connect(watcher_.get(), &QFutureWatcher<bool>::finished, this, finished);
    task_ = QtConcurrent::run(QThreadPool::globalInstance(), std::move(body));
    watcher_->setFuture(task_);
}

QFutureWatcher<bool>* MapHandlerService::finishedWatcher_()
{
    // sender() is set only inside a slot called by a signal, so a direct call yields null. The
    // comparison also drops a late signal from a watcher that is no longer the current one.
    auto* watcher = dynamic_cast<QFutureWatcher<bool>*>(sender());
    return watcher == watcher_.get() ? watcher : nullptr;
}

// Call only after finishedWatcher_ returned a watcher, because watcher_ is dereferenced here, and
// as the handler's last step: from the release on, a new transfer may take over the handles and
// the data.
void MapHandlerService::finishTask_()
{
    // The handler runs inside the watcher's signal: delete it afterwards.
    watcher_.release()->deleteLater();
    releaseTransfer_();
}

void MapHandlerService::uploadMap(const RobotMapData& data, QWidget* parent)
{
    if (!claimWithRobot_()) return;
    showProgress_(tr("Upload Map"), parent);
    emit report(tr("Prepare upload map data"), 1);
    // The record must be copied before the task starts, as the task reads data_ without a lock.
    prepareUploadData_(data);
    startTask_([this] { return uploadMapTask_(true); }, &MapHandlerService::afterUploadMap_);
}

void MapHandlerService::uploadRobotPose(const core::Pose& pose, QWidget* parent)
{
    if (!claimWithRobot_()) return;
    log_.info("stop localization");
    showProgress_(tr("Upload Robot Pose"), parent);
    emit report(tr("Prepare upload robot pose"), 1);
    data_.robotPose = pose;
    startTask_([this] { return uploadRobotPoseTask_(); }, &MapHandlerService::afterUploadRobotPose_);
}

void MapHandlerService::uploadHomeDockPose(const core::Pose& pose, QWidget* parent)
{
    if (!claimWithRobot_()) return;
    showProgress_(tr("Upload Home Dock Pose"), parent);
    emit report(tr("Prepare upload home dock pose"), 1);
    data_.homeDockPose = pose;
    startTask_([this] { return uploadHomeDockPoseTask_(); }, &MapHandlerService::afterUploadHomePose_);
}

// Sends the data set as loaded earlier and opens no progress panel; callers follow it through
// getUploadStatus. Its finish handler keeps the data, so the same set can be sent again.
void MapHandlerService::startUploadMap()
{
    if (!claimWithRobot_()) return;
    // Reset before the report: on the service's own thread the report fills the status at once,
    // and a later reset would erase it.
    resetStatus_();
    emit report(tr("Start upload map"), 1);
    startTask_([this] { return uploadMapTask_(false); }, &MapHandlerService::onUploadMapFinished_);
}

void MapHandlerService::startUploadMapAndPose()
{
    if (!claimWithRobot_()) return;
    resetStatus_();
    emit report(tr("Start upload map and pose"), 1);
    startTask_([this] { return uploadMapTask_(true); }, &MapHandlerService::onUploadMapFinished_);
}

bool MapHandlerService::uploadMapAndPoseSync(int progressFrom, int progressTo)
{
    if (QThread::currentThread() == thread()) {
        // The connection check would wait here for a box this thread has to show.
        log_.error("uploadMapAndPoseSync refused on the GUI thread");
        return false;
    }
    if (!claimTransfer_()) return false;
    if (!ensureRobotConnected_()) {
        emit errorOccurs("robot disconnected", tr("Robot disconnected."));
        releaseTransfer_();
        return false;
    }
    resetStatus_();
    const bool sent = uploadMapElements_(progressFrom, progressTo, true);
    // No watcher is involved here, so each path after the claim has to release it itself.
    releaseTransfer_();
    return sent;
}

ExploreMapInfo MapHandlerService::readExploreMapInfo(const QString& path)
{
    return MapDataLoader::readExploreMapInfo(path);
}

bool MapHandlerService::loadCompositeMapFile(const QString& path)
{
    // A running task reads data_ from a pool thread, so loading is refused until its finish
    // handler has run, even after a cancel.
    if (transfer_) {
        log_.warn("composite map file not loaded: a transfer is running");
        return false;
    }
    // Without a robot the rows bound to its capabilities are skipped.
    refreshRobotHandles_();
    log_.info("load composite map file");
    QString error;
    if (!MapDataLoader(controller_.get()).loadCompositeMap(path, data_, error)) {
        emit errorOccurs(error, tr("Failed to parse composite map file."));
        return false;
    }
    log_.info("load composite map file success");
    return true;
}

bool MapHandlerService::loadRobotPoseFile(const QString& path)
{
    if (transfer_) {
        log_.warn("robot pose file not loaded: a transfer is running");
        return false;
    }
    log_.info("load robot pose file");
    QString error;
    // Only the robot pose is replaced; a map loaded before stays in the data set.
    if (!MapDataLoader::loadRobotPose(path, data_.robotPose, error)) {
        emit errorOccurs(error, tr("Failed to parse robot pose file."));
        return false;
    }
    log_.info("load pose file success");
    return true;
}

bool MapHandlerService::prepareUploadData_(const RobotMapData& data)
{
    log_.info("prepare upload map data");
    MapDataLoader::takeEditorRecord(data, data_);
    return true;
}

bool MapHandlerService::uploadMapTask_(bool withPose)
{
    // This wait does not look at running_, so a cancel during it takes effect only afterwards.
    waitProcessingEvents_(options_.startWait, milliseconds(200));
    log_.info("upload map to kairon thread start...");
    if (!uploadMapElements_(20, 100, withPose)) {
        // Cleared here as well as in the error slot, which is queued and may run later than this
        // return.
        running_ = false;
        return false;
    }
    return finishSent_();
}

bool MapHandlerService::uploadRobotPoseTask_()
{
    resetStatus_();
    log_.info("upload robot pose to kairon thread start...");
    emit report(tr("Upload robot pose"), 20);
    int errorCode = 0;
    MapUploader uploader = uploader_();
    if (!uploader.waitTask("set pose", errorCode, controller_->setPose(data_.robotPose), true)) {
        emit errorOccurs("failed to set pose", uploader.failedStep(tr("Failed to set pose.")));
        running_ = false;
        return false;
    }
    return finishSent_();
}

bool MapHandlerService::uploadHomeDockPoseTask_()
{
    resetStatus_();
    log_.info("upload home dock pose to kairon thread start...");
    emit report(tr("Upload home dock pose"), 20);
    // Without a pose the controller is not called and an empty future is passed on.
    const MapUploader::Future pending =
        data_.homeDockPose ? controller_->setHomePose(*data_.homeDockPose) : MapUploader::Future();
    int errorCode = 0;
    MapUploader uploader = uploader_();
    if (!uploader.waitTask("set home dock pose", errorCode, pending, true)) {
        emit errorOccurs("failed to set home dock pose", uploader.failedStep(tr("Failed to set home dock pose.")));
        running_ = false;
        return false;
    }
    return finishSent_();
}

bool MapHandlerService::finishSent_()
{
    emit report(tr("Done"), 100);
    // Keeps "Done" visible for a moment and gives the queued report time to arrive before the
    // reset below; arriving later, it would fill the status again.
    waitProcessingEvents_(options_.doneWait, milliseconds(100));
    running_ = false;
    resetStatus_();
    return true;
}

bool MapHandlerService::uploadMapElements_(int progressFrom, int progressTo, bool withPose)
{
    emit report(tr("Update map and robot pose"), progressFrom);
    log_.info("upload map to onlineslam");
    // A robot found again without its data model gets no transfer.
    if (!ensureRobotConnected_() || !robotData_) {
        emit errorOccurs("robot disconnected", tr("Robot disconnected."));
        return false;
    }
    // The uploader is built only now because the connection check may have replaced the handles.
    return uploader_().sendMapElements(progressFrom, progressTo, withPose);
}

// Dereferences robotData_, so callers must have made sure that it is set: through claimWithRobot_,
// or by the check in uploadMapElements_.
MapUploader MapHandlerService::uploader_()
{
    MapUploader::Reports reports;
    reports.report = [this](const QString& status, int progress) { emit report(status, progress); };
    reports.error = [this](const QString& log, const QString& warning) { emit errorOccurs(log, warning); };
    return MapUploader(options_, running_, controller_, *robotData_, data_, robotName_(), std::move(reports), log_);
}

QString MapHandlerService::robotName_() const
{
    return robot_ ? robotShownName(*robot_) : QString();
}

// Blocks the calling thread, round by round, until the robot is connected or the user gives up. A
// missing main service, an invalid future, a cancel and an answer other than Yes all end it with
// false.
bool MapHandlerService::ensureRobotConnected_()
{
    while (!connected_()) {
        log_.warn("robot is disconnected");
        IPilotDeckMain* main = mainService_.get();
        if (!main) return false;
        MessageBoxRequest request;
        request.title = tr("Robot disconnected").toStdString();
        request.text = tr("Robot is disconnected, please check the connection.").toStdString();
        request.yesText = tr("Retry").toStdString();
        request.noText = tr("Cancel").toStdString();
        const boost::shared_future<int> answer = main->popUpMessageBox(request);
        if (!answer.valid()) return false;
        // A cancel, or a service that stops, ends the wait for the user.
        while (answer.wait_for(boost::chrono::milliseconds(messageBoxPoll.count())) != boost::future_status::ready) {
            if (!running_) return false;
        }
        // get() would rethrow a stored exception, so that case is tested first.
        if (answer.has_exception() || answer.get() != QMessageBox::Yes) return false;
        // Dropped before the new lookup, so that a failed one leaves no controller and the loop
        // asks again instead of testing the old connection.
        robot_.reset();
        controller_.reset();
        robotData_ = nullptr;
        refreshRobotHandles_();
    }
    return true;
}

void MapHandlerService::waitProcessingEvents_(milliseconds duration, milliseconds step)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < duration.count()) {
        const long long left = duration.count() - timer.elapsed();
        // The last sleep is cut to the time left: 250 ms in steps of 100 gives about 100, 100 and
        // 50. The clock is read twice, so left can fall below zero; unclamped, it would turn into
        // a huge unsigned sleep.
        QThread::msleep(static_cast<unsigned long>(std::max(0LL, std::min<long long>(step.count(), left))));
        QCoreApplication::processEvents();
    }
}

bool MapHandlerService::stopActions()
{
    // Refused during a transfer, because the refresh would swap the handles under the task.
    if (transfer_ || !refreshRobotHandles_()) return false;
    controller_->cancelCurrentAction();
    if (controller_->isUwbMapSupported()) controller_->setMapUpdate(false, MapKind::Uwb);
    return true;
}

bool MapHandlerService::resumeMapping()
{
    if (transfer_ || !refreshRobotHandles_()) return false;
    controller_->setMapLocalization(true);
    controller_->setMapUpdate(true, MapKind::Explorer);
    if (controller_->isUwbMapSupported()) controller_->setMapUpdate(true, MapKind::Uwb);
    return true;
}

bool MapHandlerService::isBusy()
{
    // A cancelled transfer is not busy, though its task may still be ending.
    return running_;
}

bool MapHandlerService::cancelUpload()
{
    // True only for the call that really cancelled something; a second one finds the flag already
    // down.
    return running_.exchange(false);
}

UploadStatus MapHandlerService::getUploadStatus()
{
    // The status is written by the slots and also reset from task threads, hence a copy under the
    // lock.
    boost::lock_guard<boost::mutex> lock(statusMutex_);
    return status_;
}

void MapHandlerService::resetStatus_()
{
    boost::lock_guard<boost::mutex> lock(statusMutex_);
    status_ = UploadStatus{};
}

void MapHandlerService::onReport_(const QString& status, int progress)
{
    if (IPilotDeckMain* main = mainService_.get()) {
        main->setProgressStatus(status.toStdString());
        main->setProgressValue(progress);
    }
    // The panel calls above stay outside the lock. The failed mark is left alone, so a report
    // after an error does not hide it; only a reset does.
    boost::lock_guard<boost::mutex> lock(statusMutex_);
    status_.progress = progress;
    status_.status = status;
}

void MapHandlerService::onErrorOccurs_(const QString& log, const QString& warning)
{
    // The text goes in as an argument, so percent signs in it are not taken as format codes.
    log_.error("%s", log.toStdString().c_str());
    // An empty warning leaves the panel and the running transfer alone, but the status below is
    // still marked as failed.
    if (!warning.isEmpty()) {
        running_ = false;
        if (IPilotDeckMain* main = mainService_.get()) {
            // The step's text would read as still running above the failure,
            // which says that the upload stopped.
            main->setProgressStatus("");
            // Both parts are filled in by one arg call, so a "%1" inside the warning stays as it
            // is. Example: "Robot disconnected. The upload stopped."
            main->setProgressError(tr("%1 %2").arg(warning, tr("The upload stopped.")).toStdString());
        }
    }
    boost::lock_guard<boost::mutex> lock(statusMutex_);
    status_.status = warning;
    status_.failed = true;
}

void MapHandlerService::afterUploadMap_()
{
    QFutureWatcher<bool>* watcher = finishedWatcher_();
    if (!watcher) return;
    const bool sent = watcher->result();
    // Done after a failed or cancelled upload too, so localization is requested whenever the robot
    // is still connected.
    if (connected_()) controller_->setMapLocalization(true);
    if (sent) {
        if (IPilotDeckMain* main = mainService_.get()) main->setProgressSuccess("");
    }
    // Sent while the transfer is still claimed: a listener called directly from here cannot start
    // another upload.
    emit updatePois();
    clearUploadData_();
    finishTask_();
}

void MapHandlerService::afterUploadRobotPose_()
{
    QFutureWatcher<bool>* watcher = finishedWatcher_();
    if (!watcher) return;
    if (watcher->result()) {
        if (IPilotDeckMain* main = mainService_.get()) main->setProgressSuccess("");
    }
    clearUploadData_();
    finishTask_();
}

void MapHandlerService::afterUploadHomePose_()
{
    // A plain call keeps sender() valid, so the watcher check inside still works.
    afterUploadRobotPose_();
}

// Unlike the editor's handlers, leaves the data set and the robot handles in place.
void MapHandlerService::onUploadMapFinished_()
{
    QFutureWatcher<bool>* watcher = finishedWatcher_();
    if (!watcher) return;
    if (connected_()) controller_->setMapLocalization(true);
    finishTask_();
}

// Also lets go of the robot and its controller, so the service does not keep them alive between
// uploads.
void MapHandlerService::clearUploadData_()
{
    robot_.reset();
    controller_.reset();
    robotData_ = nullptr;
    data_.clearContent();
}

} // namespace vemo::kairon::pilot_deck
