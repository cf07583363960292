// A program started by a test as a user would start it: its standard output
// is read line by line, its end awaited with a deadline. The destructor kills
// a program still running. Test thread only.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace pilotdeck::test {

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output without its line feed; false when the
    // output ended or no whole line came in time.
    bool readLine(std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void signal(int number);
    // The exit code, or -1 when the program did not exit in time (it keeps
    // running) or was ended by a signal.
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
    int output_ = -1;
    std::string pending_;
};

} // namespace pilotdeck::test
