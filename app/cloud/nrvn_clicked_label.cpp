#include "cloud/nrvn_clicked_label.h"

#include <QMouseEvent>

namespace vemo::kairon::pilot_deck {

NrvnClickedLabel::NrvnClickedLabel(QWidget* parent, const QString& text) : QLabel(text, parent)
{
    // Shown while the mouse is over the label, the arrow elsewhere.
    setCursor(Qt::PointingHandCursor);
}

void NrvnClickedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    emit clicked(this);
}

} // namespace vemo::kairon::pilot_deck
