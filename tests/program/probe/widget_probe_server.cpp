#include "program/probe/widget_probe_server.h"

#include "program/probe/shown_widgets.h"

#include <QApplication>
#include <QDataStream>
#include <QLocalSocket>
#include <QTimer>

#include <cstdio>

namespace vemo::kairon::pilot_deck::test {
namespace {

// How often a request being served looks whether the program entered a modal loop.
constexpr int modalLookMilliseconds = 10;

} // namespace

WidgetProbeServer::WidgetProbeServer(const QString& path, QObject* parent) : QLocalServer(parent)
{
    connect(this, &QLocalServer::newConnection, this, &WidgetProbeServer::acceptClients);
    removeServer(path);
    if (!listen(path)) std::fprintf(stderr, "widget probe: cannot listen on %s\n", qPrintable(path));
}

void WidgetProbeServer::acceptClients()
{
    while (QLocalSocket* client = nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QObject::destroyed, this, [this, client] { waiting_.remove(client); });
        // Served from the event loop, not inside readyRead: a socket does not
        // report more data while its readyRead handler runs, and the handling
        // may run a modal window's loop for as long as the window stays.
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            QTimer::singleShot(0, this, [this, served = QPointer<QLocalSocket>(client)] { serve(served); });
        });
    }
}

void WidgetProbeServer::serve(const QPointer<QLocalSocket>& client)
{
    if (!client) return;
    int asked = 0;
    for (; client->canReadLine(); ++asked) client->readLine();
    if (asked == 0) return;
    waiting_[client] += asked;
    // The pointer and key events the test sent before asking reach their
    // widgets first, so the answer shows their effect. An event that opens a
    // modal window or menu has had its effect once that window's own loop
    // runs, which the handling then stays in: the answer goes out from there.
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* popup = QApplication::activePopupWidget();
    QTimer modalLook;
    connect(&modalLook, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() != modal || QApplication::activePopupWidget() != popup)
            answerWaiting(client);
    });
    modalLook.start(modalLookMilliseconds);
    QGuiApplication::sync();
    modalLook.stop();
    answerWaiting(client);
}

void WidgetProbeServer::answerWaiting(const QPointer<QLocalSocket>& client)
{
    if (!client) return;
    for (int& left = waiting_[client]; left > 0; --left) {
        QDataStream out(client.data());
        out << encoded(shownWidgets());
    }
}

} // namespace vemo::kairon::pilot_deck::test
