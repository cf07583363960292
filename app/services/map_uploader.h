// One map transfer to the selected robot, after the map handler has made sure
// the robot is connected: the map and its elements in their fixed order, the
// full map synchronisation and the points of interest, and the waits for the
// controller's pending results. Runs on the transfer's thread (a pool thread,
// or the caller's for the blocking upload); reports only through the
// handler's callbacks, so the handler's signals carry them to the GUI thread.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/controller/robot_async_request_promise_result.h"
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
    // the handler's and outlive the transfer.
    MapUploader(const MapHandlerOptions& options, const std::atomic<bool>& running,
                std::shared_ptr<Controller> controller, IRobotData& robotData, const MapUploadData& data,
                Reports reports, const system::util::Logger& log);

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

private:
    bool sendMap(bool withPose);
    bool sendElements(std::vector<MapKind> robotKinds);
    bool syncMap(int progress);
    bool sendPois();
    // A failure after the robot's map was cleared: the user learns that too.
    void failAfterClear(const char* log, const QString& warning);
    // The wait loop of both waits: onReady takes the ready future's value.
    template <typename T, typename Ready>
    bool waitResult(const std::string& name, const boost::shared_future<T>& pending, bool required, Ready onReady);
    // Counts periods, processing events, until done() says stop or the count is
    // reached; false when the robot went away (reported) or the transfer was
    // cancelled (silent).
    bool watchPeriods(std::chrono::milliseconds period, int periods, const std::function<bool()>& done);
    bool connected() const;

    const MapHandlerOptions& options_;
    const std::atomic<bool>& running_;
    const std::shared_ptr<Controller> controller_;
    IRobotData& robotData_;
    const MapUploadData& data_;
    const Reports reports_;
    const system::util::Logger& log_;
};

} // namespace vemo::kairon::pilot_deck
