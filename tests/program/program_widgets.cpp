#include "program/program_widgets.h"

#include "program/desktop.h"

#include <QDataStream>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Bounds a hung program; a healthy one answers within a frame or two.
constexpr int answerMilliseconds = 15000;

} // namespace

ProgramWidgets::ProgramWidgets(QString socketPath) : path_(std::move(socketPath)) {}

ProgramWidgets::~ProgramWidgets() = default;

std::optional<QVector<ShownWidget>> ProgramWidgets::shown() const
{
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState) {
        socket_ = std::make_unique<QLocalSocket>();
        socket_->connectToServer(path_);
        if (!socket_->waitForConnected(answerMilliseconds)) return std::nullopt;
    }
    socket_->write("shown\n");
    if (!socket_->waitForBytesWritten(answerMilliseconds)) return std::nullopt;
    QDataStream in(socket_.get());
    QByteArray reply;
    for (;;) {
        in.startTransaction();
        in >> reply;
        if (in.commitTransaction()) break;
        if (!socket_->waitForReadyRead(answerMilliseconds)) return std::nullopt;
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

std::optional<ShownWidget> ProgramWidgets::waitFor(const std::function<bool(const ShownWidget&)>& passes,
                                                   std::chrono::milliseconds deadline) const
{
    std::optional<ShownWidget> found;
    waitUntil([&] { return bool(found = find(passes)); }, deadline);
    return found;
}

std::optional<ShownWidget> ProgramWidgets::typeInto(const std::function<bool(const ShownWidget&)>& field,
                                                    const QString& text, std::chrono::milliseconds deadline) const
{
    std::optional<ShownWidget> typed = waitFor(field, deadline);
    if (!typed) return std::nullopt;
    waitUntil([&] {
        // The click puts the focus in the field, and the field's window takes the keys.
        click(typed->geometry.center());
        focusWindowAt(typed->geometry.center());
        pressKeys({"ctrl+a"});
        typeText(text);
        // The input helpers return once the program has handled the keys.
        if (const auto now = find(field)) typed = now;
        return typed->text == text;
    }, deadline);
    return typed;
}

std::function<bool(const ShownWidget&)> withObjectName(const QString& name, const QString& window)
{
    return [=](const ShownWidget& widget) {
        return widget.objectName == name && (window.isEmpty() || widget.window == window);
    };
}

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

std::function<bool(const ShownWidget&)> showing(const QString& text, const QString& className)
{
    return [=](const ShownWidget& widget) {
        return widget.text == text && (className.isEmpty() || widget.className == className);
    };
}

} // namespace vemo::kairon::pilot_deck::test
