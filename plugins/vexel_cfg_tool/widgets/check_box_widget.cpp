#include "vexel_cfg_tool/widgets/check_box_widget.h"

#include "vexel_cfg_tool/widgets/labelled_row.h"

#include <QCheckBox>
#include <QLabel>

namespace vemo::kairon::pilot_deck {

CheckBoxWidget::CheckBoxWidget(QWidget* parent) : QWidget(parent), editor_(new QCheckBox(this))
{
    valueKind = DataType::Bool;
    build({});
}

CheckBoxWidget::CheckBoxWidget(const ConfigItemMetadata& item, QWidget* parent)
    : QWidget(parent), WidgetBase(item), editor_(new QCheckBox(this))
{
    build(item.name);
}

void CheckBoxWidget::build(const std::string& name)
{
    editor_->setTristate(true);
    editor_->setCheckState(Qt::PartiallyChecked);
    label_ = addLabelledRow(*this, *editor_, name);
    connect(editor_, &QCheckBox::stateChanged, this, [this] { noteChange(); });
}

void CheckBoxWidget::setHidden(bool hidden)
{
    WidgetBase::setHidden(hidden);
    QWidget::setVisible(!hidden);
}

bool CheckBoxWidget::loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper*)
{
    return loadValue(type, document, [this](const Json::Value* value) { return show(value); });
}

bool CheckBoxWidget::saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper*)
{
    return saveValue(type, document, [this] { return Json::Value(editor_->checkState() == Qt::Checked); });
}

bool CheckBoxWidget::isDefault() const
{
    return editor_->checkState() == Qt::PartiallyChecked;
}

bool CheckBoxWidget::show(const Json::Value* value)
{
    // Only booleans and numbers read as a flag.
    const bool readable = value && (value->isBool() || value->isNumeric());
    if (!readable)
        editor_->setCheckState(Qt::PartiallyChecked);
    else
        editor_->setCheckState(value->asBool() ? Qt::Checked : Qt::Unchecked);
    return !value || readable;
}

} // namespace vemo::kairon::pilot_deck
