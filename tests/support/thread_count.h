// Counts the threads of the test process, for tests that a component leaves no
// thread behind.
#pragma once

#include <dirent.h>

#include <chrono>
#include <cstddef>
#include <thread>

namespace pilotdeck::test {

// The threads the system lists for this process now.
inline std::size_t threadCount()
{
    std::size_t count = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks))
        count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

// The count once it is at most `most`, or when the deadline passes. A thread
// that a join or QThread::wait has seen finish leaves the system's list a
// moment later, which a loaded machine can stretch.
inline std::size_t threadCountFallingTo(std::size_t most,
                                        std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::size_t count = threadCount();
    while (count > most && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        count = threadCount();
    }
    return count;
}

} // namespace pilotdeck::test
