/*
 * Carries messages between a protocol and a byte link through two queues, each with its own lock
 * and wake-up event. Outgoing messages wait until transmitLoop encodes and writes them, then wakes
 * the sender. Incoming bytes pass from receiveLoop to decodeLoop, and what the protocol decodes is
 * dispatched again as the channel's own events. running_ keeps the loops going; stop clears it,
 * joins the threads and fails the messages left over.
 */
#include "lidar/net/channel.h"

#include "lidar/sync/thread_priority.h"

#include <chrono>
#include <mutex>

namespace kx::net {

namespace {

// Longest sleep of an idle transmit or decode loop before it looks at running_ and its queue
// again.
constexpr uint32_t idleWaitMs = 1000;

void joinThread(std::thread& thread)
{
    if (thread.joinable()) thread.join();
}

} // namespace

Channel::Channel(Protocol& protocol) : protocol_(protocol)
{
    protocol_.reset();
    using Handler = ev::EventHandler<Channel, MessagePtr&>;
    for (auto* handler : {new Handler(Protocol::messageDecoded, this, &Channel::onProtocolMessage),
                          new Handler(Protocol::protocolEvent, this, &Channel::onProtocolEvent1)}) {
        if (protocol_.subscribe(handler)) {
            protocolHandlers_.push_back(handler);
        } else {
            delete handler;
        }
    }
}

Channel::~Channel()
{
    // unsubscribe also deletes the handler, so the protocol has to outlive the channel.
    for (auto* handler : protocolHandlers_) {
        protocol_.unsubscribe(handler);
    }
}

Result Channel::queue(const MessagePtr& message, NodePtr& node)
{
    if (!running_) return ResultFailed;
    if (flags_ & transmitClosed) return ResultNotSupported;
    {
        std::lock_guard<sync::BinaryLock> guard(transmitLock_);
        // Asked again under the lock because stop clears running_ before it empties the queue
        // under the same lock: a node is either refused here or found by stop, so sendAndWait is
        // not left waiting.
        if (!running_) return ResultFailed;
        node = std::make_shared<TransmitNode>();
        node->message = message;
        transmitQueue_.push_back(node);
    }
    transmitEvent_.set();
    return ResultOk;
}

Result Channel::sendAndWait(const MessagePtr& message)
{
    NodePtr node;
    const Result queued = queue(message, node);
    if (queued != ResultOk) return queued;
    // Without a limit, so it must not run on the transmit thread, for instance in a transmitFailed
    // handler: that thread would wait for itself.
    node->done.wait(WaitForever);
    return node->result;
}

Result Channel::send(const MessagePtr& message)
{
    NodePtr node;
    return queue(message, node);
}

Result Channel::sendOpening()
{
    MessagePtr opening;
    if (protocol_.openingMessage(opening)) {
        sendAndWait(opening);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sendAndWait(opening);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    protocol_.reset();
    return ResultOk;
}

Result Channel::writeTo(uint32_t, const uint8_t* bytes, uint32_t length)
{
    return writeBytes(bytes, length);
}

void Channel::start()
{
    if (running_.exchange(true)) return;
    // A side whose closed flag is set gets no thread. transmitLoop and receiveLoop set theirs on
    // leaving, so a restart needs clearClosedFlags first.
    if (!(flags_ & transmitClosed) && usesTransmitThread()) {
        transmitThread_ = std::thread(&Channel::transmitLoop, this);
        sync::raiseThreadPriority(transmitThread_);
    }
    if (!(flags_ & receiveClosed)) {
        receiveThread_ = std::thread(&Channel::receiveLoop, this);
        sync::raiseThreadPriority(receiveThread_);
        decodeThread_ = std::thread(&Channel::decodeLoop, this);
        sync::raiseThreadPriority(decodeThread_);
    }
}

// Must not be called from a handler that runs on one of the channel's threads, since a thread
// cannot join itself.
void Channel::stop()
{
    if (!running_.exchange(false)) return;
    transmitEvent_.set();
    receiveEvent_.set();
    interruptWaits();
    joinThread(transmitThread_);
    joinThread(decodeThread_);
    joinThread(receiveThread_);
    std::deque<NodePtr> left;
    {
        std::lock_guard<sync::BinaryLock> guard(transmitLock_);
        left.swap(transmitQueue_);
    }
    // Nodes the transmit thread never took. The result is stored before the event is set, as the
    // sender reads it on waking.
    for (const NodePtr& node : left) {
        node->result = ResultFailed;
        node->done.set();
    }
}

void Channel::transmitLoop()
{
    const std::unique_ptr<uint8_t[]> scratch(new uint8_t[scratchSize]);
    while (running_) {
        NodePtr node;
        {
            std::lock_guard<sync::BinaryLock> guard(transmitLock_);
            if (!transmitQueue_.empty()) {
                node = transmitQueue_.front();
                transmitQueue_.pop_front();
            }
        }
        if (!node) {
            transmitEvent_.wait(idleWaitMs);
            continue;
        }
        transmit(*node, scratch.get());
        node->done.set();
    }
    setFlags(transmitClosed);
}

void Channel::transmit(TransmitNode& node, uint8_t* scratch)
{
    const uint32_t size = protocol_.encodedSize(*node.message);
    if (size > scratchSize) {
        dispatch(transmitFailed, node.message);
        node.result = ResultFailed;
        return;
    }
    const uint32_t written = protocol_.encode(*node.message, scratch, scratchSize);
    node.result = writeTo(node.message->endpointId(), scratch, written);
    if (node.result == ResultFailed) {
        dispatch(transmitFailed, node.message);
    } else if (node.result == ResultTimeout) {
        dispatch(transmitTimedOut, node.message);
    }
}

void Channel::receiveLoop()
{
    // Reads land here and are queued at their own size, so an announced 64 KiB
    // that brought a few bytes holds no more than those bytes in the queue.
    std::vector<uint8_t> scratch;
    while (running_) {
        uint32_t available = 0;
        const Result waited = waitReadable(available);
        if (waited == ResultTimeout) continue;
        if (waited != ResultOk) {
            loseLink();
            break;
        }
        if (available == 0) continue;
        if (scratch.size() < available) scratch.resize(available);
        uint32_t count = 0;
        const Result read = readBytes(scratch.data(), available, count);
        if (read == ResultOk && count == 0 && !emptyReadEndsLink()) continue;
        // A successful read of 0 bytes gets this far only where emptyReadEndsLink makes it the end
        // of the stream.
        if (read != ResultOk || count == 0) {
            loseLink();
            break;
        }
        received_ += count;
        enqueueReceived(std::vector<uint8_t>(scratch.begin(), scratch.begin() + count));
    }
    setFlags(receiveClosed);
}

void Channel::loseLink()
{
    // A stop that cut the wait short is no lost link.
    if (!running_) return;
    // The flag first: a subscriber that comes after the event still reads it.
    setFlags(linkLostFlag);
    MessagePtr none;
    dispatch(linkLost, none);
}

void Channel::enqueueReceived(std::vector<uint8_t> buffer)
{
    {
        std::lock_guard<sync::BinaryLock> guard(receiveLock_);
        // Oldest buffers go until the new one fits: with 4194000 bytes queued, 500 more make
        // 4194500, above the limit of 4194304, so the front is dropped. The empty test ends the
        // loop for a buffer larger than the limit, which is then queued alone.
        while (!receiveQueue_.empty() && receiveQueueBytes_ + buffer.size() > receiveQueueLimit) {
            receiveQueueBytes_ -= receiveQueue_.front().size();
            receiveQueue_.pop_front();
            ++dropped_;
        }
        receiveQueueBytes_ += buffer.size();
        receiveQueue_.push_back(std::move(buffer));
    }
    receiveEvent_.set();
}

void Channel::decodeLoop()
{
    while (running_) {
        std::vector<uint8_t> buffer;
        bool got = false;
        {
            std::lock_guard<sync::BinaryLock> guard(receiveLock_);
            if (!receiveQueue_.empty()) {
                buffer = std::move(receiveQueue_.front());
                receiveQueue_.pop_front();
                receiveQueueBytes_ -= buffer.size();
                got = true;
            }
        }
        if (!got) {
            receiveEvent_.wait(idleWaitMs);
            continue;
        }
        // Outside receiveLock_, so slow decoding or a slow subscriber does not block receiveLoop,
        // which goes on queueing.
        protocol_.decode(buffer.data(), 0, static_cast<uint32_t>(buffer.size()));
    }
}

// Runs with the protocol's dispatcher lock held and takes this channel's too, so a subscriber must
// not dispatch or subscribe on either.
int Channel::onProtocolMessage(uint32_t, MessageEvents&, MessagePtr& message)
{
    dispatch(messageReceived, message);
    return 0;
}

int Channel::onProtocolEvent1(uint32_t, MessageEvents&, MessagePtr& message)
{
    dispatch(protocolEvent, message);
    return 0;
}

} // namespace kx::net
