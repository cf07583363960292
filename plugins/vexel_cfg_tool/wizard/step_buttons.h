// The "Confirm" and "Cancel" row under a wizard step's input. GUI thread.
#pragma once

#include <functional>

class QBoxLayout;
class QWidget;

namespace vemo::kairon::pilot_deck {

void addStepButtons(QBoxLayout& layout, QWidget& step, const std::function<void()>& onConfirm,
                    const std::function<void()>& onCancel);

} // namespace vemo::kairon::pilot_deck
