// The status polling's times by name: how long an item's request may go
// unanswered, how often stale requests are swept, and how often each item is
// asked. The controller polls by them; whatever has to know how soon a polled
// value can change reads them here.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace vemo::robot_platforms::kairon::ctrl {

// Most items: a request unanswered this long is stale.
inline constexpr std::chrono::milliseconds quickItemTimeout{3000};
// The maps and the points of interest, whose answers are large.
inline constexpr std::chrono::milliseconds slowItemTimeout{30000};
// How often the work thread resets stale requests, so that their items are asked again.
inline constexpr std::chrono::milliseconds staleSweepPeriod{300};

struct DefaultPollInterval {
    const char* name;
    int64_t intervalMs;
};

// "threadProc" is the status thread's base tick; an item falls due once more
// than its interval has passed.
inline constexpr DefaultPollInterval defaultPollIntervals[] = {
    {"threadProc", 20},          {"map", 200},          {"laser", 100},
    {"action", 100},             {"kdkState", 1000},    {"impactSensorsInfo", 7000},
    {"impactSensorValues", 200}, {"sensorsBriefInfo", 2000}, {"homeDockDesc", 1000},
    {"baseHealthInfo", 2000},    {"robotConfig", 2000}, {"poi", 5000},
};

// -1 for a name not among them.
constexpr int64_t defaultPollIntervalMs(std::string_view name)
{
    for (const DefaultPollInterval& entry : defaultPollIntervals)
        if (name == entry.name)
            return entry.intervalMs;
    return -1;
}

} // namespace vemo::robot_platforms::kairon::ctrl
