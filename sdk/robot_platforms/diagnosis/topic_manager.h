// Subscriptions to the robot's diagnosis topics, and the topic commands they
// are made of, sent through one diagnosis provider. Always owned by a shared
// pointer (create): every subscription it makes keeps it alive. Callers block
// on the provider; any thread but a robot client's own, calls may overlap.
#pragma once

#include "features/diagnosis_provider.h"
#include "system/util/diagnosis/command_records.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <json/value.h>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::diagnosis {

namespace records = system::util::diagnosis;

template <typename T>
class TopicSubscription;

class TopicManager : public boost::enable_shared_from_this<TopicManager> {
public:
    // The wait of an unsubscribe; every other command waits the provider's default.
    static constexpr int32_t unsubscribeTimeoutMs = 1000;

    static boost::shared_ptr<TopicManager> create(boost::shared_ptr<features::DiagnosisProvider> provider);

    // A subscribed handle whose messages decode as Message<T> (topic_subscription.h).
    template <typename T>
    TopicSubscription<T> subscribe(const std::string& topic, const records::SubscriptionOptions& options);

    // The robot's id of the new subscription; a reply without one, or with 0
    // (which means "not subscribed"), is ParseInvalidException.
    int32_t requestSubscribe(const std::string& topic, const records::SubscriptionOptions& options);
    // One message, or all waiting ones, as the reply's array (anything else is
    // ParseInvalidException). timeoutInMs is how long the service may wait for
    // messages; it does not change the provider's own wait.
    void requestRead(int32_t subscriptionId, Json::Value& messages, boost::optional<int32_t> timeoutInMs);
    void requestReadMultiple(int32_t subscriptionId, Json::Value& messages, boost::optional<int32_t> timeoutInMs);
    // The response is not looked at; failures throw.
    void requestUnsubscribe(int32_t subscriptionId);

    // The resumable commands; result is set only when the whole response decoded.
    void requestResumableSubscribe(const records::ResumableSubscribeRequest& request,
                                   records::ResumableSubscribeResponse& result);
    // The request is sent with subscriptionId in place of its own; the reply as it came.
    void requestResumableRead(int32_t subscriptionId, const records::ResumableReadRequest& request,
                              Json::Value& reply);
    void requestResumableAck(int32_t subscriptionId, const records::ResumableAckRequest& request, Json::Value& reply);
    // The service's last acknowledged sequence number after this one.
    int64_t resumableAck(int32_t subscriptionId, int64_t ackSeqNum);

private:
    explicit TopicManager(boost::shared_ptr<features::DiagnosisProvider> provider);

    void requestMessages(int32_t subscriptionId, bool multiple, Json::Value& messages,
                         boost::optional<int32_t> timeoutInMs);

    boost::shared_ptr<features::DiagnosisProvider> provider_;
};

} // namespace vemo::robot_platforms::diagnosis
