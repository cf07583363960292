/*
 * Spawns a program with its standard output on a pipe and follows it by pid. Reading gathers bytes
 * in pending_ until a line is whole, while waiting polls for the exit. Once the exit is collected,
 * pid_ becomes -1 and the process is no longer touched.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace pilotdeck::test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy made by adddup2 lacks
    // the flag and survives as its standard output.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for " + program);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken only once words is complete, since growing it could move the strings.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, read would never report end of output.
    close(fds[1]);
    output_ = fds[0];
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Collects the killed child, so no zombie remains.
        waitpid(pid_, nullptr, 0);
    }
    close(output_);
}

bool ChildProcess::readLine(std::string& line, milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Buffered text comes first: "a\nb" returns "a" at once and keeps "b" for the next call.
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        // Recomputed each round, so output arriving in pieces cannot stretch the time-out.
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        pollfd entry{output_, POLLIN, 0};
        if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) <= 0)
            return false;
        char buffer[512];
        const ssize_t count = read(output_, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        pending_.append(buffer, static_cast<size_t>(count));
    }
}

void ChildProcess::signal(int number)
{
    if (pid_ > 0)
        kill(pid_, number);
}

int ChildProcess::waitForExit(milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs.
    while (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(milliseconds(5));
    }
    if (pid_ > 0) {
        // The system may reuse a collected pid, so it is forgotten here; later calls return the
        // stored exitCode_.
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exitCode_;
}

} // namespace pilotdeck::test
