// The widget probe's server inside the program: on a local socket whose path
// the test gives, it answers each request line, once the program has handled
// every window-system event sent before it, with every shown widget: a
// QDataStream-framed QByteArray holding a QVector<ShownWidget>. GUI thread.
#pragma once

#include <QGuiApplication>
#include <QHash>
#include <QLocalServer>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>

class QLocalSocket;

namespace vemo::kairon::pilot_deck::test {

class WidgetProbeServer : public QLocalServer {
public:
    // handleInput brings the program up to the input sent before a request:
    // QGuiApplication::sync, or a test's stand-in that hands its own input in.
    WidgetProbeServer(const QString& path, QObject* parent, std::function<void()> handleInput = &QGuiApplication::sync);

private:
    // A client's requests by their number, counted from 1 in the order read.
    struct Requests {
        std::uint64_t read = 0;
        std::uint64_t answered = 0;
        // Handled, yet behind a request still being handled.
        std::set<std::uint64_t> ready;
    };

    void acceptClients();
    // Handles the events sent before the client's requests and answers them.
    void serve(const QPointer<QLocalSocket>& client);
    // The requests first to last are handled: answers every handled one that
    // no unhandled one stands before, in order, each once.
    void answerHandled(const QPointer<QLocalSocket>& client, std::uint64_t first, std::uint64_t last);

    std::function<void()> handleInput_;
    QHash<QLocalSocket*, Requests> requests_;
};

} // namespace vemo::kairon::pilot_deck::test
