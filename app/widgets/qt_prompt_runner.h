// The prompt runner of the running application: a real modal QMessageBox,
// texts shown as plain text. GUI thread.
#pragma once

#include "widgets/prompt_runner.h"

namespace vemo::kairon::pilot_deck {

class QtPromptRunner : public PromptRunner {
public:
    QMessageBox::StandardButton messageBox(const PromptMessage& message) override;
};

} // namespace vemo::kairon::pilot_deck
