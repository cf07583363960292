/*
 * Finds the small parts of controls that do not stand out. faintControls walks the visible buttons
 * and then the spin boxes, asks the style for the rectangle of each part, and hands it to check,
 * which samples its contrast in the window and appends a fault line when the ratio is too low.
 */
#include "support/app/faint_controls.h"

#include "support/app/screenshot.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>

#include <utility>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Where the style draws the button's box or ring, in the button.
QRect indicatorRect(QAbstractButton& button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(element, &option, &button);
}

// initFrom takes over only the general widget state, so the symbols, sub-controls and frame by
// which the style places the arrows are filled in by hand.
QRect arrowRect(QAbstractSpinBox& spin, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.buttonSymbols = spin.buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.frame = true;
    return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, &spin);
}

void check(QWidget& window, QWidget& control, const QRect& part, const QString& what, std::vector<std::string>& faults)
{
    // An empty part is a fault of its own, as in "Snap: faint box: not drawn". An arrow button 2
    // pixels wide also ends here, since the caller takes one pixel off each side.
    if (part.isEmpty()) {
        faults.push_back(what.toStdString() + ": not drawn");
        return;
    }
    // The part is in the control's coordinates and the sample in the window's, so only the corner
    // moves. A ratio of exactly 3.0 passes.
    const QRect area(control.mapTo(&window, part.topLeft()), part.size());
    const TextContrast contrast = sampledTextContrast(window, area);
    if (contrast.ratio < visibleContrast) faults.push_back(what.toStdString() + ": " + contrast.text);
}

} // namespace

std::vector<std::string> faintControls(QWidget& window)
{
    std::vector<std::string> faults;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window)) continue;
        // Other buttons, such as push buttons, match neither cast and are passed over.
        if (qobject_cast<QCheckBox*>(button))
            check(window, *button, indicatorRect(*button, QStyle::SE_CheckBoxIndicator),
                  button->text().left(40) + ": faint box", faults);
        else if (qobject_cast<QRadioButton*>(button))
            check(window, *button, indicatorRect(*button, QStyle::SE_RadioButtonIndicator),
                  button->text().left(40) + ": faint ring", faults);
    }
    for (QAbstractSpinBox* spin : window.findChildren<QAbstractSpinBox*>()) {
        if (!spin->isVisibleTo(&window) || spin->buttonSymbols() == QAbstractSpinBox::NoButtons) continue;
        const QString name = spin->objectName().isEmpty() ? QString("spin box") : spin->objectName();
        // Inside the arrow's button, so its edge does not count as a glyph.
        for (const auto& [arrow, what] : {std::pair{QStyle::SC_SpinBoxUp, ": up arrow without a glyph"},
                                          std::pair{QStyle::SC_SpinBoxDown, ": down arrow without a glyph"}})
            check(window, *spin, arrowRect(*spin, arrow).adjusted(1, 1, -1, -1), name + what, faults);
    }
    return faults;
}

} // namespace vemo::kairon::pilot_deck::test
