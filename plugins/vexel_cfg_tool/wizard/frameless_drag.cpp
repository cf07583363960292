/*
 * Drags a window by adding the mouse's movement since the last event to its position.
 */
#include "vexel_cfg_tool/wizard/frameless_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace vemo::kairon::pilot_deck {

void FramelessDrag::press(const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton)
        anchor_ = event.globalPos();
}

void FramelessDrag::move(const QMouseEvent& event)
{
    if (!anchor_ || !(event.buttons() & Qt::LeftButton))
        return;
    window_.move(window_.pos() + event.globalPos() - *anchor_);
    // The next move counts from here: with the anchor at x 100 and the mouse at 110 the window
    // shifts by 10, and 110 becomes the anchor.
    anchor_ = event.globalPos();
}

void FramelessDrag::release(const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton)
        anchor_.reset();
}

} // namespace vemo::kairon::pilot_deck
