#include "support/xvfb_server.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt's xcb platform opens the session bus through Qt's D-Bus thread and keeps
// the connection's read buffer until exit; libdbus is built without frame
// pointers, so the recorded stack ends in libdbus and only the module can be
// named. Reach, in every test that runs under this server (the Chinese program
// test with all 19 plug-ins among them): every leak whose recorded stack has a
// libdbus frame, that is every block libdbus allocates, and every block
// allocated by a callback libdbus runs where the unwinder gets back into
// libdbus: Qt's D-Bus, and avahi's client, which the robot discovery's
// libdns_sd goes through, so the discovery's own browse and resolve callbacks
// too. Leaks of ours anywhere else are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

namespace pilotdeck::test {

// The server writes its display number and a newline to the pipe once it is ready.
bool XvfbServer::start()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    pid_ = fork();
    if (pid_ == 0) {
        // A test that crashes takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen_.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return false;
    }
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        stop();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return true;
}

void XvfbServer::stop()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace pilotdeck::test
