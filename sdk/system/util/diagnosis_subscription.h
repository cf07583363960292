// Adapts a topic subscription of payload type T to the diagnosis server's interface,
// turning its results into command replies. Used on the server's threads.
#pragma once

#include "system/message/topic.h"
#include "system/util/diagnosis/diagnosis_response.h"
#include "system/util/i_diagnosis_subscription.h"

#include <memory>

namespace vemo::system::util {

// Owns one typed subscriber and forwards each call to it, so the server can keep subscriptions of
// different payload types in one map. It adds no lock of its own; calls from several threads reach
// the subscriber as they come.
template <typename T>
class DiagnosisSubscription : public IDiagnosisSubscription {
public:
    // Takes ownership; the methods use the pointer unchecked, so it must not be null.
    explicit DiagnosisSubscription(std::unique_ptr<vemo::message::TopicSubscriber<T>> subscriber)
        : subscriber_(std::move(subscriber))
    {
    }

    // Single reads of a subscription that cannot read answer an empty list, multiple
    // reads "not_found".
    Json::Value read(bool readMultipleMessages, std::chrono::milliseconds timeout) override
    {
        auto messages = subscriber_->read(readMultipleMessages, timeout);
        if (!messages) {
            return readMultipleMessages ? diagnosis::makeNotFoundResponse()
                                        : diagnosis::makeDiagnosisSuccessResponse(Json::Value(Json::arrayValue));
        }
        return diagnosis::makeDiagnosisSuccessResponse(diagnosis::toJson(*messages));
    }

    std::shared_ptr<const std::string> uuid() const override { return subscriber_->uuid(); }
    diagnosis::SubscriptionOptions options() const override { return subscriber_->options(); }
    int64_t lastSeqNum() const override { return subscriber_->lastSeqNum(); }

    Json::Value resumableRead(const diagnosis::ResumableReadRequest& request,
                              std::chrono::milliseconds timeout) override
    {
        // The reply is a success whatever the subscriber returns; its result travels inside the
        // payload.
        return diagnosis::makeDiagnosisSuccessResponse(
            diagnosis::toJson(subscriber_->resumableRead(request, timeout)));
    }

    // Returns the last acknowledged number and fills held and latest by reference.
    int64_t ack(int64_t seqNum, diagnosis::SeqNumRange& held, int64_t& latest) override
    {
        return subscriber_->ack(seqNum, held, latest);
    }

    // Spreads the same call over the reply's fields: the range and latest number are written in
    // place, the return value is stored.
    int64_t ack(const diagnosis::ResumableAckRequest& request, diagnosis::ResumableAckResponse& response) override
    {
        response.serverLastAckSeqNum =
            subscriber_->ack(request.ackSeqNum, response.serverSeqNumRange, response.serverLatestSeqNum);
        return response.serverLastAckSeqNum;
    }

private:
    // Sole owner: destroying the adapter destroys the subscriber.
    std::unique_ptr<vemo::message::TopicSubscriber<T>> subscriber_;
};

} // namespace vemo::system::util
