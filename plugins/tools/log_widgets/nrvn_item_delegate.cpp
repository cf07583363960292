/*
 * Keeps a row's own text colour when it is selected, by overriding the highlighted-text colour in
 * a copy of the style option and leaving the drawing to QItemDelegate.
 */
#include "tools/log_widgets/nrvn_item_delegate.h"

#include "host_api/widgets/text_contrast.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

namespace vemo::kairon::pilot_deck::log_view {

NrvnItemDelegate::NrvnItemDelegate(QObject* parent) : QItemDelegate(parent) {}

void NrvnItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor colour;
    // The role may hold a colour or a brush, so the stored type decides how the colour is taken
    // out.
    if (foreground.userType() == QMetaType::QColor)
        colour = foreground.value<QColor>();
    else if (foreground.userType() == QMetaType::QBrush)  // what QTableWidgetItem::setForeground stores
        colour = foreground.value<QBrush>().color();
    else if (foreground.canConvert<QColor>())
        colour = foreground.value<QColor>();
    // The level colour stays on the selection, lightened where it would not read there.
    if (colour.isValid()) colour = readableTextColour(colour, option.palette.color(QPalette::Highlight));
    // QItemDelegate draws selected text with this palette entry, so unselected rows are
    // unaffected; the caller's option is const and stays unchanged.
    copy.palette.setColor(QPalette::All, QPalette::HighlightedText, colour);
    QItemDelegate::paint(painter, copy, index);
}

} // namespace vemo::kairon::pilot_deck::log_view
