// The named poll intervals of the status thread: an item falls due when more
// than its interval has passed since it last fell due. The status thread tests
// them; the mapping-flag handler (robot client's IO thread) changes "map"; one
// lock keeps the two apart. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace vemo::robot_platforms::kairon::ctrl {

class PollIntervals {
public:
    // Steady-clock nanoseconds.
    using Clock = std::function<int64_t()>;

    explicit PollIntervals(Clock now);

    // The status thread's defaults, "threadProc" (its base tick) included.
    void installDefaults();
    // Inserts or replaces one entry; it falls due at its next test.
    void set(const std::string& name, int64_t intervalMs);
    // False for a name never installed.
    bool isDue(const std::string& name);
    // -1 for a name never installed.
    int64_t intervalMs(const std::string& name) const;

private:
    struct Entry {
        int64_t intervalMs = 0;
        int64_t lastDue = 0;  // nanoseconds; 0 when installed
    };

    const Clock now_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
