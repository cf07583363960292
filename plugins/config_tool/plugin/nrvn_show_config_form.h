// A plain dialog that shows a text read-only: the robot's whole configuration
// as styled JSON. GUI thread.
#pragma once

#include <QDialog>

class QTextEdit;

class NrvnShowConfigForm : public QDialog {
    Q_OBJECT

public:
    explicit NrvnShowConfigForm(QWidget* parent = nullptr);

    void setText(const QString& text);

private:
    QTextEdit* textEdit_;
};
