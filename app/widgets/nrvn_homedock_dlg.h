// Asks for the display name under which a charging station is registered.
// The text is handed out as typed (at most 15 characters); the caller trims it.
// OK accepts; Cancel, Escape and the title-bar button reject. GUI thread.
#pragma once

#include <QDialog>

class QLineEdit;

namespace vemo::kairon::pilot_deck {

class NrvnHomedockDlg : public QDialog {
    Q_OBJECT

public:
    explicit NrvnHomedockDlg(QWidget* parent = nullptr);

    QString displayName() const;

private:
    QLineEdit* name_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
