/*
 * Builds the path of an auto-save file from a clock that can be replaced, and picks the folder
 * tree it goes under. The name joins a wall-clock date and time with a steady-clock count, so its
 * last six digits tell files apart but are no fraction of the second.
 */
#include "tools/peer_log/auto_save_clock.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace vemo::kairon::pilot_deck::log_view {

AutoSaveClock::~AutoSaveClock() = default;

std::tm AutoSaveClock::localNow() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

unsigned AutoSaveClock::microseconds() const
{
    const auto count =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return static_cast<unsigned>(count % 1000000);
}

// At 14:07:09 on 5 March 2024 with a count of 42 this gives
// <root>/PL.20240305/20240305_140709.000042.log.
AutoSavePath autoSavePath(const std::string& root, const AutoSaveClock& clock)
{
    const std::tm t = clock.localNow();
    // Reduced again because an overriding clock may return more; %06u would then widen the name.
    const unsigned micro = clock.microseconds() % 1000000u;
    char day[48];
    std::snprintf(day, sizeof day, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    char name[128];
    std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d.%06u.log", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, micro);
    AutoSavePath path;
    path.folder = root + "/PL." + day;
    path.file = path.folder + "/" + name;
    return path;
}

std::string chooseAutoSaveRoot(const std::string& applicationFolder, const std::string& userDataFolder)
{
    // An empty folder name falls through to the per-user folder.
    if (!applicationFolder.empty() && ::access(applicationFolder.c_str(), W_OK) == 0) return applicationFolder + "/log";
    return userDataFolder + "/log";
}

} // namespace vemo::kairon::pilot_deck::log_view
