/*
 * Lays out the label and editor of a basic widget in one row, and colours the editor by whether it
 * is in the default state.
 */
#include "vexel_cfg_tool/widgets/labelled_row.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vemo::kairon::pilot_deck {

QLabel* addLabelledRow(QWidget& widget, QWidget& editor, const std::string& text)
{
    auto* label = new QLabel(QString::fromStdString(text), &widget);
    // A reader of the screen names the field by its label.
    editor.setAccessibleName(label->text());
    // This layout becomes the widget's own, so the widget must not have one yet.
    auto* layout = new QHBoxLayout(&widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(&editor);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    return label;
}

void styleDefaultState(QWidget& editor, bool isDefault)
{
    editor.setStyleSheet(isDefault ? "color:#888888" : "color:white");
}

} // namespace vemo::kairon::pilot_deck
