/*
 * A label that acts like a link: it shows a hand cursor under the mouse and emits clicked on mouse
 * release.
 */
#include "widgets/nrvn_clicked_label.h"

#include <QMouseEvent>

namespace vemo::kairon::pilot_deck {

NrvnClickedLabel::NrvnClickedLabel(QWidget* parent, const QString& text) : QLabel(text, parent) {}

void NrvnClickedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The label passes itself, so one slot can serve several labels.
    emit clicked(this);
}

void NrvnClickedLabel::enterEvent(QEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void NrvnClickedLabel::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

} // namespace vemo::kairon::pilot_deck
