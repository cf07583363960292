/*
 * Lets the user edit the optional filter settings of one sensor record. setSensor stores the whole
 * record and fills the controls from it; sensor() starts from that stored record and overlays what
 * the controls show, so members without a control survive. A setting that is absent from the
 * record has its own display state in both kinds of control, which keeps it distinct from false or
 * zero on the way back.
 */
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_edit_widget.h"

#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/widgets/check_box_widget.h"
#include "vexel_cfg_tool/widgets/text_box_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const depthCamera = "depth_camera";

using Flag = boost::optional<bool> VexelCfgSensorEditData::*;
using Height = boost::optional<double> VexelCfgSensorEditData::*;
// The index ties these members to the controls: entry i here belongs to flags_[i] or heights_[i]
// and to the label given to it in the constructor. Reordering one list alone would store values
// under the wrong setting.
const Flag flagFields[3] = {&VexelCfgSensorEditData::useFilter, &VexelCfgSensorEditData::useMorphologyFilter,
                            &VexelCfgSensorEditData::inversion};
const Height heightFields[2] = {&VexelCfgSensorEditData::minFilterHeight, &VexelCfgSensorEditData::maxFilterHeight};

} // namespace

VexelCfgSensorEditWidget::VexelCfgSensorEditWidget(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Edit Sensor"), this));
    const QString flagNames[3] = {tr("Enable Use Filter"), tr("Enable Morphology Filter"), tr("Inversion")};
    for (int i = 0; i < 3; ++i) {
        flags_[i] = new CheckBoxWidget(this);
        flags_[i]->label()->setText(flagNames[i]);
        layout->addWidget(flags_[i]);
    }
    const QString heightNames[2] = {tr("Min Filter Height"), tr("Max Filter Height")};
    for (int i = 0; i < 2; ++i) {
        heights_[i] = new TextBoxWidget(this);
        heights_[i]->label()->setText(heightNames[i]);
        layout->addWidget(heights_[i]);
    }
    layout->addStretch();
    applyFilterVisibility();
}

void VexelCfgSensorEditWidget::setSensor(const VexelCfgSensorEditData& record)
{
    // Stored first, because the loops below and applyFilterVisibility read record_ and not the
    // argument.
    record_ = record;
    for (int i = 0; i < 3; ++i) {
        const boost::optional<bool>& flag = record_.*flagFields[i];
        // An absent flag shows as partially checked, and sensor() turns that state back into an
        // absent one.
        flags_[i]->editor()->setCheckState(!flag ? Qt::PartiallyChecked : (*flag ? Qt::Checked : Qt::Unchecked));
    }
    for (int i = 0; i < 2; ++i) {
        const boost::optional<double>& height = record_.*heightFields[i];
        heights_[i]->editor()->setText(height ? doubleToText(*height) : defaultDisplayText());
    }
    applyFilterVisibility();
}

VexelCfgSensorEditData VexelCfgSensorEditWidget::sensor() const
{
    VexelCfgSensorEditData record = record_;
    // The controls are hidden for other types, so their contents must not reach the record.
    if (record.type != QLatin1String(depthCamera))
        return record;
    record.driver = QStringLiteral("messaging");
    for (int i = 0; i < 3; ++i) {
        const Qt::CheckState state = flags_[i]->editor()->checkState();
        record.*flagFields[i] =
            state == Qt::PartiallyChecked ? boost::none : boost::make_optional(state == Qt::Checked);
    }
    for (int i = 0; i < 2; ++i) {
        const QString text = heights_[i]->editor()->text();
        // An empty box or the default text means no height, while a typed 0 is stored as a real
        // value of 0.
        record.*heightFields[i] = text.isEmpty() || isDefaultDisplayText(text)
                                      ? boost::none
                                      : boost::make_optional(textToDouble(text));
    }
    return record;
}

void VexelCfgSensorEditWidget::applyFilterVisibility()
{
    const bool hidden = record_.type != QLatin1String(depthCamera);
    for (CheckBoxWidget* flag : flags_)
        flag->setHidden(hidden);
    for (TextBoxWidget* height : heights_)
        height->setHidden(hidden);
}

} // namespace vemo::kairon::pilot_deck
