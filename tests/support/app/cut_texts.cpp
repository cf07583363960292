/*
 * Measures the texts of labels, buttons and headers against the room they are drawn in and words a
 * fault for those that do not fit. cutTexts walks a window's descendants and cutTextsOf picks one
 * check by the widget's type; the check appends to a list the caller owns. Widths come from the
 * widget's own font metrics and style, so the widget is polished before it is measured. A text
 * that holds "…" is reported as elided without comparing widths.
 */
#include "support/app/cut_texts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vemo::kairon::pilot_deck::test {
namespace {

constexpr QChar ellipsis(0x2026);

// Line breaks become spaces and the text stops at 40 characters, so that a fault stays on one
// short line.
std::string fault(const QString& text, const QString& what)
{
    return QString(text).replace('\n', ' ').left(40).toStdString() + ": " + what.toStdString();
}

QString cut(int needs, int has)
{
    return QString("cut (needs %1 px, has %2 px)").arg(needs).arg(has);
}

// The widest line of a plain text as drawn, mnemonics left out: "Sa&ve\nAll" measures "Save".
int textWidth(const QFontMetrics& metrics, QString text)
{
    // A doubled "&&" is a literal ampersand: it is parked as \x01 while the single mnemonic marks
    // are removed, then put back as one "&". "Save && Close" thus measures "Save & Close";
    // removing first would lose the sign.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace(QChar(1), '&');
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void checkLabel(QLabel& label, std::vector<std::string>& faults)
{
    const QString text = label.text();
    // A label showing a picture has no text to measure.
    if (!label.pixmap(Qt::ReturnByValue).isNull()) return;
    if (text.contains(ellipsis)) {
        faults.push_back(fault(text, "elided"));
        return;
    }
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    // Only an explicit indent narrows the room; a negative one leaves it as it is.
    if (label.indent() > 0) room.setLeft(room.left() + label.indent());
    // Decides as QLabel does for AutoText, since markup measured as plain text would count its
    // tags.
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize needs;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        // With wrapping, the document is laid out at the room's width, and its size grows past
        // that only when something in it cannot be broken. Without wrapping, idealWidth gives the
        // width of the longest line.
        if (label.wordWrap()) document.setTextWidth(room.width());
        needs = QSize(int(std::ceil(label.wordWrap() ? document.size().width() : document.idealWidth())),
                      int(std::ceil(document.size().height())));
    } else {
        // The room's width is where wrapped lines break; the height of 100000 is there so that it
        // never limits the result.
        const int flags = Qt::TextShowMnemonic | (label.wordWrap() ? Qt::TextWordWrap : 0);
        needs = label.fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, text).size();
    }
    // A pixel of slack for rounding between the text engine and the layout.
    if (needs.width() > room.width() + 1)
        faults.push_back(fault(text, cut(needs.width(), room.width())));
    else if (label.wordWrap() && needs.height() > room.height() + 1)
        faults.push_back(fault(text, QString("cut (needs %1 px high, has %2 px)").arg(needs.height()).arg(room.height())));
}

// What the button needs beside its text: its icon, or a check box's indicator.
int besideText(QAbstractButton& button)
{
    // A check box or radio button takes its indicator and spacing from the style; other buttons
    // count their icon and four pixels more, or nothing without an icon.
    QStyle* style = button.style();
    if (qobject_cast<QCheckBox*>(&button))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
    if (qobject_cast<QRadioButton*>(&button))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
    if (button.icon().isNull()) return 0;
    return button.iconSize().width() + 4;
}

void checkButton(QAbstractButton& button, std::vector<std::string>& faults)
{
    const QString text = button.text();
    int needs = textWidth(button.fontMetrics(), text);
    if (auto* tool = qobject_cast<QToolButton*>(&button)) {
        // The tool button's style decides how icon and text add up. With a text of 50 px and an
        // icon of 16 px, text under the icon needs max(50, 16) = 50, text beside it 50 + 16 + 4 =
        // 70. An icon-only button draws no text, so it has no fault even if its text holds "…".
        switch (tool->toolButtonStyle()) {
        case Qt::ToolButtonIconOnly: return;
        case Qt::ToolButtonTextUnderIcon: needs = std::max(needs, tool->iconSize().width()); break;
        case Qt::ToolButtonTextOnly: break;
        default: needs += tool->icon().isNull() ? 0 : tool->iconSize().width() + 4; break;
        }
    } else {
        needs += besideText(button);
    }
    if (text.contains(ellipsis))
        faults.push_back(fault(text, "elided"));
    else if (needs > button.width())
        faults.push_back(fault(text, cut(needs, button.width())));
}

// The width the style leaves a section's text, its padding and sort arrow taken off.
int labelRoom(QHeaderView& header, int section, const QString& text)
{
    // Rebuilds the option a header section is painted with and asks the style for the label's
    // rectangle. The sort arrow is set only on the sorted section, because the style takes its
    // space from that label alone.
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.orientation = header.orientation();
    option.section = section;
    option.text = text;
    option.textAlignment = header.defaultAlignment();
    option.rect = QRect(0, 0, header.sectionSize(section), header.height());
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
        option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                  : QStyleOptionHeader::SortUp;
    return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

// Sections in view only: a table scrolled sideways hides the rest on purpose.
void checkHeader(QHeaderView& header, std::vector<std::string>& faults)
{
    QAbstractItemModel* model = header.model();
    if (!model) return;
    const int extent = header.orientation() == Qt::Horizontal ? header.viewport()->width() : header.viewport()->height();
    for (int section = 0; section < header.count(); ++section) {
        const int start = header.sectionViewportPosition(section);
        // A section that starts left of or above the viewport is skipped, while one that starts
        // inside and runs past the far edge is still checked, by its full section size.
        if (header.isSectionHidden(section) || start < 0 || start >= extent) continue;
        const QString text = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        const int has = labelRoom(header, section, text);
        const int needs = header.fontMetrics().horizontalAdvance(text);
        if (text.contains(ellipsis))
            faults.push_back(fault(text, "elided"));
        else if (header.orientation() == Qt::Horizontal && needs > has)
            faults.push_back(fault(text, cut(needs, has)));
    }
}

} // namespace

std::vector<std::string> cutTextsOf(QWidget& widget)
{
    std::vector<std::string> faults;
    // Applies the style and style sheet first, as they can change the font and the metrics
    // measured below.
    widget.ensurePolished();
    if (auto* label = qobject_cast<QLabel*>(&widget); label && !label->text().trimmed().isEmpty())
        checkLabel(*label, faults);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && !button->text().trimmed().isEmpty())
        checkButton(*button, faults);
    else if (auto* header = qobject_cast<QHeaderView*>(&widget))
        checkHeader(*header, faults);
    return faults;
}

std::vector<std::string> cutTexts(QWidget& window)
{
    std::vector<std::string> faults;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Relative to window, so hidden pages are left out even though the window itself need not
        // be on screen.
        if (!widget->isVisibleTo(&window)) continue;
        for (std::string& fault : cutTextsOf(*widget)) faults.push_back(std::move(fault));
    }
    return faults;
}

} // namespace vemo::kairon::pilot_deck::test
