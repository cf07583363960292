/*
 * Carries a channel over a pair of USB endpoints by means of transfer tickets. A send encodes one
 * message into a new ticket and submits it on the caller's thread; reception submits its single
 * ticket in waitReadable and copies the bytes out in readBytes. The send lock covers attach,
 * detach and submission, while the receive lock keeps submitting and cancelling the receive ticket
 * apart.
 */
#include "lidar/net/usb_channel.h"

#include <algorithm>
#include <mutex>

namespace kx::net {

using device::usb::TicketStatus;
using device::usb::TransferTicket;

USBChannel::USBChannel(Protocol& protocol) : Channel(protocol)
{
    setFlags(receiveClosed | transmitClosed);
}

USBChannel::~USBChannel()
{
    std::lock_guard<sync::BinaryLock> guard(sendLock_);
    stop();
}

Result USBChannel::attach(device::usb::DeviceInstance* instance)
{
    {
        std::lock_guard<sync::BinaryLock> guard(sendLock_);
        stop();
        device_ = nullptr;
        if (!instance) return ResultBadAnswer;
        const int outSize = instance->maxPacketSize(outEndpointAddress);
        const int inSize = instance->maxPacketSize(inEndpointAddress);
        // One usable direction is enough; the other is marked closed below.
        if (outSize <= 0 && inSize <= 0) return ResultNotSupported;
        receivePacketSize_ = inSize > 0 ? static_cast<uint32_t>(inSize) : 0;
        clearClosedFlags();
        if (outSize <= 0) setFlags(transmitClosed);
        if (inSize <= 0) setFlags(receiveClosed);
        transmitType_ = device::usb::transferBulk;
        receiveType_ = device::usb::transferBulk;
        device_ = instance;
        outEndpoint_ = outEndpointAddress;
        inEndpoint_ = inEndpointAddress;
        start();
    }
    // Called after the lock is released, since send and sendAndWait take sendLock_ themselves.
    sendOpening();
    return ResultOk;
}

void USBChannel::detach()
{
    std::lock_guard<sync::BinaryLock> guard(sendLock_);
    stop();
    device_ = nullptr;
}

void USBChannel::start()
{
    if (running() || !device_) return;
    if (!(stateFlags() & receiveClosed)) {
        receiveTicket_ = device_->newTicket();
        if (receiveTicket_) {
            // A whole number of packets: with 512-byte packets the buffer is 5120 bytes.
            receiveTicket_->allocateBuffer(receivePackets * receivePacketSize_);
            receiveTicket_->setEndpoint(static_cast<uint8_t>(inEndpoint_), receiveType_, 0);
        } else {
            setFlags(receiveClosed);
        }
    }
    // Started before the channel's threads, so the pump is there to complete their first transfer.
    device_->startPump();
    Channel::start();
}

void USBChannel::stop()
{
    if (!running()) return;
    // The base cancels the pending receive (interruptWaits) and joins the threads.
    Channel::stop();
    // Released only after the threads have ended, because waitReadable and readBytes use the
    // ticket without checking it.
    if (receiveTicket_) {
        receiveTicket_->release();
        receiveTicket_ = nullptr;
    }
    setFlags(receiveClosed | transmitClosed);
}

void USBChannel::interruptWaits()
{
    std::lock_guard<sync::BinaryLock> guard(receiveLock_);
    if (receiveTicket_) receiveTicket_->cancel();
}

// On ResultOk the caller must release the ticket, unless releaseWhenDone is set; then it must not
// touch it again, as the transfer may already be done. A failed submission is released here.
Result USBChannel::submitMessage(const MessagePtr& message, bool releaseWhenDone, TransferTicket*& ticket)
{
    if (!running() || !device_) return ResultFailed;
    if (stateFlags() & transmitClosed) return ResultNotSupported;
    const uint32_t size = protocol().encodedSize(*message);
    if (size == 0) return ResultBadAnswer;
    ticket = device_->newTicket();
    if (!ticket) return ResultFailed;
    ticket->allocateBuffer(size);
    ticket->setEndpoint(static_cast<uint8_t>(outEndpoint_), transmitType_, sendTimeoutMs);
    ticket->setLength(static_cast<int32_t>(protocol().encode(*message, ticket->buffer(), size)));
    // Marked before submit, because the transfer can complete on the pump before submit returns.
    if (releaseWhenDone) ticket->markReleaseWhenDone();
    if (ticket->submit() != 0) {
        ticket->release();
        ticket = nullptr;
        return ResultFailed;
    }
    return ResultOk;
}

Result USBChannel::sendAndWait(const MessagePtr& message)
{
    TransferTicket* ticket = nullptr;
    {
        std::lock_guard<sync::BinaryLock> guard(sendLock_);
        const Result submitted = submitMessage(message, false, ticket);
        if (submitted != ResultOk) return submitted;
    }
    // Waits without the send lock, so other messages can be submitted meanwhile. The time limit is
    // the one given to the ticket, 3000 ms, and shows up as timedOut.
    ticket->waitDone(WaitForever);
    Result result = ResultFailed;
    if (ticket->status() == TicketStatus::completed) {
        // A short transfer is a failure: 60 of 64 bytes sent gives ResultFailed.
        result = ticket->actualLength() == ticket->length() ? ResultOk : ResultFailed;
    } else if (ticket->status() == TicketStatus::timedOut) {
        result = ResultTimeout;
    }
    ticket->release();
    return result;
}

// ResultOk means only that the transfer was submitted; its later outcome is not reported. Every
// refusal becomes ResultFailed.
Result USBChannel::send(const MessagePtr& message)
{
    std::lock_guard<sync::BinaryLock> guard(sendLock_);
    TransferTicket* ticket = nullptr;
    return submitMessage(message, true, ticket) == ResultOk ? ResultOk : ResultFailed;
}

// Messages leave as whole transfers through send and sendAndWait, so raw byte writes are refused.
Result USBChannel::writeBytes(const uint8_t*, uint32_t)
{
    return ResultNotSupported;
}

Result USBChannel::readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count)
{
    // Clamped before the cast, which would turn -1 into 4294967295.
    const uint32_t actual = static_cast<uint32_t>(std::max(0, receiveTicket_->actualLength()));
    count = std::min(capacity, actual);
    std::copy(receiveTicket_->buffer(), receiveTicket_->buffer() + count, buffer);
    return ResultOk;
}

Result USBChannel::waitReadable(uint32_t& available)
{
    available = 0;
    if (!device_) return ResultFailed;
    {
        std::lock_guard<sync::BinaryLock> guard(receiveLock_);
        // Checked under the lock that interruptWaits takes, so a cancel cannot fall between this
        // check and the submission.
        if (!running()) return ResultStopped;
        if (receiveTicket_->submit() != 0) return ResultFailed;
    }
    receiveTicket_->waitDone(WaitForever);
    switch (receiveTicket_->status()) {
    case TicketStatus::completed:
        available = static_cast<uint32_t>(std::max(0, receiveTicket_->actualLength()));
        return ResultOk;
    case TicketStatus::cancelled:
        return ResultStopped;
    case TicketStatus::timedOut:
        return ResultTimeout;
    case TicketStatus::stall:
        // A stalled endpoint moves no data until its halt is cleared. The result is then ResultOk
        // with available still 0.
        device_->clearHalt(static_cast<uint8_t>(inEndpoint_));
        return ResultOk;
    default:
        return ResultFailed;
    }
}

} // namespace kx::net
