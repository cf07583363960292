/*
 * Each prompt builds its own box on the stack and blocks in a nested event loop until answered.
 */
#include "widgets/qt_prompt_runner.h"

namespace vemo::kairon::pilot_deck {

QMessageBox::StandardButton QtPromptRunner::messageBox(const PromptMessage& message)
{
    QMessageBox box(message.icon, message.title, message.text, message.buttons, message.parent);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace vemo::kairon::pilot_deck
