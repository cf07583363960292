/*
 * Turns each topic operation into a named command with a JSON request, sent through the shared
 * provider. A subscribe yields the id that the read, acknowledge and unsubscribe commands then
 * need. The manager keeps no record of open subscriptions, so holding the id and giving it back is
 * up to the caller. Plain replies are checked here, whereas resumable read and acknowledge replies
 * are handed on as they came.
 */
#include "robot_platforms/diagnosis/topic_manager.h"

#include "system/codec/json_record.h"
#include "robot_platforms/detail/kairon_parse_invalid.h"

#include <utility>

namespace vemo::robot_platforms::diagnosis {

boost::shared_ptr<TopicManager> TopicManager::create(boost::shared_ptr<features::DiagnosisProvider> provider)
{
    // The constructor is private, which rules out make_shared; shared_from_this needs the object
    // to be owned by a shared pointer from the start.
    return boost::shared_ptr<TopicManager>(new TopicManager(std::move(provider)));
}

TopicManager::TopicManager(boost::shared_ptr<features::DiagnosisProvider> provider) : provider_(std::move(provider))
{
}

int32_t TopicManager::requestSubscribe(const std::string& topic, const records::SubscriptionOptions& options)
{
    const Json::Value response = provider_->sendCommand("topic/subscribe",
                                                        records::toJson(records::SubscribeRequest{topic, options}));
    // A response that is neither an object nor null fails in the JSON library.
    const int32_t id = core::memberOrNull(response, "subscriptionId").asInt();
    // asInt reads null as 0, so an absent id and an explicit 0 are refused by the same test.
    if (id == 0)
        robot_platforms::detail::throwParseInvalid();
    return id;
}

void TopicManager::requestMessages(int32_t subscriptionId, bool multiple, Json::Value& messages,
                                   boost::optional<int32_t> timeoutInMs)
{
    Json::Value response =
        provider_->sendCommand("subscription/read", records::toJson(records::ReadRequest{subscriptionId, multiple,
                                                                                         timeoutInMs}));
    if (!response.isArray())
        robot_platforms::detail::throwParseInvalid();
    // Swapped in only after the array check, so a failed read leaves the caller's `messages` as it
    // was; the swap also avoids copying the array.
    messages.swap(response);
}

void TopicManager::requestRead(int32_t subscriptionId, Json::Value& messages, boost::optional<int32_t> timeoutInMs)
{
    requestMessages(subscriptionId, false, messages, timeoutInMs);
}

void TopicManager::requestReadMultiple(int32_t subscriptionId, Json::Value& messages,
                                       boost::optional<int32_t> timeoutInMs)
{
    requestMessages(subscriptionId, true, messages, timeoutInMs);
}

void TopicManager::requestUnsubscribe(int32_t subscriptionId)
{
    // Passes its own limit of 1000 ms in place of the provider's default wait.
    provider_->sendCommand("subscription/unsubscribe", records::toJson(records::UnsubscribeRequest{subscriptionId}),
                           unsubscribeTimeoutMs);
}

void TopicManager::requestResumableSubscribe(const records::ResumableSubscribeRequest& request,
                                             records::ResumableSubscribeResponse& result)
{
    const Json::Value response = provider_->sendCommand("topic/resumableSubscribe", records::toJson(request));
    // Decoding finishes before the assignment, so a response that throws leaves `result`
    // unchanged.
    result = records::fromJson<records::ResumableSubscribeResponse>(response);
}

void TopicManager::requestResumableRead(int32_t subscriptionId, const records::ResumableReadRequest& request,
                                        Json::Value& reply)
{
    // The request is const, so the id is set on a copy: a request holding 3, called with 7, goes
    // out as 7 and still holds 3 for the caller.
    records::ResumableReadRequest sent = request;
    sent.subscriptionId = subscriptionId;
    reply = provider_->sendCommand("subscription/resumableRead", records::toJson(sent));
}

void TopicManager::requestResumableAck(int32_t subscriptionId, const records::ResumableAckRequest& request,
                                       Json::Value& reply)
{
    records::ResumableAckRequest sent = request;
    sent.subscriptionId = subscriptionId;
    reply = provider_->sendCommand("subscription/resumableAck", records::toJson(sent));
}

int64_t TopicManager::resumableAck(int32_t subscriptionId, int64_t ackSeqNum)
{
    Json::Value reply;
    // The raw reply is decoded only below, so a command failure throws before any number is read
    // from it.
    requestResumableAck(subscriptionId, records::ResumableAckRequest{subscriptionId, ackSeqNum}, reply);
    return records::fromJson<records::ResumableAckResponse>(reply).serverLastAckSeqNum;
}

} // namespace vemo::robot_platforms::diagnosis
