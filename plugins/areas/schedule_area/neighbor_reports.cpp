/*
 * Keeps the newest list of neighbour reports from a robot's diagnosis topic for others to read.
 * subscribe registers a callback, onReports swaps in the latest payload, and snapshot hands out a
 * copy. The mutex guards the reports and the drop counters, while handle_ and controller_ are used
 * outside it.
 */
#include "areas/schedule_area/neighbor_reports.h"

#include "host_api/controller/controller.h"
#include "host_api/services/i_robot.h"
#include "system/codec/json_record.h"
#include "system/util/logger.h"

#include <boost/weak_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

message::Message<NeighborReportList> decodeNeighborReportsMessage(const Json::Value& value)
{
    message::Message<NeighborReportList> decoded;
    decoded.timestamp = core::memberOrNull(value, "timestamp").asUInt();
    decoded.payload = core::fromJson<NeighborReportList>(core::memberOrNull(value, "payload"));
    return decoded;
}

// The object must already be owned by a shared pointer, as shared_from_this needs one. A null
// controller leaves it unsubscribed.
void NeighborReports::subscribe(const std::shared_ptr<Controller>& controller)
{
    handle_ = {};
    if (!controller) return;
    Request request;
    request.topic = neighborReportsTopic;
    request.options.qos = system::util::diagnosis::Qos::at_most_once;
    request.options.timeoutInSeconds = 30;
    request.interval = 200;
    request.readMultipleMessages = true;
    // Weakly: the proxy may still deliver a batch once the plug-in let go.
    request.callback = [weak = boost::weak_ptr<NeighborReports>(shared_from_this())](const Request::Messages& batch) {
        if (const auto self = weak.lock()) self->onReports(batch);
    };
    controller->getDiagnosisProxy().subscribe(request);
    handle_ = request.handle;
    controller_ = controller;
    std::lock_guard<std::mutex> lock(mutex_);
    dropLogged_ = false;
}

// Without a robot it falls back on the controller remembered by subscribe, if that still exists.
// The local state is cleared even when there is nothing to cancel.
void NeighborReports::unsubscribe(const boost::shared_ptr<IRobot>& robot)
{
    const std::shared_ptr<Controller> controller = robot ? robot->getController() : controller_.lock();
    if (handle_.subscriberId != 0 && controller) controller->getDiagnosisProxy().unsubscribe(handle_);
    handle_ = {};
    controller_.reset();
    clear();
}

void NeighborReports::onReports(const Request::Messages& messages)
{
    if (!messages || messages->empty()) {
        clear();
        return;
    }
    // Only the last message counts: of a batch of three, the first two are ignored. The copy is
    // made before locking, to keep the lock short.
    NeighborReportList newest = messages->back().payload;
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.swap(newest);
}

void NeighborReports::clear()
{
    // Declared before the lock, so it is destroyed after the unlock and the old reports are freed
    // outside the mutex.
    NeighborReportList gone;
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.swap(gone);
}

NeighborReportList NeighborReports::snapshot() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
}

// Totals grow on every call, but only the first drop after a subscribe is logged, with that call's
// numbers. Calls (2, 0) and (3, 10) log 2 and 0 and add 5 and 10 to the totals.
void NeighborReports::noteDropped(std::size_t reports, std::size_t points)
{
    if (reports == 0 && points == 0) return;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        droppedReports_ += reports;
        droppedPoints_ += points;
        first = !dropLogged_;
        dropLogged_ = true;
    }
    if (first) {
        static const system::util::Logger log("pilotdeck.plugin.schedule_area.NeighborReports");
        log.warn("neighbour reports over the drawing limits: %zu robots and %zu path points left out", reports,
                 points);
    }
}

std::size_t NeighborReports::droppedReports() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return droppedReports_;
}

std::size_t NeighborReports::droppedPoints() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return droppedPoints_;
}

} // namespace vemo::kairon::pilot_deck
