/*
 * Offers a configuration value as a choice among fixed entries. Each entry carries its value as
 * item data, so a load looks for the entry whose data equals the stored value, and a save turns
 * the selected data back into JSON. A selection change restyles the box and reports an edit; the
 * scale factor plays no part.
 */
#include "vexel_cfg_tool/widgets/combo_box_widget.h"

#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/helpers/json_variant.h"
#include "vexel_cfg_tool/widgets/labelled_row.h"

#include <QComboBox>
#include <QLabel>

namespace vemo::kairon::pilot_deck {

ComboBoxWidget::ComboBoxWidget(const ConfigItemMetadata& item, QWidget* parent)
    : BasicConfigWidget(item, parent), editor_(new QComboBox(this)), label_(addLabelledRow(*this, *editor_, item.name))
{
    // The default entry holds its own text as data, by which isDefault recognises it. It must stay
    // at index 0, where showValue goes for a missing value.
    editor_->addItem(defaultDisplayText(), defaultDisplayText());
    for (const EnumItemMetadata& entry : item.enums)
        editor_->addItem(QString::fromStdString(entry.name), jsonToVariant(entry.value));
    // Connected after the filling, because the first entry added to an empty combo box changes the
    // current index and would count as an edit.
    connect(editor_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ComboBoxWidget::onCmbBoxSelectionChanged);
    editor_->setCurrentIndex(0);
    styleDefaultState(*editor_, isDefault());
}

Json::Value ComboBoxWidget::editedValue(double) const
{
    return variantToJson(editor_->currentData());
}

bool ComboBoxWidget::isDefault() const
{
    const QVariant data = editor_->currentData();
    if (data.type() == QVariant::String) {
        const QString text = data.toString();
        return text.isEmpty() || text == "<default>" || text == defaultDisplayText();
    }
    return variantToJson(data).isNull();
}

bool ComboBoxWidget::showValue(const Json::Value* value, double)
{
    if (!value) {
        editor_->setCurrentIndex(0);
        return true;
    }
    const QVariant wanted = jsonToVariant(*value);
    for (int index = 0; index < editor_->count(); ++index) {
        if (editor_->itemData(index) == wanted) {
            editor_->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

void ComboBoxWidget::onCmbBoxSelectionChanged(int)
{
    styleDefaultState(*editor_, isDefault());
    noteChange();
}

} // namespace vemo::kairon::pilot_deck
