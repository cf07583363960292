/*
 * Edits a flag in a check box whose third, partial state stands for "no value set". Loaded values
 * become a check state, and user changes are passed on through noteChange.
 */
#include "vexel_cfg_tool/widgets/check_box_widget.h"

#include "vexel_cfg_tool/widgets/labelled_row.h"

#include <QCheckBox>
#include <QLabel>

namespace vemo::kairon::pilot_deck {

CheckBoxWidget::CheckBoxWidget(QWidget* parent) : BasicConfigWidget(parent), editor_(new QCheckBox(this))
{
    // No metadata item supplies the kind here, so it is set by hand.
    valueKind = DataType::Bool;
    build({});
}

CheckBoxWidget::CheckBoxWidget(const ConfigItemMetadata& item, QWidget* parent)
    : BasicConfigWidget(item, parent), editor_(new QCheckBox(this))
{
    build(item.name);
}

void CheckBoxWidget::build(const std::string& name)
{
    editor_->setTristate(true);
    editor_->setCheckState(Qt::PartiallyChecked);
    label_ = addLabelledRow(*this, *editor_, name);
    // Connected last, so setting the initial state is not noted as a change.
    connect(editor_, &QCheckBox::stateChanged, this, [this] { noteChange(); });
}

Json::Value CheckBoxWidget::editedValue(double) const
{
    // The partial state also gives false; isDefault tells the two apart.
    return editor_->checkState() == Qt::Checked;
}

bool CheckBoxWidget::isDefault() const
{
    return editor_->checkState() == Qt::PartiallyChecked;
}

bool CheckBoxWidget::showValue(const Json::Value* value, double)
{
    // Only booleans and numbers read as a flag.
    const bool readable = value && (value->isBool() || value->isNumeric());
    // No value shows as partial and succeeds; a string or JSON null shows as partial but answers
    // false. A number such as 2 checks the box.
    if (!readable)
        editor_->setCheckState(Qt::PartiallyChecked);
    else
        editor_->setCheckState(value->asBool() ? Qt::Checked : Qt::Unchecked);
    return !value || readable;
}

} // namespace vemo::kairon::pilot_deck
