/*
 * Keeps the full text apart from the possibly cut text QLabel draws. Changes of text, size, font
 * or style all end in elide(), which recomputes the cut from the full text.
 */
#include "host_api/widgets/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    fullText_ = text;
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int side = 2 * margin();
    // Measured on the full text: measured on the cut one, the label would ask only for its present
    // width and not grow back.
    return QSize(fontMetrics().horizontalAdvance(fullText_) + margins.left() + margins.right() + side,
                 QLabel::sizeHint().height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int side = 2 * margin();
    return QSize(fontMetrics().horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right() + side,
                 QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A style sheet's font changes the room the text needs.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        elide();
    }
}

void ElidedLabel::elide()
{
    // indent() is negative when unset and must not add room: width 100, margin 2 and indent -1
    // leave 96.
    const int room = contentsRect().width() - 2 * margin() - std::max(indent(), 0);
    const QString shown = fontMetrics().elidedText(fullText_, Qt::ElideRight, room);
    // Skips the layout update that setText would request for unchanged text.
    if (shown != text())
        setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}

} // namespace vemo::kairon::pilot_deck
