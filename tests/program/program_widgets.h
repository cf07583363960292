// The test's side of the widget probe preloaded into the installed program:
// what the program's windows show, read as text from its widgets, with their
// places on the screen, so a step finds a control by its name or text and
// compares a value instead of counting pixels. Test thread.
#pragma once

#include "program/probe/shown_widget.h"

#include <QLocalSocket>
#include <QString>
#include <QVector>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vemo::kairon::pilot_deck::test {

// What typing into a field came to.
struct Typing {
    // The field as the program read it last; none when it showed no such field.
    std::optional<ShownWidget> field;
    // How many times it was typed: a field that reads the text at once takes one.
    int attempts = 0;
};

class ProgramWidgets {
public:
    // The deadline bounds a hung program; a healthy one answers within a frame or two.
    explicit ProgramWidgets(QString socketPath, std::chrono::milliseconds answerDeadline = std::chrono::seconds(15));
    ~ProgramWidgets();

    const QString& socketPath() const { return path_; }
    // Every widget the program shows once it has handled the input sent so
    // far; none when the program does not answer by the deadline. The next
    // request then asks over a new connection, so no late answer is taken
    // for its own.
    std::optional<QVector<ShownWidget>> shown() const;
    // The first shown widget that passes the check.
    std::optional<ShownWidget> find(const std::function<bool(const ShownWidget&)>& passes) const;
    // Asks until a shown widget passes the check or the deadline, which only
    // bounds a hang, has passed; the first that passed.
    std::optional<ShownWidget> waitFor(const std::function<bool(const ShownWidget&)>& passes,
                                       std::chrono::milliseconds deadline = std::chrono::seconds(30)) const;
    // Whether the program has handled every input event sent before.
    bool sync() const { return bool(shown()); }
    // Clicks the field, waits till it has the focus, selects its text and
    // types the text over it; again, up to a few times, while the program
    // reads the field otherwise, so the caller learns which attempt took it
    // (none when it showed no such field).
    // The deadline, which only bounds a hang, holds for finding the field and
    // for each wait for its focus.
    Typing typeInto(const std::function<bool(const ShownWidget&)>& field, const QString& text,
                    std::chrono::milliseconds deadline = std::chrono::seconds(30)) const;

private:
    QString path_;
    std::chrono::milliseconds answerDeadline_;
    mutable std::unique_ptr<QLocalSocket> socket_;
};

// Checks of ShownWidget for find and waitFor.
// Its accessible name is the name, in any window when the title is empty.
std::function<bool(const ShownWidget&)> named(const QString& name, const QString& window = QString());
// Its object name is the name, in any window when the title is empty.
std::function<bool(const ShownWidget&)> withObjectName(const QString& name, const QString& window = QString());
// A widget inside the area of the screen that passes the check.
std::function<bool(const ShownWidget&)> inside(const QRect& area, std::function<bool(const ShownWidget&)> passes);
// A widget of the class (any when empty) that shows the text.
std::function<bool(const ShownWidget&)> showing(const QString& text, const QString& className = QString());

} // namespace vemo::kairon::pilot_deck::test
