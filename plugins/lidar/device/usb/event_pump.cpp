/*
 * Runs the backend's event loop on one shared thread while the pump has users. acquire and release
 * count them under lock_, and only the first and last start or end the thread. The thread holds
 * its own references to the backend and stop flag, so release can clear the members before it has
 * finished.
 */
#include "lidar/device/usb/event_pump.h"

#include "lidar/sync/thread_priority.h"

#include <chrono>

namespace kx::device::usb {

EventPump& EventPump::instance()
{
    static EventPump pump;
    return pump;
}

void EventPump::acquire()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (count_.fetch_add(1) > 0) return;
    count_ = 1;
    backend_ = acquireUsbBackend();
    if (!backend_) return;
    // Each thread has its own stop flag: a new pump may start while the old one is still being joined.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread(&EventPump::pump, backend_, stop_);
    sync::raiseThreadPriority(thread_);
}

void EventPump::release()
{
    std::thread ending;
    UsbBackendPtr backend;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (count_.fetch_sub(1) > 1) return;
        count_ = 0;
        if (stop_) *stop_ = true;
        ending = std::move(thread_);
        backend = std::move(backend_);
        stop_.reset();
    }
    // The flag is already set, so a handleEvents call that returns early ends the loop instead of
    // waiting again.
    if (backend) backend->interruptEvents();
    if (ending.joinable()) ending.join();
}

void EventPump::pump(UsbBackendPtr backend, std::shared_ptr<std::atomic<bool>> stop)
{
    while (!*stop) {
        if (backend->handleEvents(eventWaitMs) != 0) {
            // Keeps a lasting backend failure from turning the loop into a busy spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(failurePauseMs));
        }
    }
}

} // namespace kx::device::usb
