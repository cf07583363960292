/*
 * Describes a two-button message box, has the current prompt runner ask it and reduces the answer
 * to a bool.
 */
#include "framegrabber/dialogs/confirm_question.h"

#include "host_api/widgets/prompt_runner.h"

namespace vemo::kairon::pilot_deck {

bool confirmQuestion(const QString& title, const QString& text, const QString& confirmText,
                     const QString& cancelText)
{
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Question;
    prompt.title = title;
    prompt.text = text;
    prompt.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    prompt.buttonTexts = {{QMessageBox::Ok, confirmText}, {QMessageBox::Cancel, cancelText}};
    // Any result other than OK counts as a refusal.
    return PromptRunner::current().askMessageBox(prompt) == QMessageBox::Ok;
}

} // namespace vemo::kairon::pilot_deck
