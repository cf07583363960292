// Elapsed time since a provider started, and sleeping on the same steady clock.
// Found through the application context; any thread.
#pragma once

#include <cstdint>

namespace vemo::system::util {

class ITimeProvider {
public:
    virtual int64_t elapsedMilliseconds() = 0;
    virtual int64_t elapsedMicroseconds() = 0;
    // An interruption point of boost::thread; a duration of 0 or less returns at once.
    virtual void sleepMilliseconds(int64_t milliseconds) = 0;
    virtual int64_t elapsedNanoseconds() = 0;

protected:
    // Not deleted through this interface; the registry owns the service.
    ~ITimeProvider() = default;
};

} // namespace vemo::system::util
