// One addressee of a channel: sends requests through it and waits for their
// answers. Bound to a channel, it passes the channel's events on (an event
// without a message only when it is 4, link lost) and takes answers of type 2
// (ResultOk) and 3 (a failure) as the answer to the pending request. Requests
// run one at a time; answers arrive on the channel's decode thread.
#pragma once

#include "lidar/net/channel.h"
#include "lidar/net/message.h"
#include "lidar/result.h"
#include "lidar/sync/binary_lock.h"
#include "lidar/sync/event.h"

#include <cstdint>
#include <vector>

namespace kx::net {

class Endpoint : public MessageEvents {
public:
    Endpoint();
    ~Endpoint() override;

    // Unbinds from any previous channel first.
    virtual void bind(Channel* channel);
    virtual void unbind();
    Channel* channel() const { return channel_; }
    uint32_t endpointId() const { return endpointId_; }

    // Every operation below answers ResultFailed while unbound.
    // Stamps the endpoint id and waits for the channel's transmit result.
    virtual Result send(const MessagePtr& message);
    // The answer of the current request; ResultTimeout when none came in time.
    virtual Result waitAnswer(MessagePtr& answer, uint32_t timeoutMs);
    // Stamps the id and queues the message without waiting.
    virtual Result post(const MessagePtr& message);
    virtual Result send(uint8_t type, const uint8_t* payload, uint32_t length);
    virtual Result post(uint8_t type, const uint8_t* payload, uint32_t length);
    virtual Result request(MessagePtr& answer, uint8_t type, const uint8_t* payload, uint32_t length,
                           uint32_t timeoutMs);

protected:
    // Decode thread (or the channel's other threads for events 2 to 4).
    virtual int onChannelEvent(uint32_t id, MessageEvents& source, MessagePtr& message);
    virtual void setAnswer(Result result, MessageEvents& source, const MessagePtr& message);
    virtual void subscribeChannel();
    virtual void unsubscribeChannel();

private:
    std::vector<ev::AbsEventHandler<MessagePtr&>*> channelHandlers_;
    uint32_t endpointId_ = 0;
    Channel* channel_ = nullptr;
    sync::Event answerEvent_;
    sync::BinaryLock answerLock_;
    Result answerResult_ = ResultOk;
    MessagePtr answer_;
    sync::BinaryLock requestLock_;
};

} // namespace kx::net
