// A settable event of the driver stack: auto-reset (one successful wait clears
// it) or manual-reset (stays set until reset). Waits are bounded in
// milliseconds on the steady clock; WaitForever waits without limit. Any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kx::sync {

class Event {
public:
    enum class Reset { automatic, manual };

    explicit Event(Reset reset = Reset::automatic) : reset_(reset) {}

    void set();
    void reset();
    // True when the event was set within the time-out.
    bool wait(uint32_t timeoutMs);

private:
    const Reset reset_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

} // namespace kx::sync
