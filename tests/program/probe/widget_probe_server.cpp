#include "program/probe/widget_probe_server.h"

#include "program/probe/shown_widgets.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QLocalSocket>

#include <cstdio>

namespace vemo::kairon::pilot_deck::test {

WidgetProbeServer::WidgetProbeServer(const QString& path, QObject* parent) : QLocalServer(parent)
{
    connect(this, &QLocalServer::newConnection, this, &WidgetProbeServer::answer);
    removeServer(path);
    if (!listen(path)) std::fprintf(stderr, "widget probe: cannot listen on %s\n", qPrintable(path));
}

void WidgetProbeServer::answer()
{
    while (QLocalSocket* client = nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, client, [client] {
            while (client->canReadLine()) {
                client->readLine();
                // The pointer and key events the test sent before asking reach
                // their widgets first, so the answer shows their effect.
                QGuiApplication::sync();
                QDataStream out(client);
                out << encoded(shownWidgets());
            }
        });
    }
}

} // namespace vemo::kairon::pilot_deck::test
