// The small modal dialog in which the operator types a map point (x, y in
// metres); the entered point is rounded to single precision. GUI thread.
#pragma once

#include <QDialog>
#include <QPointF>

class QDoubleSpinBox;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class InputPointDlg : public QDialog {
    Q_OBJECT

public:
    explicit InputPointDlg(QWidget* parent = nullptr);

    void setPoint(const QPointF& point);
    // Valid once the dialog was accepted.
    QPointF point() const { return point_; }

    QDoubleSpinBox* spinBoxX() const { return x_; }
    QDoubleSpinBox* spinBoxY() const { return y_; }
    QPushButton* okButton() const { return ok_; }

private slots:
    void onButtonOK();

private:
    QPointF point_;
    QDoubleSpinBox* x_ = nullptr;
    QDoubleSpinBox* y_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
