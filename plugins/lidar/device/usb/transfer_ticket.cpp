/*
 * Binds a backend transfer to a heap object that must survive its own completion callback. The
 * transfer's userData leads onCompleted back to the ticket, and inCallback_ marks the time its
 * handlers run. release reads that mark to choose between deleting at once and leaving the
 * deletion to onCompleted; flagsLock_ guards both flags.
 */
#include "lidar/device/usb/transfer_ticket.h"

#include "lidar/device/usb/device_instance.h"

namespace kx::device::usb {

TransferTicket::TransferTicket(DeviceInstance& instance, UsbTransfer* transfer)
    : transfer_(transfer), instance_(instance)
{
    transfer_->handle = instance.handle();
    transfer_->callback = &TransferTicket::onCompleted;
    transfer_->userData = this;
}

TransferTicket::~TransferTicket()
{
    if (ownsBuffer_) delete[] transfer_->buffer;
    // Needs the instance's backend, so tickets must be gone before their instance.
    instance_.backend().freeTransfer(transfer_);
}

void TransferTicket::allocateBuffer(uint32_t size)
{
    // Earlier pointers from buffer become invalid and the old contents are not copied. setLength
    // does not reallocate, so later lengths must stay within size.
    if (ownsBuffer_) delete[] transfer_->buffer;
    transfer_->buffer = new uint8_t[size];
    transfer_->length = static_cast<int32_t>(size);
    ownsBuffer_ = true;
}

void TransferTicket::setEndpoint(uint8_t endpoint, uint8_t type, uint32_t timeoutMs)
{
    transfer_->endpoint = endpoint;
    transfer_->type = type;
    transfer_->timeoutMs = timeoutMs;
}

TicketStatus TransferTicket::status() const
{
    switch (transfer_->status) {
    case TransferStatus::completed:
        return TicketStatus::completed;
    case TransferStatus::error:
        return TicketStatus::error;
    case TransferStatus::timedOut:
        return TicketStatus::timedOut;
    case TransferStatus::cancelled:
        return TicketStatus::cancelled;
    case TransferStatus::stall:
        return TicketStatus::stall;
    case TransferStatus::noDevice:
        return TicketStatus::noDevice;
    case TransferStatus::overflow:
        return TicketStatus::overflow;
    }
    return TicketStatus::unknown;
}

int TransferTicket::submit()
{
    return instance_.backend().submitTransfer(*transfer_);
}

int TransferTicket::cancel()
{
    return instance_.backend().cancelTransfer(*transfer_);
}

// Takes effect only if set before onCompleted reads the flag; a ticket marked later is not deleted
// by that completion.
void TransferTicket::markReleaseWhenDone()
{
    std::lock_guard<std::mutex> guard(flagsLock_);
    releaseWhenDone_ = true;
}

// A submitted transfer that has not completed needs markReleaseWhenDone instead: inCallback_ is
// still false then, so this would delete the ticket under it.
void TransferTicket::release()
{
    {
        std::lock_guard<std::mutex> guard(flagsLock_);
        if (inCallback_) {
            releaseWhenDone_ = true;
            return;
        }
    }
    delete this;
}

void TransferTicket::onCompleted(UsbTransfer& transfer)
{
    auto* ticket = static_cast<TransferTicket*>(transfer.userData);
    {
        std::lock_guard<std::mutex> guard(ticket->flagsLock_);
        ticket->inCallback_ = true;
    }
    // Dispatched without flagsLock_, since a handler may call release, which takes that lock.
    ticket->instance_.dispatch(completedEvent, ticket);
    bool free = false;
    {
        std::lock_guard<std::mutex> guard(ticket->flagsLock_);
        ticket->inCallback_ = false;
        free = ticket->releaseWhenDone_;
        // Set under the flags lock, so a waiter's release cannot free the ticket before the set is done.
        if (!free) ticket->done_.set();
    }
    // Uses the local copy because, when it is false, a woken waiter may already have deleted the
    // ticket.
    if (free) delete ticket;
}

} // namespace kx::device::usb
