// How long the GUI thread went without serving a timer while this lived: the
// longest a call made from the event loop held the window. The timer ticks
// every few milliseconds, so an idle loop shows gaps of about that; a wait
// for the call's effect serves the loop meanwhile. GUI thread.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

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

    // Serves the event loop until done holds, checked at each tick, or the
    // deadline passed; false then. No sleeps between, as QTest::qWaitFor has,
    // which would show as gaps of their own.
    bool serveUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline)
    {
        QEventLoop loop;
        const QMetaObject::Connection check = QObject::connect(&timer_, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        QTimer::singleShot(static_cast<int>(deadline.count()), &loop, &QEventLoop::quit);
        if (!done()) loop.exec();
        QObject::disconnect(check);
        return done();
    }

    // Since it was made.
    std::chrono::milliseconds elapsed() const { return std::chrono::milliseconds(clock_.elapsed()); }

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
