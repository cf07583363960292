// Whether a command leaves the GUI thread to its event loop while the robot's
// answer is pending: how long the command held the thread, and whether a timer
// of the thread ticked after it returned. GUI thread.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace vemo::kairon::pilot_deck::test {

class GuiThreadProbe {
public:
    static constexpr std::chrono::milliseconds tick{10};

    GuiThreadProbe()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++ticks_; });
        timer_.start(tick.count());
    }

    // How long act held the thread; the ticks count from its start.
    std::chrono::milliseconds hold(const std::function<void()>& act)
    {
        ticks_ = 0;
        since_.start();
        act();
        return std::chrono::milliseconds(since_.elapsed());
    }
    int ticks() const { return ticks_; }
    // Since the last hold began.
    std::chrono::milliseconds elapsed() const { return std::chrono::milliseconds(since_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer since_;
    int ticks_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
