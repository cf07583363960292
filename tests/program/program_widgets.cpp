/*
 * Asks the probe inside the program for its visible widgets over a local socket and builds
 * searching, waiting and typing on that one request. shown sends the request and decodes the
 * reply, find filters it, waitFor repeats find, and typeInto joins them with real clicks and keys.
 * The functions at the end make the checks these methods take.
 */
#include "program/program_widgets.h"

#include "program/desktop.h"

#include <QDataStream>

namespace vemo::kairon::pilot_deck::test {
namespace {

// A field that drops keys shows it by the second attempt; more only bound the report.
constexpr int mostTypingAttempts = 3;

} // namespace

ProgramWidgets::ProgramWidgets(QString socketPath, std::chrono::milliseconds answerDeadline)
    : path_(std::move(socketPath)), answerDeadline_(answerDeadline)
{
}

ProgramWidgets::~ProgramWidgets() = default;

std::optional<QVector<ShownWidget>> ProgramWidgets::shown() const
{
    const int deadline = int(answerDeadline_.count());
    // The connection is opened at the first request and kept for later ones; one that has dropped
    // is replaced.
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState) {
        socket_ = std::make_unique<QLocalSocket>();
        socket_->connectToServer(path_);
        if (!socket_->waitForConnected(deadline)) {
            socket_.reset();
            return std::nullopt;
        }
    }
    socket_->write("shown\n");
    QDataStream in(socket_.get());
    QByteArray reply;
    bool answered = socket_->waitForBytesWritten(deadline);
    // A reply may arrive in pieces. An incomplete read is rolled back by commitTransaction, and
    // the next turn reads from the start once more bytes are there. The deadline holds for each
    // wait, not for the sum.
    while (answered) {
        in.startTransaction();
        in >> reply;
        if (in.commitTransaction()) break;
        answered = socket_->waitForReadyRead(deadline);
    }
    if (!answered) {
        // The answer a hung program gives later belongs to this request, not the next.
        socket_.reset();
        return std::nullopt;
    }
    return decoded(reply);
}

std::optional<ShownWidget> ProgramWidgets::find(const std::function<bool(const ShownWidget&)>& passes) const
{
    const auto widgets = shown();
    if (!widgets) return std::nullopt;
    for (const ShownWidget& widget : *widgets)
        if (passes(widget)) return widget;
    return std::nullopt;
}

// The check runs on a fresh list at each try, so it should have no side effects.
std::optional<ShownWidget> ProgramWidgets::waitFor(const std::function<bool(const ShownWidget&)>& passes,
                                                   std::chrono::milliseconds deadline) const
{
    std::optional<ShownWidget> found;
    waitUntil([&] { return bool(found = find(passes)); }, deadline);
    return found;
}

Typing ProgramWidgets::typeInto(const std::function<bool(const ShownWidget&)>& field, const QString& text,
                                std::chrono::milliseconds deadline) const
{
    Typing typing{waitFor(field, deadline), 0};
    const auto focused = [&](const ShownWidget& widget) { return widget.focused && field(widget); };
    // The first attempt is made even when the field already reads the text, so the caller always
    // sees real typing; later ones only when it reads otherwise.
    while (typing.field && typing.attempts < mostTypingAttempts && (typing.attempts == 0 || typing.field->text != text)) {
        ++typing.attempts;
        // The click puts the focus in the field, and the field's window takes the keys.
        const QPoint centre = typing.field->geometry.center();
        click(centre);
        focusWindowAt(centre);
        // Without the focus no key is sent, since it would land in another widget; the turn still
        // counts as an attempt.
        if (!waitFor(focused, deadline)) continue;
        pressKeys({"ctrl+a"});
        typeText(text);
        // The input helpers return once the program has handled the keys.
        if (const auto now = find(field)) typing.field = now;
    }
    return typing;
}

// The check holds copies of its arguments and may outlive them, as the others below do.
std::function<bool(const ShownWidget&)> withObjectName(const QString& name, const QString& window)
{
    return [=](const ShownWidget& widget) {
        return widget.objectName == name && (window.isEmpty() || widget.window == window);
    };
}

// Only the centre has to lie in the area, so a widget that sticks out at the edge can pass.
std::function<bool(const ShownWidget&)> inside(const QRect& area, std::function<bool(const ShownWidget&)> passes)
{
    return [=](const ShownWidget& widget) { return area.contains(widget.geometry.center()) && passes(widget); };
}

std::function<bool(const ShownWidget&)> named(const QString& name, const QString& window)
{
    return [=](const ShownWidget& widget) {
        return widget.accessibleName == name && (window.isEmpty() || widget.window == window);
    };
}

// Both comparisons are exact: part of a text does not match, nor does a subclass with a name of
// its own.
std::function<bool(const ShownWidget&)> showing(const QString& text, const QString& className)
{
    return [=](const ShownWidget& widget) {
        return widget.text == text && (className.isEmpty() || widget.className == className);
    };
}

} // namespace vemo::kairon::pilot_deck::test
