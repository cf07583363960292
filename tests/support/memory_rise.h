// How far this process's resident memory peaked above where it stood when the
// MemoryRise was made (the peak is reset then, from /proc/self). For tests
// that bound what outside input may cost. Test thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace pilotdeck::test {

// Resident memory of this process, in bytes: now ("VmRSS"), or the most since the last reset ("VmHWM").
inline std::size_t statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
    ADD_FAILURE() << field << " not in /proc/self/status";
    return 0;
}

class MemoryRise {
public:
    MemoryRise() : start_(resetPeak()) {}
    // The kernel's counters lag by a few pages across threads, so the peak can
    // read below the start: that is no rise.
    std::size_t bytes() const
    {
        const std::size_t peak = statusBytes("VmHWM");
        return peak > start_ ? peak - start_ : 0;
    }

    // Beside a body's own limit: the rest of the exchange, and an eighth of the
    // body for the address sanitizer's shadow in the sanitizer build.
    static std::size_t allowedFor(std::size_t limit) { return limit + limit / 8 + (std::size_t(8) << 20); }

private:
    static std::size_t resetPeak()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        return statusBytes("VmRSS");
    }
    std::size_t start_;
};

} // namespace pilotdeck::test
