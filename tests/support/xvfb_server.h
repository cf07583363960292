// A private X server for 3D frame tests and benchmarks: Xvfb at 24-bit depth
// without TCP, on a display number the server picks itself (so parallel runs
// never collide), with DISPLAY set for this process. Nothing is skipped when
// it cannot start: the caller fails.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace pilotdeck::test {

class XvfbServer {
public:
    // screen: the screen's width and height, "1024x768".
    explicit XvfbServer(std::string screen = "1920x1080") : screen_(std::move(screen) + "x24") {}
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { stop(); }

    // True once the server accepts clients and DISPLAY names it; Qt is then
    // pointed at its xcb platform and Mesa at its software renderer.
    bool start();
    void stop();

private:
    std::string screen_;
    pid_t pid_ = -1;
};

} // namespace pilotdeck::test
