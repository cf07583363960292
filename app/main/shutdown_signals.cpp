#include "main/shutdown_signals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vemo::kairon::pilot_deck {
namespace {

// How often and how long the close waits for open menus and dialogs to end.
constexpr int nestedLoopPollMs = 50;
constexpr int nestedLoopPolls = 100;

int signalPipe[2] = {-1, -1};
std::atomic<bool> windowWatched{false};

void onTerminationSignal(int)
{
    if (!windowWatched.load()) _exit(1);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

ShutdownSignals::ShutdownSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::onSignal);
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    windowWatched = false;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete notifier_;
    for (int& fd : signalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void ShutdownSignals::watch(QWidget* window)
{
    window_ = window;
    windowWatched = true;
}

void ShutdownSignals::onSignal()
{
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (closing_ || !window_) return;
    closing_ = true;
    closeOnceNoLoopIsNested(nestedLoopPolls);
}

// A menu or modal dialog open at the signal runs an event loop of its own,
// whose owner the shutdown would delete under it: those close first, and the
// window once their loops have ended (or the wait is over).
void ShutdownSignals::closeOnceNoLoopIsNested(int pollsLeft)
{
    if (!window_) return;
    if (QThread::currentThread()->loopLevel() > 1 && pollsLeft > 0) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
        QTimer::singleShot(nestedLoopPollMs, this, [this, pollsLeft] { closeOnceNoLoopIsNested(pollsLeft - 1); });
        return;
    }
    window_->close();
}

} // namespace vemo::kairon::pilot_deck
