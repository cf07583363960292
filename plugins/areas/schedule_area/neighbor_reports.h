// The neighbours that the connected robot reports on its "schedule/device_reports"
// diagnosis topic: the subscription, and the report list of the last message.
// Subscribe and unsubscribe on the GUI thread; the batches arrive on the
// controller's status thread; snapshot from any thread.
#pragma once

#include "host_api/controller/i_robot_diagnosis_proxy.h"
#include "features/schedule/neighbor_device_report.h"
#include "robot_platforms/diagnosis/topic_message_decoder.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class IRobot;

using NeighborReportList = std::vector<features::schedule::NeighborDeviceReport>;

inline constexpr const char* neighborReportsTopic = "schedule/device_reports";

// An element that is neither an object nor null, or a report that cannot be
// read, throws; an absent or null "payload" is an empty list.
message::Message<NeighborReportList> decodeNeighborReportsMessage(const Json::Value& value);

class NeighborReports : public boost::enable_shared_from_this<NeighborReports> {
public:
    using Request = IRobotDiagnosisProxy::SubscriptionRequest<NeighborReportList>;
    using Controller = robot_platforms::kairon::ctrl::Controller;

    // Replaces any earlier subscription of this list; a failure is logged by
    // the proxy and leaves none.
    void subscribe(const std::shared_ptr<Controller>& controller);
    // Through that robot's controller, which may no longer be the selected one;
    // null: through the controller subscribed on, while it lives. Clears the list.
    void unsubscribe(const boost::shared_ptr<IRobot>& robot);
    const IRobotDiagnosisProxy::SubscriptionHandle& handle() const { return handle_; }

    // The status thread's callback: the payload of the batch's last message.
    void onReports(const Request::Messages& messages);
    NeighborReportList snapshot() const;

    // What a frame left out; logged once per subscription.
    void noteDropped(std::size_t reports, std::size_t points);
    std::size_t droppedReports() const;
    std::size_t droppedPoints() const;

private:
    void clear();

    IRobotDiagnosisProxy::SubscriptionHandle handle_;
    std::weak_ptr<Controller> controller_;
    mutable std::mutex mutex_;
    NeighborReportList reports_;
    std::size_t droppedReports_ = 0;
    std::size_t droppedPoints_ = 0;
    bool dropLogged_ = false;
};

} // namespace vemo::kairon::pilot_deck

template <>
struct vemo::robot_platforms::diagnosis::TopicMessageDecoder<vemo::kairon::pilot_deck::NeighborReportList> {
    static message::Message<vemo::kairon::pilot_deck::NeighborReportList> decode(const Json::Value& value)
    {
        return vemo::kairon::pilot_deck::decodeNeighborReportsMessage(value);
    }
};
