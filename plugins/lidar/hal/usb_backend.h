// The few libusb calls the driver stack makes, behind one interface: the
// libusb implementation in arch/, a scripted fake in the tests. Handles are
// opaque; transfers are records of our own that the backend completes on the
// thread running handleEvents (the event pump), calling their callback once.
// One backend serves the whole process: acquireUsbBackend creates it on first
// use and it goes when the last holder lets go. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kx::device::usb {

struct UsbDevice;
struct UsbHandle;

// The transfer statuses of libusb, in its numbering.
enum class TransferStatus : int { completed = 0, error = 1, timedOut = 2, cancelled = 3, stall = 4, noDevice = 5,
                                  overflow = 6 };

enum TransferType : uint8_t { transferBulk = 2, transferInterrupt = 3 };

struct UsbTransfer {
    using Callback = void (*)(UsbTransfer& transfer);

    virtual ~UsbTransfer() = default;

    UsbHandle* handle = nullptr;
    uint8_t endpoint = 0;
    uint8_t type = transferBulk;
    // 0: no limit.
    uint32_t timeoutMs = 0;
    uint8_t* buffer = nullptr;
    int32_t length = 0;
    // Set by the backend before the callback.
    int32_t actualLength = 0;
    TransferStatus status = TransferStatus::completed;
    Callback callback = nullptr;
    void* userData = nullptr;
};

class IUsbBackend {
public:
    virtual ~IUsbBackend() = default;

    // Every device seen, each with one reference the caller releases; a
    // negative libusb code on failure.
    virtual int listDevices(std::vector<UsbDevice*>& devices) = 0;
    virtual void refDevice(UsbDevice* device) = 0;
    virtual void unrefDevice(UsbDevice* device) = 0;
    virtual int deviceIds(UsbDevice* device, uint16_t& vendor, uint16_t& product) = 0;
    virtual uint8_t busNumber(UsbDevice* device) = 0;
    virtual uint8_t deviceAddress(UsbDevice* device) = 0;
    // The endpoint's maximum packet size, or a negative code.
    virtual int maxPacketSize(UsbDevice* device, uint8_t endpoint) = 0;

    virtual int open(UsbDevice* device, UsbHandle*& handle) = 0;
    virtual void close(UsbHandle* handle) = 0;
    virtual int detachKernelDriver(UsbHandle* handle, int interfaceNumber) = 0;
    virtual int claimInterface(UsbHandle* handle, int interfaceNumber) = 0;
    virtual int releaseInterface(UsbHandle* handle, int interfaceNumber) = 0;
    virtual int clearHalt(UsbHandle* handle, uint8_t endpoint) = 0;

    // Null when none can be allocated.
    virtual UsbTransfer* allocTransfer() = 0;
    virtual int submitTransfer(UsbTransfer& transfer) = 0;
    virtual int cancelTransfer(UsbTransfer& transfer) = 0;
    virtual void freeTransfer(UsbTransfer* transfer) = 0;

    // Completes what is due, waiting at most timeoutMs; 0 or a negative code.
    virtual int handleEvents(uint32_t timeoutMs) = 0;
    // Cuts a handleEvents wait short.
    virtual void interruptEvents() = 0;
};

using UsbBackendPtr = std::shared_ptr<IUsbBackend>;
using UsbBackendFactory = std::function<UsbBackendPtr()>;

// The process-wide backend, created on first use by the factory (libusb unless
// replaced); null when it cannot be created.
UsbBackendPtr acquireUsbBackend();
// Replaces the factory (tests); an empty one brings libusb back.
void setUsbBackendFactory(UsbBackendFactory factory);

} // namespace kx::device::usb
