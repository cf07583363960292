// The frame of the host's small forms: an outer vertical layout
// "verticalLayout" (spacing 6, margins 11) holding the main one
// "verticalLayout_Main" (spacing 6), and the bottom row they end with: a
// stretch, then "OK" (object name "btnOK", the default button) and "Cancel"
// ("btnCancel") in "horizontalLayout_Bottom" of spacing 6. The caller fills
// the main layout and connects the buttons. GUI thread.
#pragma once

class QBoxLayout;
class QVBoxLayout;
class QDialog;
class QPushButton;

namespace vemo::kairon::pilot_deck {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// The main layout, inside the outer one set on the dialog.
QVBoxLayout* addDialogLayouts(QDialog& dialog);
DialogButtons addDialogButtonRow(QDialog& dialog, QBoxLayout& layout);

} // namespace vemo::kairon::pilot_deck
