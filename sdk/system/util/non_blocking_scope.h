// Marks the code running on this thread as code that must never wait for a robot
// reply: the robot clients open one around every callback they run on their IO
// thread, and the blocking layer refuses to wait inside one. Per thread, nests.
#pragma once

namespace vemo::system::util {

class NonBlockingScope {
public:
    NonBlockingScope();
    ~NonBlockingScope();
    NonBlockingScope(const NonBlockingScope&) = delete;
    NonBlockingScope& operator=(const NonBlockingScope&) = delete;

    // True while a scope is open on the calling thread.
    static bool active();
};

} // namespace vemo::system::util
