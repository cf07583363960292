#include "host_api/commands/request_follower.h"

#include "robot_platforms/sdk_exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace vemo::kairon::pilot_deck {

FailureText requestFailureText(const std::exception& error)
{
    FailureText failure = failureText(error);
    if (dynamic_cast<const robot_platforms::ConnectionFailException*>(&error) ||
        dynamic_cast<const robot_platforms::ConnectionLostException*>(&error))
        failure.sentence = QCoreApplication::translate("QObject", "The connection to the robot was lost.");
    return failure;
}

namespace detail {

void sayNotSent(const RequestFailed& failed)
{
    failed(TranslatedError(QCoreApplication::translate("QObject", "The connection to the robot was lost.")));
}

void followUntilReady(std::function<bool()> ready, std::function<void()> answered, std::chrono::milliseconds deadline)
{
    if (ready()) {
        answered();
        return;
    }
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, ready, answered, deadline] {
        const bool done = ready();
        if (!done && elapsed->elapsed() < deadline.count()) return;
        timer->stop();
        timer->deleteLater();
        if (done) answered();
    });
    timer->start(50);
}

} // namespace detail
} // namespace vemo::kairon::pilot_deck
