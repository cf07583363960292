// Subscriptions of payload type T on the topic of that name in a topic registry.
// Registered per topic with the diagnosis server (DiagnosisManager::registerTopic).
#pragma once

#include "system/message/topic_manager.h"
#include "system/util/diagnosis_subscription.h"
#include "system/util/i_diagnosis_subscription_factory.h"

namespace vemo::system::util {

template <typename T>
class DiagnosisSubscriptionFactory : public IDiagnosisSubscriptionFactory {
public:
    std::shared_ptr<IDiagnosisSubscription> createSubscription(
        const std::string& topicName, const diagnosis::SubscriptionOptions& options,
        const std::shared_ptr<vemo::message::TopicManager>& topicManager) override
    {
        auto topic = topicManager->getTopic<T>(topicName);
        return std::make_shared<DiagnosisSubscription<T>>(topic->subscribe(options));
    }
};

} // namespace vemo::system::util
