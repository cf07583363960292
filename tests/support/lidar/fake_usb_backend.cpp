/*
 * Plays a USB library in memory: a submitted transfer sits in the pending list until handleEvents
 * can complete it, because it was cancelled, because it goes OUT, or because a scripted IN step is
 * there for it. One mutex guards the state, and one condition variable wakes both the pump and a
 * waiting test. Transfer callbacks and the responder run with the mutex released, since they may
 * call back in here. Device pointers given out are addresses of entries in devices_, which are
 * marked absent but not erased.
 */
#include "support/lidar/fake_usb_backend.h"

#include <algorithm>

namespace pilotdeck::test {

namespace usb = kx::device::usb;

std::shared_ptr<FakeUsbBackend> FakeUsbBackend::install()
{
    std::shared_ptr<FakeUsbBackend> backend(new FakeUsbBackend);
    // The factory outlives this call, so a shared pointer in it would keep the backend alive and
    // its destructor, which clears the factory, would not run.
    std::weak_ptr<FakeUsbBackend> weak = backend;
    usb::setUsbBackendFactory([weak]() -> usb::UsbBackendPtr { return weak.lock(); });
    return backend;
}

FakeUsbBackend::~FakeUsbBackend()
{
    usb::setUsbBackendFactory({});
}

void FakeUsbBackend::addDevice(const DeviceSpec& spec)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // A deque's push_back leaves its elements where they are, so pointers from an earlier listing
    // stay valid; a vector could move them.
    devices_.push_back({spec, true, 0});
}

void FakeUsbBackend::failListing(int code)
{
    std::lock_guard<std::mutex> guard(mutex_);
    listingResult_ = code;
}

void FakeUsbBackend::removeDevice(uint8_t bus, uint8_t address)
{
    std::lock_guard<std::mutex> guard(mutex_);
    for (Device& device : devices_) {
        // The entry stays, because callers may still hold references to release through its
        // pointer.
        if (device.spec.bus == bus && device.spec.address == address) device.present = false;
    }
}

void FakeUsbBackend::pushIn(Bytes bytes)
{
    std::lock_guard<std::mutex> guard(mutex_);
    inScript_.push_back({TransferStatus::completed, std::move(bytes)});
    changed_.notify_all();
}

void FakeUsbBackend::pushInStatus(TransferStatus status)
{
    std::lock_guard<std::mutex> guard(mutex_);
    inScript_.push_back({status, {}});
    changed_.notify_all();
}

void FakeUsbBackend::shortenNextOut(int32_t missing)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Used up by the next OUT transfer that completes; a cancelled one leaves it in place.
    outShortBy_ = missing;
}

void FakeUsbBackend::setResponder(Responder responder)
{
    std::lock_guard<std::mutex> guard(mutex_);
    responder_ = std::move(responder);
}

std::vector<FakeUsbBackend::Bytes> FakeUsbBackend::outWrites() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return outWrites_;
}

FakeUsbBackend::Counts FakeUsbBackend::counts() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return counts_;
}

int FakeUsbBackend::liveReferences() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    int references = 0;
    for (const Device& device : devices_) references += device.references;
    return references;
}

int FakeUsbBackend::liveTransfers() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return liveTransfers_;
}

bool FakeUsbBackend::waitOutWrites(size_t count, std::chrono::milliseconds deadline)
{
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(guard, deadline, [&] { return outWrites_.size() >= count; });
}

bool FakeUsbBackend::waitPending(size_t count, std::chrono::milliseconds deadline)
{
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(guard, deadline, [&] { return pending_.size() >= count; });
}

FakeUsbBackend::Device& FakeUsbBackend::deviceOf(UsbDevice* device)
{
    return *reinterpret_cast<Device*>(device);
}

int FakeUsbBackend::listDevices(std::vector<UsbDevice*>& devices)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Only a negative code fails the listing, and it does so before a reference is taken.
    if (listingResult_ < 0) return listingResult_;
    int count = 0;
    for (Device& device : devices_) {
        if (!device.present) continue;
        // Each listing takes one reference per device for the caller, who gives it back with
        // unrefDevice.
        ++device.references;
        devices.push_back(reinterpret_cast<UsbDevice*>(&device));
        ++count;
    }
    return count;
}

void FakeUsbBackend::refDevice(UsbDevice* device)
{
    std::lock_guard<std::mutex> guard(mutex_);
    ++deviceOf(device).references;
}

void FakeUsbBackend::unrefDevice(UsbDevice* device)
{
    std::lock_guard<std::mutex> guard(mutex_);
    --deviceOf(device).references;
}

int FakeUsbBackend::deviceIds(UsbDevice* device, uint16_t& vendor, uint16_t& product)
{
    std::lock_guard<std::mutex> guard(mutex_);
    vendor = deviceOf(device).spec.vendor;
    product = deviceOf(device).spec.product;
    return 0;
}

uint8_t FakeUsbBackend::busNumber(UsbDevice* device)
{
    std::lock_guard<std::mutex> guard(mutex_);
    return deviceOf(device).spec.bus;
}

uint8_t FakeUsbBackend::deviceAddress(UsbDevice* device)
{
    std::lock_guard<std::mutex> guard(mutex_);
    return deviceOf(device).spec.address;
}

int FakeUsbBackend::maxPacketSize(UsbDevice* device, uint8_t endpoint)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // The top bit of an endpoint address is its direction: 0x81 is IN, 0x01 is OUT.
    return endpoint & 0x80 ? deviceOf(device).spec.inPacketSize : deviceOf(device).spec.outPacketSize;
}

