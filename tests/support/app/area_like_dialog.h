// A dialog shaped as the program's area dialogs, made with the parent its
// caller gives, or none, for the placement tests. GUI thread.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace vemo::kairon::pilot_deck::test {

class AreaLikeDialog : public QDialog {
public:
    explicit AreaLikeDialog(QWidget* parent = nullptr) : QDialog(parent)
    {
        setWindowTitle("Add Elevator Area");
        auto* form = new QFormLayout(this);
        form->addRow("Start:", new QLineEdit("1.7781,  -0.3347"));
        form->addRow("End:", new QLineEdit("3.2424,  -2.0082"));
        form->addRow("Width:", new QLineEdit("1.00 m"));
        form->addRow("Elevator ID:", new QLineEdit);
        form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
        resize(420, 330);
    }
};

} // namespace vemo::kairon::pilot_deck::test
