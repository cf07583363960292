// The application's one seam for modal asks: host and plug-ins show message
// boxes through the runner in use, so tests answer them from a script instead
// of waiting in a modal loop. The Qt runner is the default. GUI thread only: a
// worker never waits on a prompt while the GUI thread waits for that worker.
#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

namespace vemo::kairon::pilot_deck {

struct PromptMessage {
    QMessageBox::Icon icon = QMessageBox::Information;
    QWidget* parent = nullptr;  // null: no parent
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

class PromptRunner {
public:
    virtual ~PromptRunner();
    // The button pressed.
    virtual QMessageBox::StandardButton messageBox(const PromptMessage& message) = 0;

    // The runner in use.
    static PromptRunner& current();
    // Replaces it; null puts the Qt runner back.
    static void install(std::shared_ptr<PromptRunner> runner);
};

// A critical box with the single button OK.
void showCriticalMessage(QWidget* parent, const QString& title, const QString& text);

} // namespace vemo::kairon::pilot_deck
