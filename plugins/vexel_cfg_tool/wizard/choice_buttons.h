// The wizard's large choice buttons, stacked in the middle of a step. GUI thread.
#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck {

// One 520 x 105 button per entry, top to bottom, each calling its function.
void addChoiceButtons(QWidget& step, const std::vector<std::pair<QString, std::function<void()>>>& choices);

} // namespace vemo::kairon::pilot_deck
