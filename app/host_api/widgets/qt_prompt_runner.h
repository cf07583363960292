// The prompt runner of the running program: Qt's own modal boxes, choosers,
// dialog and menu loops. GUI thread only.
#pragma once

#include "host_api/widgets/prompt_runner.h"

namespace vemo::kairon::pilot_deck {

class QtPromptRunner : public PromptRunner {
public:
    QMessageBox::StandardButton askMessageBox(const MessageBoxPrompt& prompt) override;
    int runDialog(QDialog& dialog) override;
    QAction* runMenu(QMenu& menu, const QPoint& globalPosition) override;

protected:
    FileChoice askOpenFile(const FilePrompt& prompt) override;
    FileChoice askSaveFile(const FilePrompt& prompt) override;
};

} // namespace vemo::kairon::pilot_deck
