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

class ProgramWidgets {
public:
    explicit ProgramWidgets(QString socketPath);
    ~ProgramWidgets();

    const QString& socketPath() const { return path_; }
    // Every widget the program shows once it has handled the input sent so
    // far; none when the program does not answer.
    std::optional<QVector<ShownWidget>> shown() const;
    // The first shown widget that passes the check.
    std::optional<ShownWidget> find(const std::function<bool(const ShownWidget&)>& passes) const;
    // Asks until a shown widget passes the check or the deadline, which only
    // bounds a hang, has passed; the first that passed.
    std::optional<ShownWidget> waitFor(const std::function<bool(const ShownWidget&)>& passes,
                                       std::chrono::milliseconds deadline = std::chrono::seconds(30)) const;
    // Whether the program has handled every input event sent before.
    bool sync() const { return bool(shown()); }
    // Clicks the field, selects its text and types the text over it, until
    // the program reads the field as the text or the deadline, which only
    // bounds a hang, has passed: keys sent before the field had the focus
    // went elsewhere. The field as the program read it last; none when it
    // showed no such field.
    std::optional<ShownWidget> typeInto(const std::function<bool(const ShownWidget&)>& field, const QString& text,
                                        std::chrono::milliseconds deadline = std::chrono::seconds(30)) const;

private:
    QString path_;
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
