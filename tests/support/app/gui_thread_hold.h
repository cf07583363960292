// How long the GUI thread went without serving a timer while this lived: the
// longest a call made from the event loop held the window. The timer ticks
// every few milliseconds, so an idle loop shows gaps of about that. GUI thread.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace pilotdeck::test {

class GuiThreadHold {
public:
    static constexpr std::chrono::milliseconds tick{5};

    GuiThreadHold()
    {
        clock_.start();
        timer_.setInterval(static_cast<int>(tick.count()));
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        timer_.start();
    }
    GuiThreadHold(const GuiThreadHold&) = delete;
    GuiThreadHold& operator=(const GuiThreadHold&) = delete;

    // The longest gap between two ticks so far, the one still open counted:
    // a hold may end just before this is read.
    std::chrono::milliseconds longest() const
    {
        return std::chrono::milliseconds(std::max(longest_, clock_.elapsed() - last_));
    }

private:
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

} // namespace pilotdeck::test
