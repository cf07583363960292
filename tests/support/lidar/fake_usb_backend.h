// A scripted USB backend for driver-stack tests, installed as the process-wide
// backend for the life of the object: a test adds devices, scripts what each
// IN transfer completes with (bytes, a stall, an unplug) and how OUT transfers
// complete, and sees every OUT write and interface call. Transfers complete
// on the thread running handleEvents (the event pump), as libusb's do; a
// responder can answer each OUT write with IN data, as a lidar does. Test
// thread plus the pump; every wait of the test has a deadline.
#pragma once

#include "lidar/hal/usb_backend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace pilotdeck::test {

class FakeUsbBackend : public kx::device::usb::IUsbBackend,
                       public std::enable_shared_from_this<FakeUsbBackend> {
public:
    using Bytes = std::vector<uint8_t>;
    using TransferStatus = kx::device::usb::TransferStatus;
    using UsbDevice = kx::device::usb::UsbDevice;
    using UsbHandle = kx::device::usb::UsbHandle;
    using UsbTransfer = kx::device::usb::UsbTransfer;

    struct DeviceSpec {
        uint16_t vendor = 0xFCCF;
        uint16_t product = 0xF200;
        uint8_t bus = 1;
        uint8_t address = 2;
        int outPacketSize = 64;
        int inPacketSize = 64;
        bool opens = true;
        int claimResult = 0;
    };
    struct Counts {
        int opens = 0;
        int closes = 0;
        int detaches = 0;
        int claims = 0;
        int releases = 0;
        int clearHalts = 0;
        int cancels = 0;
    };
    // Called on the pump thread with each completed OUT write; every buffer it
    // returns completes one IN transfer.
    using Responder = std::function<std::vector<Bytes>(const Bytes& written)>;

    // Installs itself as the process-wide backend; the destructor uninstalls it.
    static std::shared_ptr<FakeUsbBackend> install();
    ~FakeUsbBackend() override;

    void addDevice(const DeviceSpec& spec);
    void failListing(int code);
    // Makes a device vanish from later listings (an unplugged cable).
    void removeDevice(uint8_t bus, uint8_t address);
    // What the next IN transfers complete with, in order.
    void pushIn(Bytes bytes);
    void pushInStatus(TransferStatus status);
    // The next OUT transfer completes with this many bytes fewer.
    void shortenNextOut(int32_t missing);
    void setResponder(Responder responder);

    std::vector<Bytes> outWrites() const;
    Counts counts() const;
    // Device references handed out and not yet released.
    int liveReferences() const;
    // Transfers allocated and not yet freed.
    int liveTransfers() const;
    bool waitOutWrites(size_t count, std::chrono::milliseconds deadline = std::chrono::seconds(5));
    // False when fewer transfers were submitted and still pending within the deadline.
    bool waitPending(size_t count, std::chrono::milliseconds deadline = std::chrono::seconds(5));

    int listDevices(std::vector<UsbDevice*>& devices) override;
    void refDevice(UsbDevice* device) override;
    void unrefDevice(UsbDevice* device) override;
    int deviceIds(UsbDevice* device, uint16_t& vendor, uint16_t& product) override;
    uint8_t busNumber(UsbDevice* device) override;
    uint8_t deviceAddress(UsbDevice* device) override;
    int maxPacketSize(UsbDevice* device, uint8_t endpoint) override;
    int open(UsbDevice* device, UsbHandle*& handle) override;
    void close(UsbHandle* handle) override;
    int detachKernelDriver(UsbHandle* handle, int interfaceNumber) override;
    int claimInterface(UsbHandle* handle, int interfaceNumber) override;
    int releaseInterface(UsbHandle* handle, int interfaceNumber) override;
    int clearHalt(UsbHandle* handle, uint8_t endpoint) override;
    UsbTransfer* allocTransfer() override;
    int submitTransfer(UsbTransfer& transfer) override;
    int cancelTransfer(UsbTransfer& transfer) override;
    void freeTransfer(UsbTransfer* transfer) override;
    int handleEvents(uint32_t timeoutMs) override;
    void interruptEvents() override;

private:
    struct Device {
        DeviceSpec spec;
        bool present = true;
        int references = 0;
    };
    struct InStep {
        TransferStatus status;
        Bytes bytes;
    };

    FakeUsbBackend() = default;
    Device& deviceOf(UsbDevice* device);
    // The submitted transfers that can complete now, taken out of the pending
    // list, and the OUT bytes among them; lock held.
    std::vector<UsbTransfer*> takeCompletable(std::vector<Bytes>& written);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Device> devices_;
    int listingResult_ = 0;
    std::deque<InStep> inScript_;
    int32_t outShortBy_ = 0;
    Responder responder_;
    std::vector<UsbTransfer*> pending_;
    std::map<UsbTransfer*, bool> cancelled_;
    std::vector<Bytes> outWrites_;
    Counts counts_;
    int liveTransfers_ = 0;
    bool interrupted_ = false;
};

} // namespace pilotdeck::test
