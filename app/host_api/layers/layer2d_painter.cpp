/*
 * Draws overlay images and labels by forwarding to the view's QPainter. Images and fonts arrive as
 * interfaces and are cast to the host's own classes to reach the Qt object inside. A label is
 * measured first, then painted as background, text and border, and the painter's state is put back
 * at the end.
 */
#include "host_api/layers/layer2d_painter.h"

#include "host_api/layers/layer2d_font.h"
#include "host_api/layers/layer2d_image.h"

#include <QPainter>

namespace vemo::kairon::pilot_deck {
namespace {

QColor fromArgb(uint32_t argb)
{
    // QColor takes alpha last, while ARGB holds it in the top byte: 0x80FF0000 becomes red 255,
    // green 0, blue 0, alpha 128.
    return QColor(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), int(argb >> 24));
}

constexpr int padX = 4;
constexpr int padY = 2;
// Laid out without a width or height limit.
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

} // namespace

void Layer2dPainter::drawImage(const Layer2dRect& rect, boost::shared_ptr<ILayer2dImage> image)
{
    // The cast yields null for an empty pointer as well as for a foreign class, so one test covers
    // both.
    const auto* own = dynamic_cast<const Layer2dImage*>(image.get());
    if (!own) return;
    painter_->drawImage(QRect(rect.x, rect.y, rect.width, rect.height), own->image());
}

void Layer2dPainter::drawText(const Layer2dPoint& point, const std::wstring& text,
                              boost::shared_ptr<ILayer2dFont> font, uint32_t textColor, uint32_t backgroundColor,
                              uint32_t borderColor)
{
    const QPen pen = painter_->pen();
    const QBrush brush = painter_->brush();
    const QFont oldFont = painter_->font();
    const QString label = QString::fromStdWString(text);
    if (const auto* own = dynamic_cast<const Layer2dFont*>(font.get())) painter_->setFont(own->font());

    // Measured through the font, not the painter: a painter left with no pen
    // measures every text as empty.
    const QRect measured =
        painter_->fontMetrics().boundingRect(QRect(point.x + padX, point.y + padY, 0, 0), textFlags, label);
    // The padding counts on both sides: a text measuring 50 × 14 gets a box of 58 × 18 whose
    // corner is the given point.
    const QRect box(point.x, point.y, measured.width() + 2 * padX, measured.height() + 2 * padY);
    // The fill must come before the text, or it would cover it. The test is on the whole value,
    // not on alpha alone.
    if (backgroundColor != 0) painter_->fillRect(box, fromArgb(backgroundColor));
    painter_->setPen(fromArgb(textColor));
    painter_->drawText(measured, textFlags, label);
    if (borderColor != 0) {
        painter_->setPen(fromArgb(borderColor));
        painter_->drawRect(box);
    }

    painter_->setFont(oldFont);
    painter_->setBrush(brush);
    painter_->setPen(pen);
}

} // namespace vemo::kairon::pilot_deck
