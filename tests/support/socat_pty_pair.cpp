/*
 * Runs socat as a child process that joins two pseudo-terminals, and gives access to one of them
 * as raw bytes. The pair's constructor returns only when both links exist, so a PtyEnd or the code
 * under test can open them at once. The process id is the state that matters: it is -1 whenever
 * there is no child left to signal or wait for.
 */
#include "support/socat_pty_pair.h"

#include <boost/filesystem.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace pilotdeck::test {

// Both paths are built from folder_, which therefore has to stay declared before them.
SocatPtyPair::SocatPtyPair() : near_(folder_.file("near")), far_(folder_.file("far"))
{
    // Raw mode without echo passes bytes unchanged; with echo, a terminal would send back what it
    // receives.
    const std::string nearArg = "pty,raw,echo=0,link=" + near_;
    const std::string farArg = "pty,raw,echo=0,link=" + far_;
    std::vector<char*> argv = {const_cast<char*>("socat"), const_cast<char*>(nearArg.c_str()),
                               const_cast<char*>(farArg.c_str()), nullptr};
    // The call returns its error instead of setting errno, and may leave the process id undefined
    // on failure, hence the reset.
    if (posix_spawnp(&pid_, "socat", nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start socat (Debian package socat, see scripts/install-deps)");
    }
    // socat makes the links once both terminals exist.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(boost::filesystem::exists(near_) && boost::filesystem::exists(far_))) {
        int status = 0;
        // This waitpid has already reaped the child, so its id is forgotten: it could later belong
        // to another process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("socat ended before making the terminal pair");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // The destructor does not run when the constructor throws, so the child is ended here
            // by hand.
            cut();
            throw std::runtime_error("socat made no terminal pair within 5 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

SocatPtyPair::~SocatPtyPair()
{
    cut();
}

void SocatPtyPair::cut()
{
    // This makes a second cut harmless, and keeps kill from getting 0 or -1, which address a whole
    // group or every process in reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child and ensures that it is gone when cut returns.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Non-blocking, so that poll in read sets the waiting time; O_NOCTTY keeps the terminal from
// becoming the test's controlling one.
PtyEnd::PtyEnd(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
{
    if (fd_ < 0) throw std::runtime_error("cannot open " + path);
    termios settings{};
    tcgetattr(fd_, &settings);
    cfmakeraw(&settings);
    tcsetattr(fd_, TCSANOW, &settings);
}

PtyEnd::~PtyEnd()
{
    close(fd_);
}

void PtyEnd::write(const std::string& bytes)
{
    if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("short write to the far terminal");
}

std::string PtyEnd::read(size_t count, int deadlineMs)
{
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    // Bytes come in chunks of up to 256, so the result can be longer than count. A timeout, an
    // error or a closed far side ends the loop with what has arrived.
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd entry{fd_, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

} // namespace pilotdeck::test
