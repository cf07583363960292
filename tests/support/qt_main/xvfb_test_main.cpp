// Test entry point of the 3D frame tests: starts a private Xvfb (24-bit, no
// TCP, a free display number chosen by the server), then one QApplication on
// Qt's xcb platform against it, since the engine device needs real X11 window
// ids. Never falls back to another display or skips: no server, no tests.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// Mesa's and the engine's X11 connections keep what they allocate until exit,
// as does Qt's xcb platform plug-in.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGL.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libIrrlicht.so\n"
           "leak:libqxcb.so\n"
           "leak:libQt5XcbQpa.so\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

namespace {

pid_t serverPid = -1;

void stopServer()
{
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
        serverPid = -1;
    }
}

// The server writes its display number to the pipe once it accepts clients.
bool startServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    serverPid = fork();
    if (serverPid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (serverPid < 0) {
        close(fds[0]);
        return false;
    }
    char text[32] = {};
    size_t length = 0;
    while (length + 1 < sizeof(text)) {
        const ssize_t n = read(fds[0], text + length, sizeof(text) - 1 - length);
        if (n <= 0)
            break;
        length += static_cast<size_t>(n);
        if (text[length - 1] == '\n')
            break;
    }
    close(fds[0]);
    if (length == 0 || text[0] < '0' || text[0] > '9') {
        stopServer();
        return false;
    }
    setenv("DISPLAY", (":" + std::string(text, text + length - (text[length - 1] == '\n'))).c_str(), 1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!startServer()) {
        std::fprintf(stderr, "xvfb tests: could not start Xvfb (is the xvfb package installed?)\n");
        return 1;
    }
    std::atexit(stopServer);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    int result = 1;
    {
        QApplication app(argc, argv);
        // Qt takes the user's locale on Unix; numbers in the 3D view's texts are C-formatted.
        std::setlocale(LC_NUMERIC, "C");
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    stopServer();
    return result;
}
