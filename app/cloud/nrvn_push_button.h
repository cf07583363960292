// A push button that ignores mouse moves, so a frameless window under it is
// not dragged. The login dialog's buttons. GUI thread.
#pragma once

#include <QPushButton>

namespace vemo::kairon::pilot_deck {

class NrvnPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit NrvnPushButton(const QString& text, QWidget* parent = nullptr);
    explicit NrvnPushButton(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace vemo::kairon::pilot_deck
