/*
 * Measures a dialog from its live widgets, with no reference picture. cutColumns compares each
 * header section's size and position with what the rows need and with the viewport. toolIconWidths
 * renders each visible button and spans the pixels that differ from its background.
 */
#include "support/app/file_dialog_look.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>

namespace vemo::kairon::pilot_deck::test {
namespace {

// A difference of 40 in one channel is enough. A grey of 205 on 240 differs by 35 and still counts
// as background.
bool standsOut(QRgb pixel, QRgb background)
{
    return std::abs(qRed(pixel) - qRed(background)) >= 40 || std::abs(qGreen(pixel) - qGreen(background)) >= 40 ||
           std::abs(qBlue(pixel) - qBlue(background)) >= 40;
}

int drawnWidth(QToolButton& button)
{
    const QImage picture = button.grab().toImage();
    // The pixel just inside the corner stands for the background, so the icon must not reach it.
    const QRgb background = picture.pixel(1, 1);
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!standsOut(picture.pixel(x, y), background)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // Both ends are inclusive: drawn columns 4 to 19 give 16.
    return right - left + 1;
}

} // namespace

std::vector<std::string> cutColumns(QFileDialog& dialog)
{
    std::vector<std::string> cut;
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view == nullptr) return {"no detail view"};
    QHeaderView& header = *view->header();
    for (int column = 0; column < header.count(); ++column) {
        const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
        // What the shown rows' texts need, icons and margins included.
        const int needs = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
        const int has = header.sectionSize(column);
        if (needs > has) cut.push_back(QString("%1: needs %2 px, has %3 px").arg(title).arg(needs).arg(has).toStdString());
        // The position is relative to the viewport, so horizontal scrolling shifts it. A section
        // at 560 that is 112 wide ends at 672. One column can be reported both here and as too
        // narrow.
        const int end = header.sectionViewportPosition(column) + has;
        if (end > view->viewport()->width())
            cut.push_back(QString("%1: ends at %2 px, past the view's %3 px")
                              .arg(title)
                              .arg(end)
                              .arg(view->viewport()->width())
                              .toStdString());
    }
    return cut;
}

std::map<std::string, int> toolIconWidths(QFileDialog& dialog)
{
    std::map<std::string, int> widths;
    for (QToolButton* button : dialog.findChildren<QToolButton*>())
        if (button->isVisible()) widths[button->objectName().toStdString()] = drawnWidth(*button);
    return widths;
}

} // namespace vemo::kairon::pilot_deck::test
