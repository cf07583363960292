/*
 * Edits a whole number that may also be absent. The check box alone decides the default state:
 * isDefault reads it, and its slot swaps the placeholder and the spin box, which share one grid
 * cell. A load sets the number and then the check box, and noteChange ignores the signals this
 * causes. The scale factor is not used.
 */
#include "vexel_cfg_tool/widgets/spin_box_widget.h"

#include "vexel_cfg_tool/helpers/display_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <climits>

namespace vemo::kairon::pilot_deck {

// NaN fails the first comparison, so it enters that branch and gives 0; values at or past a bound
// give that bound. So 2.6 gives 3 and 1e12 gives INT_MAX.
int clampedRound(double value)
{
    // Converting a double outside the int range is undefined, so clamp first.
    if (!(value < static_cast<double>(INT_MAX)))
        return value != value ? 0 : INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return qRound(value);
}

SpinBoxWidget::SpinBoxWidget(const ConfigItemMetadata& item, QWidget* parent)
    : BasicConfigWidget(item, parent), label_(new QLabel(QString::fromStdString(item.name), this)),
      valueCheck_(new QCheckBox(this)), placeholder_(new QLabel(defaultDisplayText(), this)),
      spinBox_(new QSpinBox(this))
{
    spinBox_->setRange(clampedRound(item.min_value), clampedRound(item.max_value));
    spinBox_->setSingleStep(clampedRound(item.step));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_, 0, 0);
    layout->addWidget(valueCheck_, 0, 1);
    layout->addWidget(placeholder_, 0, 2);
    layout->addWidget(spinBox_, 0, 2);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum), 0, 3);
    spinBox_->hide();
    connect(valueCheck_, &QCheckBox::stateChanged, this, &SpinBoxWidget::onUseDefaultChkBoxStateChanged);
    connect(spinBox_, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { noteChange(); });
}

Json::Value SpinBoxWidget::editedValue(double) const
{
    return spinBox_->value();
}

bool SpinBoxWidget::isDefault() const
{
    return !valueCheck_->isChecked();
}

bool SpinBoxWidget::showValue(const Json::Value* value, double)
{
    // JsonCpp counts null as convertible to int, hence the isNumeric test. A number outside the
    // int range fails the other test; asInt would throw on it.
    const bool readable = value && value->isNumeric() && value->isConvertibleTo(Json::intValue);
    if (readable)
        spinBox_->setValue(value->asInt());
    valueCheck_->setChecked(readable);
    return !value || readable;
}

void SpinBoxWidget::onUseDefaultChkBoxStateChanged(int state)
{
    placeholder_->setVisible(state != Qt::Checked);
    spinBox_->setVisible(state == Qt::Checked);
    noteChange();
}

} // namespace vemo::kairon::pilot_deck
