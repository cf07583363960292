// Where an auto-save file's name comes from: the local date and time, and a
// monotonic microsecond count. Tests put in a fixed one. Any thread.
#pragma once

#include <ctime>
#include <string>

namespace vemo::kairon::pilot_deck::log_view {

class AutoSaveClock {
public:
    virtual ~AutoSaveClock();
    // Local time (localtime_r).
    virtual std::tm localNow() const;
    // steady_clock microseconds modulo 1 000 000.
    virtual unsigned microseconds() const;
};

// <root>/PL.YYYYMMDD/YYYYMMDD_HHMMSS.UUUUUU.log, from one reading of the clock.
struct AutoSavePath {
    std::string folder;
    std::string file;
};
AutoSavePath autoSavePath(const std::string& root, const AutoSaveClock& clock);

// <application folder>/log when that folder is writable (a build tree, a
// portable install), otherwise <per-user data folder>/log.
std::string chooseAutoSaveRoot(const std::string& applicationFolder, const std::string& userDataFolder);

} // namespace vemo::kairon::pilot_deck::log_view
