// Carries protocol messages over one byte link with three threads: transmit
// (encodes queued messages and writes them), receive (waits for and reads
// bytes into the receive queue) and decode (feeds queued bytes to the
// protocol, whose answers leave as event 0 on this thread, in arrival order).
// Transports add the raw write, read and wait. Events:
//   0 message decoded, 1 protocol event 1 (decode thread);
//   2 transmit failed, 3 transmit timed out (transmit thread; the message);
//   4 link lost (receive thread; an empty pointer).
// Handlers run with this dispatcher's lock held. The receive queue holds at
// most receiveQueueLimit unread bytes: when full, the oldest buffer is dropped
// and counted (the decoders resynchronise on their sync bytes).
#pragma once

#include "lidar/net/protocol.h"
#include "lidar/result.h"
#include "lidar/sync/binary_lock.h"
#include "lidar/sync/event.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace kx::net {

class Channel : public MessageEvents {
public:
    enum EventId : uint32_t { messageReceived = 0, protocolEvent = 1, transmitFailed = 2, transmitTimedOut = 3,
                              linkLost = 4 };
    enum StateFlag : uint32_t { receiveClosed = 1u << 0, transmitClosed = 1u << 1, linkLostFlag = 1u << 31 };

    static constexpr uint32_t scratchSize = 65536;
    static constexpr size_t receiveQueueLimit = 4 * 1024 * 1024;

    // Resets the protocol and subscribes to its events 0 and 1.
    explicit Channel(Protocol& protocol);
    // A transport's destructor stops the channel before this runs.
    ~Channel() override;

    // Queues the message and waits for the transmit thread's result.
    virtual Result sendAndWait(const MessagePtr& message);
    // Queues the message; ResultOk at once.
    virtual Result send(const MessagePtr& message);
    // Sends the protocol's opening message twice (200 ms, 500 ms pauses), then
    // resets the protocol. ResultOk.
    virtual Result sendOpening();
    // The driver's word that the lidar should be sending (a scan runs or a
    // request waits for its answer without a limit); a transport that sees a lost link only
    // as silence watches for it meanwhile. Any thread.
    virtual void expectData(bool) {}
    virtual void start();
    // Joins the threads; every message still queued fails with ResultFailed.
    virtual void stop();

    bool running() const { return running_; }
    uint32_t stateFlags() const { return flags_; }
    // Buffers dropped from a full receive queue since construction.
    uint64_t droppedReceiveBuffers() const { return dropped_; }
    // Bytes read from the link since construction, counted before they are
    // queued, so a lost link reports after its last bytes are counted.
    uint64_t receivedBytes() const { return received_; }

protected:
    virtual Result writeBytes(const uint8_t* bytes, uint32_t length) = 0;
    // The endpoint id is not used by any transport.
    virtual Result writeTo(uint32_t endpointId, const uint8_t* bytes, uint32_t length);
    virtual Result readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count) = 0;
    // ResultOk with the count of bytes ready (0: nothing yet), ResultTimeout
    // to ask again, anything else ends reception with event 4.
    virtual Result waitReadable(uint32_t& available) = 0;
    // Called by stop once running is false, to cut a transport wait short.
    virtual void interruptWaits() {}
    // False for a transport whose sends run on the caller's thread.
    virtual bool usesTransmitThread() const { return true; }
    // A read of 0 bytes: the end of a stream (lost link), or an empty
    // datagram, which ends nothing.
    virtual bool emptyReadEndsLink() const { return true; }

    // A transport that (re)opened its link clears the closed-side and lost flags.
    void clearClosedFlags() { flags_ &= ~uint32_t(receiveClosed | transmitClosed | linkLostFlag); }
    void setFlags(uint32_t flags) { flags_ |= flags; }
    Protocol& protocol() { return protocol_; }

private:
    struct TransmitNode {
        MessagePtr message;
        sync::Event done;
        Result result = ResultFailed;
    };
    using NodePtr = std::shared_ptr<TransmitNode>;

    Result queue(const MessagePtr& message, NodePtr& node);
    void transmitLoop();
    void transmit(TransmitNode& node, uint8_t* scratch);
    void receiveLoop();
    void loseLink();
    void enqueueReceived(std::vector<uint8_t> buffer);
    void decodeLoop();
    int onProtocolMessage(uint32_t id, MessageEvents& source, MessagePtr& message);
    int onProtocolEvent1(uint32_t id, MessageEvents& source, MessagePtr& message);

    Protocol& protocol_;
    std::deque<NodePtr> transmitQueue_;
    std::deque<std::vector<uint8_t>> receiveQueue_;
    size_t receiveQueueBytes_ = 0;
    sync::Event transmitEvent_;
    sync::Event receiveEvent_;
    std::thread transmitThread_;
    std::thread receiveThread_;
    std::thread decodeThread_;
    sync::BinaryLock transmitLock_;
    sync::BinaryLock receiveLock_;
    std::vector<ev::AbsEventHandler<MessagePtr&>*> protocolHandlers_;
    std::atomic<bool> running_{false};
    std::atomic<uint32_t> flags_{0};
    std::atomic<uint64_t> dropped_{0};
    std::atomic<uint64_t> received_{0};
};

} // namespace kx::net
