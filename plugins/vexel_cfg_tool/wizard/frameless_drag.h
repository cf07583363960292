// Moves a frameless window with the left mouse button: the window's own mouse
// handlers forward their events here. GUI thread.
#pragma once

#include <QPoint>

#include <boost/optional.hpp>

class QMouseEvent;
class QWidget;

namespace vemo::kairon::pilot_deck {

class FramelessDrag {
public:
    explicit FramelessDrag(QWidget& window) : window_(window) {}

    void press(const QMouseEvent& event);
    void move(const QMouseEvent& event);
    void release(const QMouseEvent& event);

private:
    QWidget& window_;
    boost::optional<QPoint> anchor_;
};

} // namespace vemo::kairon::pilot_deck
