#include "program/probe/widget_probe_server.h"

#include "program/probe/shown_widgets.h"

#include <QApplication>
#include <QDataStream>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vemo::kairon::pilot_deck::test {
namespace {

// How often a request being served looks whether the program entered a modal loop.
constexpr int modalLookMilliseconds = 10;

} // namespace

WidgetProbeServer::WidgetProbeServer(const QString& path, QObject* parent, std::function<void()> handleInput)
    : QLocalServer(parent), handleInput_(std::move(handleInput))
{
    connect(this, &QLocalServer::newConnection, this, &WidgetProbeServer::acceptClients);
    removeServer(path);
    if (!listen(path)) std::fprintf(stderr, "widget probe: cannot listen on %s\n", qPrintable(path));
}

void WidgetProbeServer::acceptClients()
{
    while (QLocalSocket* client = nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QObject::destroyed, this, [this, client] { requests_.remove(client); });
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
    std::uint64_t asked = 0;
    for (; client->canReadLine(); ++asked) client->readLine();
    if (asked == 0) return;
    const std::uint64_t last = requests_[client].read += asked;
    const std::uint64_t first = last - asked + 1;
    // The pointer and key events the test sent before asking reach their
    // widgets first, so the answer shows their effect. An event that opens a
    // modal window or menu has had its effect once that window's own loop
    // runs, which the handling then stays in: these requests are answered
    // from there, once. Requests read inside that loop wait for their own
    // handling, which a window opened before them does not stand for.
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* popup = QApplication::activePopupWidget();
    QTimer modalLook;
    connect(&modalLook, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() == modal && QApplication::activePopupWidget() == popup) return;
        modalLook.stop();
        answerHandled(client, first, last);
    });
    modalLook.start(modalLookMilliseconds);
    handleInput_();
    modalLook.stop();
    answerHandled(client, first, last);
}

void WidgetProbeServer::answerHandled(const QPointer<QLocalSocket>& client, std::uint64_t first, std::uint64_t last)
{
    if (!client) return;
    const auto found = requests_.find(client);
    if (found == requests_.end()) return;
    Requests& requests = *found;
    for (std::uint64_t request = std::max(first, requests.answered + 1); request <= last; ++request)
        requests.ready.insert(request);
    while (!requests.ready.empty() && *requests.ready.begin() == requests.answered + 1) {
        requests.ready.erase(requests.ready.begin());
        ++requests.answered;
        QDataStream out(client.data());
        out << encoded(shownWidgets());
    }
}

} // namespace vemo::kairon::pilot_deck::test
