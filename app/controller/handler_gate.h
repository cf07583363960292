// Lets result handlers into an object only while it lives. The robot client's
// IO thread may deliver a late reply after the controller closed the client
// and went: the completion still holds the handler, the handler holds the gate.
// close() waits for a handler that is running. Any thread; not from inside a
// handler.
#pragma once

#include <mutex>
#include <shared_mutex>

namespace vemo::robot_platforms::kairon::ctrl {

class HandlerGate {
public:
    template <typename F>
    void run(F&& handler)
    {
        std::shared_lock<std::shared_mutex> lock(mutex_);
        if (open_)
            handler();
    }

    void close()
    {
        std::unique_lock<std::shared_mutex> lock(mutex_);
        open_ = false;
    }

private:
    std::shared_mutex mutex_;
    bool open_ = true;
};

} // namespace vemo::robot_platforms::kairon::ctrl
