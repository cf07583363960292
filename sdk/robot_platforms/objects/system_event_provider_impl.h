// A self-healing reader of the robot's internal system-event codes over the
// "device/system/event" topic: subscribes on the first read and subscribes
// anew after a failed one. It has no lock: its calls must not overlap (one
// thread, or serialised by the caller). Each call blocks on the provider.
#pragma once

#include "core/diagnosis_info_internal_system_event.h"
#include "features/diagnosis_provider.h"
#include "robot_platforms/diagnosis/topic_subscription.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::objects {

class SystemEventProviderImpl : private boost::noncopyable {
public:
    // timeoutInSeconds goes with every subscription: the robot drops one that
    // is not read for that long.
    SystemEventProviderImpl(boost::shared_ptr<features::DiagnosisProvider> provider, int32_t timeoutInSeconds);
    // Ends the subscription on the robot.
    ~SystemEventProviderImpl();

    // A new subscription in place of the one held (which is ended); false, with
    // the old one kept, when the robot could not be asked.
    bool subscribeSystemEvents();
    // Never throws.
    void unsubscribeSystemEvents();
    // Appends the codes of the waiting events, in order, to events (what it
    // held stays). A failed read is retried once over a new subscription; false
    // when that fails too or no subscription can be made.
    bool readEvents(std::vector<int32_t>& events);
    // The provider it reads through: its own, not shared with another reader.
    const boost::shared_ptr<features::DiagnosisProvider>& diagnosisProvider() const { return provider_; }

private:
    bool appendEvents(std::vector<int32_t>& events);

    boost::shared_ptr<features::DiagnosisProvider> provider_;
    int32_t timeoutInSeconds_;
    diagnosis::TopicSubscription<core::DiagnosisInfoInternalSystemEvent> subscription_;
};

} // namespace vemo::robot_platforms::objects