int FakeUsbBackend::open(UsbDevice* device, UsbHandle*& handle)
{
    std::lock_guard<std::mutex> guard(mutex_);
    handle = nullptr;
    if (!deviceOf(device).spec.opens || !deviceOf(device).present) return -4;
    ++counts_.opens;
    // A handle is its device: tests open each device once at a time.
    handle = reinterpret_cast<UsbHandle*>(device);
    return 0;
}

void FakeUsbBackend::close(UsbHandle*)
{
    std::lock_guard<std::mutex> guard(mutex_);
    ++counts_.closes;
}

int FakeUsbBackend::detachKernelDriver(UsbHandle*, int)
{
    std::lock_guard<std::mutex> guard(mutex_);
    ++counts_.detaches;
    // As libusb says when no kernel driver is bound.
    return -5;
}

int FakeUsbBackend::claimInterface(UsbHandle* handle, int)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Counts attempts, including those the device's claimResult makes fail, whereas opens counts
    // successes.
    ++counts_.claims;
    return reinterpret_cast<Device*>(handle)->spec.claimResult;
}

int FakeUsbBackend::releaseInterface(UsbHandle*, int)
{
    std::lock_guard<std::mutex> guard(mutex_);
    ++counts_.releases;
    return 0;
}

int FakeUsbBackend::clearHalt(UsbHandle*, uint8_t)
{
    std::lock_guard<std::mutex> guard(mutex_);
    ++counts_.clearHalts;
    return 0;
}

FakeUsbBackend::UsbTransfer* FakeUsbBackend::allocTransfer()
{
    std::lock_guard<std::mutex> guard(mutex_);
    ++liveTransfers_;
    return new UsbTransfer;
}

int FakeUsbBackend::submitTransfer(UsbTransfer& transfer)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // A transfer may be pending only once, or it would complete and call back twice for one
    // submit.
    if (std::find(pending_.begin(), pending_.end(), &transfer) != pending_.end()) return -6;
    pending_.push_back(&transfer);
    changed_.notify_all();
    return 0;
}

int FakeUsbBackend::cancelTransfer(UsbTransfer& transfer)
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (std::find(pending_.begin(), pending_.end(), &transfer) == pending_.end()) return -5;
    ++counts_.cancels;
    // Only marks the transfer. It stays pending until the pump completes it as cancelled, so its
    // callback still runs on the pump thread.
    cancelled_[&transfer] = true;
    changed_.notify_all();
    return 0;
}

void FakeUsbBackend::freeTransfer(UsbTransfer* transfer)
{
    std::lock_guard<std::mutex> guard(mutex_);
    --liveTransfers_;
    // A later transfer could get the same address and must not inherit this one's mark.
    cancelled_.erase(transfer);
    delete transfer;
}

// Walks the list in submission order, so the oldest IN transfer gets the oldest scripted step.
std::vector<FakeUsbBackend::UsbTransfer*> FakeUsbBackend::takeCompletable(std::vector<Bytes>& written)
{
    std::vector<UsbTransfer*> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        UsbTransfer* transfer = *it;
        const bool in = transfer->endpoint & 0x80;
        // Checked first, so a cancelled OUT records no write and a cancelled IN uses up no step.
        if (cancelled_[transfer]) {
            transfer->status = TransferStatus::cancelled;
            transfer->actualLength = 0;
        } else if (!in) {
            transfer->status = TransferStatus::completed;
            // With 64 bytes and 10 missing, the transfer reports 54, yet outWrites_ records all
            // 64.
            transfer->actualLength = std::max(0, transfer->length - outShortBy_);
            outShortBy_ = 0;
            outWrites_.emplace_back(transfer->buffer, transfer->buffer + transfer->length);
            written.push_back(outWrites_.back());
        } else if (!inScript_.empty()) {
            InStep step = std::move(inScript_.front());
            inScript_.pop_front();
            transfer->status = step.status;
            // Bytes beyond the buffer are dropped, not kept for the next transfer: a 100-byte step
            // into 64 bytes loses 36.
            const size_t count = std::min<size_t>(step.bytes.size(), static_cast<size_t>(transfer->length));
            std::copy(step.bytes.begin(), step.bytes.begin() + count, transfer->buffer);
            transfer->actualLength = static_cast<int32_t>(count);
        } else {
            ++it;
            continue;
        }
        cancelled_.erase(transfer);
        due.push_back(transfer);
        it = pending_.erase(it);
    }
    return due;
}

int FakeUsbBackend::handleEvents(uint32_t timeoutMs)
{
    std::vector<UsbTransfer*> due;
    std::vector<Bytes> written;
    Responder responder;
    {
        std::unique_lock<std::mutex> guard(mutex_);
        // The predicate itself takes transfers off the list. It runs before the first wait, so
        // ready work completes even with a zero timeout, and wait_for stops calling it once it
        // returns true, so due is not overwritten.
        changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
            if (interrupted_) return true;
            due = takeCompletable(written);
            return !due.empty();
        });
        // An interrupt raised before the pump arrives is kept and ends the next call at once,
        // leaving transfers pending for the call after.
        interrupted_ = false;
        responder = responder_;
        // Wakes waitOutWrites, as the predicate may have added writes.
        changed_.notify_all();
    }
    // The mutex is not recursive, so a callback that resubmits or frees its transfer needs it
    // unlocked. The transfer may be gone afterwards; the responder therefore works from the copies
    // in written.
    for (UsbTransfer* transfer : due) transfer->callback(*transfer);
    if (responder) {
        for (const Bytes& write : written) {
            // The answers join the end of the script and complete IN transfers in a later
            // handleEvents call.
            for (Bytes& answer : responder(write)) pushIn(std::move(answer));
        }
    }
    return 0;
}

void FakeUsbBackend::interruptEvents()
{
    std::lock_guard<std::mutex> guard(mutex_);
    interrupted_ = true;
    changed_.notify_all();
}

} // namespace pilotdeck::test
