// The bottom row the host's forms end with: a stretch, then "OK" (object name
// "btnOK", the default button) and "Cancel" ("btnCancel"), in a horizontal
// layout "horizontalLayout_Bottom" of spacing 6 appended to the given layout.
// The caller connects the buttons. GUI thread.
#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace vemo::kairon::pilot_deck {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

DialogButtons addDialogButtonRow(QDialog& dialog, QBoxLayout& layout);

} // namespace vemo::kairon::pilot_deck
