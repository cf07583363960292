// Makes subscriptions of one payload type for the diagnosis server; one per registered
// topic. Called by the server under its own lock.
#pragma once

#include "system/util/i_diagnosis_subscription.h"

#include <memory>
#include <string>

namespace vemo::message {
class TopicManager;
}

namespace vemo::system::util {

class IDiagnosisSubscriptionFactory {
public:
    virtual ~IDiagnosisSubscriptionFactory() = default;
    virtual std::shared_ptr<IDiagnosisSubscription> createSubscription(
        const std::string& topicName, const diagnosis::SubscriptionOptions& options,
        const std::shared_ptr<vemo::message::TopicManager>& topicManager) = 0;
};

} // namespace vemo::system::util
