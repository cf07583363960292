// The one thread of the process that lets the USB backend complete transfers:
// started by the first device instance that acquires it, joined when the last
// releases it (outside the pump lock, so a releaser never waits holding it).
// Any thread but the pump's own.
#pragma once

#include "lidar/hal/usb_backend.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace kx::device::usb {

class EventPump {
public:
    static constexpr uint32_t eventWaitMs = 1000;
    static constexpr uint32_t failurePauseMs = 100;

    static EventPump& instance();

    void acquire();
    void release();
    int count() const { return count_; }

private:
    static void pump(UsbBackendPtr backend, std::shared_ptr<std::atomic<bool>> stop);

    std::mutex lock_;
    std::atomic<int> count_{0};
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
    UsbBackendPtr backend_;
};

} // namespace kx::device::usb
