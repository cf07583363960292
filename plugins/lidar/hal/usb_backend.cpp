/*
 * Shares one USB backend among its holders through a weak pointer, with creation and factory
 * replacement serialised by one mutex.
 */
#include "lidar/hal/usb_backend.h"

#include "lidar/arch/libusb_backend.h"

#include <mutex>

namespace kx::device::usb {

namespace {

std::mutex& holderLock()
{
    static std::mutex lock;
    return lock;
}

struct Holder {
    UsbBackendFactory factory;
    std::weak_ptr<IUsbBackend> current;
};

Holder& holder()
{
    static Holder instance;
    return instance;
}

} // namespace

UsbBackendPtr acquireUsbBackend()
{
    std::lock_guard<std::mutex> guard(holderLock());
    Holder& held = holder();
    UsbBackendPtr backend = held.current.lock();
    if (!backend) {
        backend = held.factory ? held.factory() : arch::usb::createLibusbBackend();
        held.current = backend;
    }
    return backend;
}

void setUsbBackendFactory(UsbBackendFactory factory)
{
    std::lock_guard<std::mutex> guard(holderLock());
    holder().factory = std::move(factory);
    // Forgets the current backend so that the next acquire uses the new factory; existing holders
    // keep the old one alive.
    holder().current.reset();
}

} // namespace kx::device::usb
