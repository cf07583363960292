// What the two connection dialogs share: the tab look and the window frame.
#pragma once

class QDialog;

namespace vemo::kairon::pilot_deck {

extern const char* const connectDialogTabStyle;

// No context-help button, the connect icon, the title and the size.
void frameConnectDialog(QDialog& dialog, const char* title, int width, int height);

} // namespace vemo::kairon::pilot_deck
