// The widget probe's server inside the program: on a local socket whose path
// the test gives, it answers each request line, once the program has handled
// every window-system event sent before it, with every shown widget: a
// QDataStream-framed QByteArray holding a QVector<ShownWidget>. GUI thread.
#pragma once

#include <QHash>
#include <QLocalServer>
#include <QPointer>
#include <QString>

class QLocalSocket;

namespace vemo::kairon::pilot_deck::test {

class WidgetProbeServer : public QLocalServer {
public:
    WidgetProbeServer(const QString& path, QObject* parent);

private:
    void acceptClients();
    // Handles the events sent before the client's requests and answers them.
    void serve(const QPointer<QLocalSocket>& client);
    void answerWaiting(const QPointer<QLocalSocket>& client);

    // Requests read and not yet answered, by client.
    QHash<QLocalSocket*, int> waiting_;
};

} // namespace vemo::kairon::pilot_deck::test
