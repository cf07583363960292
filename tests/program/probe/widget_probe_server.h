// The widget probe's server inside the program: on a local socket whose path
// the test gives, it answers each request line, once the program has handled
// every window-system event sent before it, with every shown widget: a
// QDataStream-framed QByteArray holding a QVector<ShownWidget>. GUI thread.
#pragma once

#include <QLocalServer>
#include <QString>

namespace vemo::kairon::pilot_deck::test {

class WidgetProbeServer : public QLocalServer {
public:
    WidgetProbeServer(const QString& path, QObject* parent);

private:
    void answer();
};

} // namespace vemo::kairon::pilot_deck::test
