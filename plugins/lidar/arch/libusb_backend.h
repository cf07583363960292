// The USB backend over libusb 1.0: one libusb context for the life of the
// object, created by its factory and ended (libusb_exit) when it goes, after
// the event pump that used it has been joined. Any thread.
#pragma once

#include "lidar/hal/usb_backend.h"

namespace kx::arch::usb {

// Null when libusb cannot be initialised.
device::usb::UsbBackendPtr createLibusbBackend();

} // namespace kx::arch::usb
