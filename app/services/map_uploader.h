// One map transfer to the selected robot, after the map handler has made sure
// the robot is connected: the map and its elements in their fixed order, the
// full map synchronisation and the points of interest, and the waits for the
// controller's pending results. Runs on the transfer's thread (a pool thread,
// or the caller's for the blocking upload); reports only through the
// handler's callbacks, so the handler's signals carry them to the GUI thread.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/controller/robot_async_request_promise_result.h"
#include "robot_platforms/connection_failure.h"
#include "services/map_handler_options.h"
#include "services/map_upload_data.h"
#include "system/util/logger.h"

#include <QString>

#include <boost/thread/future.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotData;

class MapUploader {
public:
    using Controller = robot_platforms::kairon::ctrl::Controller;
    using MapKind = features::location_provider::MapKind;
    using Future = boost::shared_future<RobotAsyncRequestPromiseResult<bool>>;

    // The handler's signals.
    struct Reports {
        std::function<void(const QString& status, int progress)> report;
        // log goes to the log file, warning (may be empty) to the user.
        std::function<void(const QString& log, const QString& warning)> error;
    };

    // running: clearing it is the cancel request. The handles and data stay
    // the handler's and outlive the transfer. robotName: the robot as the
    // failure texts name it.
    MapUploader(const MapHandlerOptions& options, const std::atomic<bool>& running,
                std::shared_ptr<Controller> controller, IRobotData& robotData, const MapUploadData& data,
                QString robotName, Reports reports, const system::util::Logger& log);

    // Everything after the connection check: the robot's map is cleared, then
    // the map, the elements, the synchronisation and the points of interest go
    // out, with progress steps between from and to. False once a step failed
    // (reported) or the transfer was cancelled.
    bool sendMapElements(int progressFrom, int progressTo, bool withPose);

    // A request that was never made counts as done only when it was optional.
    // errorCode is the robot's code, or -1 while none came.
    bool waitTask(const std::string& name, int& errorCode, const Future& pending, bool required);
    bool waitListTask(const std::string& name, std::vector<MapKind>& kinds,
                      const boost::shared_future<std::vector<MapKind>>& pending, bool required);

    // A request sent on its own whose wait failed: the step's text, then why
    // the last wait ended, naming the robot.
    QString failedStep(const QString& stepText) const;

private:
    // How the last wait ended, for the failure's reason.
    enum class WaitEnd { done, refused, unsupported, connectionLost, timedOut, cancelled };

    bool sendMap(bool withPose);
    bool sendElements(std::vector<MapKind> robotKinds);
    bool syncMap(int progress);
    bool sendPois();
    // A failed step: its own text, then why (from the last wait) and what the
    // robot now holds.
    void fail(const char* log, const QString& stepText);
    void fail(const char* log, const QString& stepText, WaitEnd end);
    QString reasonText(WaitEnd end) const;
    WaitEnd endOf(robot_platforms::ConnectionFailure failure) const;
    // The wait loop of both waits: onReady takes the ready future's value.
    template <typename T, typename Ready>
    bool waitResult(const std::string& name, const boost::shared_future<T>& pending, bool required, Ready onReady);
    // Counts periods, processing events, until done() says stop or the count is
    // reached; false when the robot went away (reported) or the transfer was
    // cancelled (silent).
    bool watchPeriods(std::chrono::milliseconds period, int periods, const std::function<bool()>& done);
    bool connected() const;
    // The connection was lost during this transfer, or is down now.
    bool gone() const;
    void ended(WaitEnd end);

    const MapHandlerOptions& options_;
    const std::atomic<bool>& running_;
    const std::shared_ptr<Controller> controller_;
    IRobotData& robotData_;
    const MapUploadData& data_;
    const QString robotName_;
    const Reports reports_;
    const system::util::Logger& log_;
    WaitEnd lastWait_ = WaitEnd::done;
    bool lost_ = false;
    // From a cleared map on, a failure leaves the robot without its old one.
    bool cleared_ = false;
};

} // namespace vemo::kairon::pilot_deck
