/*
 * Turns a channel's message stream into request and answer calls. A request is sent through the
 * channel and then blocks on answerEvent_, while onChannelEvent, on the channel's dispatching
 * thread, stores the answer with its result and sets that event. Answers are recognised by message
 * type alone, so requestLock_ lets one request run at a time. Channel events are also passed on to
 * the endpoint's own subscribers.
 */
#include "lidar/net/endpoint.h"

#include <mutex>

namespace kx::net {

namespace {

constexpr uint8_t answerOk = 2;
constexpr uint8_t answerFailed = 3;
constexpr uint16_t notSupportedWord = 0x8000;

} // namespace

Endpoint::Endpoint() = default;

Endpoint::~Endpoint()
{
    unbind();
}

void Endpoint::bind(Channel* channel)
{
    unbind();
    channel_ = channel;
    subscribeChannel();
}

void Endpoint::unbind()
{
    // Needs channel_ still set and the channel still alive, because unsubscribing there is what
    // deletes the handlers.
    unsubscribeChannel();
    channel_ = nullptr;
}

Result Endpoint::send(const MessagePtr& message)
{
    if (!channel_) return ResultFailed;
    message->setEndpointId(endpointId_);
    return channel_->sendAndWait(message);
}

Result Endpoint::waitAnswer(MessagePtr& answer, uint32_t timeoutMs)
{
    if (!channel_) return ResultFailed;
    if (!answerEvent_.wait(timeoutMs)) return ResultTimeout;
    std::lock_guard<sync::BinaryLock> guard(answerLock_);
    answer = answer_;
    return answerResult_;
}

Result Endpoint::post(const MessagePtr& message)
{
    if (!channel_) return ResultFailed;
    message->setEndpointId(endpointId_);
    channel_->send(message);
    return ResultOk;
}

Result Endpoint::send(uint8_t type, const uint8_t* payload, uint32_t length)
{
    return send(std::make_shared<Message>(type, payload, length));
}

Result Endpoint::post(uint8_t type, const uint8_t* payload, uint32_t length)
{
    return post(std::make_shared<Message>(type, payload, length));
}

Result Endpoint::request(MessagePtr& answer, uint8_t type, const uint8_t* payload, uint32_t length,
                         uint32_t timeoutMs)
{
    if (!channel_) return ResultFailed;
    std::lock_guard<sync::BinaryLock> guard(requestLock_);
    // Reset before sending, since the answer can arrive before waitAnswer begins and a later reset
    // would lose it. This also discards an answer that came after an earlier request had timed
    // out.
    answerEvent_.reset();
    const Result sent = send(type, payload, length);
    return sent == ResultOk ? waitAnswer(answer, timeoutMs) : sent;
}

int Endpoint::onChannelEvent(uint32_t id, MessageEvents& source, MessagePtr& message)
{
    if (message && id == Channel::messageReceived) {
        if (message->type() == answerOk) {
            setAnswer(ResultOk, source, message);
        } else if (message->type() == answerFailed) {
            // The payload's first two bytes form a little-endian word: 0x00, 0x80 give 0x8000 and
            // so ResultNotSupported. A payload shorter than two bytes counts as a plain failure.
            const bool notSupported = message->length() >= 2 &&
                                      (message->data()[0] | (message->data()[1] << 8)) == notSupportedWord;
            setAnswer(notSupported ? ResultNotSupported : ResultFailed, source, message);
        }
    }
    // A lost link comes with an empty pointer and must still get through; other events without a
    // message stop here.
    if (message || id == Channel::linkLost) {
        dispatch(id, message);
    }
    return 0;
}

void Endpoint::setAnswer(Result result, MessageEvents&, const MessagePtr& message)
{
    {
        std::lock_guard<sync::BinaryLock> guard(answerLock_);
        answer_ = message;
        answerResult_ = result;
    }
    answerEvent_.set();
}

void Endpoint::subscribeChannel()
{
    if (!channel_) return;
    using Handler = ev::EventHandler<Endpoint, MessagePtr&>;
    for (uint32_t id = Channel::messageReceived; id <= Channel::linkLost; ++id) {
        auto* handler = new Handler(id, this, &Endpoint::onChannelEvent);
        if (channel_->subscribe(handler)) {
            channelHandlers_.push_back(handler);
        } else {
            delete handler;
        }
    }
}

void Endpoint::unsubscribeChannel()
{
    if (channel_) {
        for (auto* handler : channelHandlers_) {
            channel_->unsubscribe(handler);
        }
    }
    channelHandlers_.clear();
}

} // namespace kx::net
