// The row of a basic configuration widget: its label, its editor and an empty
// trailing spacer, without margins. GUI thread.
#pragma once

#include <string>

class QLabel;
class QWidget;

namespace vemo::kairon::pilot_deck {

// The new label, with the UTF-8 text, which also names the editor.
QLabel* addLabelledRow(QWidget& widget, QWidget& editor, const std::string& text);
// "color:#888888" in the default state, else "color:white".
void styleDefaultState(QWidget& editor, bool isDefault);

} // namespace vemo::kairon::pilot_deck
