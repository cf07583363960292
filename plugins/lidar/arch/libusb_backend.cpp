/*
 * Implements the USB backend interface by passing each call to libusb and translating types and
 * results. Devices and handles are libusb's own pointers under opaque names, while a transfer is a
 * record of ours that owns a libusb transfer. Submitting copies the record's fields into the
 * libusb transfer; its end comes back through completed(), which runs while some thread is in
 * handleEvents, so transfers make no progress unless events are being handled. Apart from the
 * null-returning allocations and the factory, failures are reported as libusb's negative codes.
 */
#include "lidar/arch/libusb_backend.h"

#include <libusb-1.0/libusb.h>

namespace kx::arch::usb {

using namespace kx::device::usb;

namespace {

// Undoes the cast made in listDevices; the pointer must have come from this backend, because
// nothing checks it.
libusb_device* native(UsbDevice* device)
{
    return reinterpret_cast<libusb_device*>(device);
}

libusb_device_handle* native(UsbHandle* handle)
{
    return reinterpret_cast<libusb_device_handle*>(handle);
}

// Our transfer record around the libusb one.
struct LibusbTransfer final : UsbTransfer {
    // Allocated and freed together with this record, by allocTransfer and freeTransfer.
    libusb_transfer* native = nullptr;
};

TransferStatus statusOf(libusb_transfer_status status)
{
    switch (status) {
    case LIBUSB_TRANSFER_COMPLETED:
        return TransferStatus::completed;
    case LIBUSB_TRANSFER_TIMED_OUT:
        return TransferStatus::timedOut;
    case LIBUSB_TRANSFER_CANCELLED:
        return TransferStatus::cancelled;
    case LIBUSB_TRANSFER_STALL:
        return TransferStatus::stall;
    case LIBUSB_TRANSFER_NO_DEVICE:
        return TransferStatus::noDevice;
    case LIBUSB_TRANSFER_OVERFLOW:
        return TransferStatus::overflow;
    default:
        return TransferStatus::error;
    }
}

// Finds the record through user_data, which submitTransfer set. Length and status are stored
// before the callback reads them, and nothing touches the record afterwards, so the callback may
// submit it again or free it.
void LIBUSB_CALL completed(libusb_transfer* native)
{
    auto& transfer = *static_cast<LibusbTransfer*>(native->user_data);
    transfer.actualLength = native->actual_length;
    transfer.status = statusOf(native->status);
    if (transfer.callback) transfer.callback(transfer);
}

class LibusbBackend final : public IUsbBackend {
public:
    explicit LibusbBackend(libusb_context* context) : context_(context) {}
    ~LibusbBackend() override { libusb_exit(context_); }

    // Appends to devices and returns the number added, or a negative error with the vector
    // untouched. Each device carries a reference that the caller must give back through
    // unrefDevice.
    int listDevices(std::vector<UsbDevice*>& devices) override
    {
        libusb_device** list = nullptr;
        const ssize_t count = libusb_get_device_list(context_, &list);
        if (count < 0) return static_cast<int>(count);
        for (ssize_t i = 0; i < count; ++i) devices.push_back(reinterpret_cast<UsbDevice*>(list[i]));
        // The references stay with the devices handed out.
        libusb_free_device_list(list, 0);
        return static_cast<int>(count);
    }
    void refDevice(UsbDevice* device) override { libusb_ref_device(native(device)); }
    void unrefDevice(UsbDevice* device) override { libusb_unref_device(native(device)); }
    int deviceIds(UsbDevice* device, uint16_t& vendor, uint16_t& product) override
    {
        // Zeroed first, so both ids read 0 if the call fails.
        libusb_device_descriptor descriptor{};
        const int result = libusb_get_device_descriptor(native(device), &descriptor);
        vendor = descriptor.idVendor;
        product = descriptor.idProduct;
        return result;
    }
    uint8_t busNumber(UsbDevice* device) override { return libusb_get_bus_number(native(device)); }
    uint8_t deviceAddress(UsbDevice* device) override { return libusb_get_device_address(native(device)); }
    int maxPacketSize(UsbDevice* device, uint8_t endpoint) override
    {
        return libusb_get_max_packet_size(native(device), endpoint);
    }

    int open(UsbDevice* device, UsbHandle*& handle) override
    {
        libusb_device_handle* opened = nullptr;
        const int result = libusb_open(native(device), &opened);
        // Null when the open failed, as opened is set only on success.
        handle = reinterpret_cast<UsbHandle*>(opened);
        return result;
    }
    void close(UsbHandle* handle) override { libusb_close(native(handle)); }
    int detachKernelDriver(UsbHandle* handle, int interfaceNumber) override
    {
        return libusb_detach_kernel_driver(native(handle), interfaceNumber);
    }
    int claimInterface(UsbHandle* handle, int interfaceNumber) override
    {
        return libusb_claim_interface(native(handle), interfaceNumber);
    }
    int releaseInterface(UsbHandle* handle, int interfaceNumber) override
    {
        return libusb_release_interface(native(handle), interfaceNumber);
    }
    int clearHalt(UsbHandle* handle, uint8_t endpoint) override { return libusb_clear_halt(native(handle), endpoint); }

    UsbTransfer* allocTransfer() override
    {
        // Zero isochronous packets: these transfers serve control, bulk and interrupt endpoints.
        libusb_transfer* allocated = libusb_alloc_transfer(0);
        if (!allocated) return nullptr;
        auto* transfer = new LibusbTransfer;
        transfer->native = allocated;
        return transfer;
    }
    // Copies every field anew, so a finished record can be changed and submitted again. The record
    // and its buffer must stay alive until completed() has run, since libusb keeps pointers to
    // both.
    int submitTransfer(UsbTransfer& transfer) override
    {
        libusb_transfer* native = static_cast<LibusbTransfer&>(transfer).native;
        // Qualified because the local variable native hides the function of that name.
        native->dev_handle = usb::native(transfer.handle);
        native->endpoint = transfer.endpoint;
        native->type = transfer.type;
        native->timeout = transfer.timeoutMs;
        native->buffer = transfer.buffer;
        native->length = transfer.length;
        native->callback = completed;
        native->user_data = &transfer;
        return libusb_submit_transfer(native);
    }
    // Only asks for the cancellation. The transfer is still in flight until completed() reports
    // its end, so it must not be freed before then.
    int cancelTransfer(UsbTransfer& transfer) override
    {
        return libusb_cancel_transfer(static_cast<LibusbTransfer&>(transfer).native);
    }
    void freeTransfer(UsbTransfer* transfer) override
    {
        // Null is accepted, so a failed allocTransfer needs no special case in cleanup.
        if (!transfer) return;
        libusb_free_transfer(static_cast<LibusbTransfer*>(transfer)->native);
        delete transfer;
    }

    int handleEvents(uint32_t timeoutMs) override
    {
        // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us.
        timeval timeout{static_cast<time_t>(timeoutMs / 1000), static_cast<suseconds_t>((timeoutMs % 1000) * 1000)};
        return libusb_handle_events_timeout_completed(context_, &timeout, nullptr);
    }
    // Makes a handleEvents call in progress return before its timeout, for example to let an event
    // thread stop.
    void interruptEvents() override { libusb_interrupt_event_handler(context_); }

private:
    libusb_context* const context_;
};

} // namespace

UsbBackendPtr createLibusbBackend()
{
    libusb_context* context = nullptr;
    if (libusb_init(&context) != 0) return nullptr;
    return std::make_shared<LibusbBackend>(context);
}

} // namespace kx::arch::usb
