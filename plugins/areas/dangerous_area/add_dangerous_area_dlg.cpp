/*
 * Edits the width, danger type and top speed of a dangerous area. loadKeys fills the widgets from
 * the metadata, onButtonOK copies them into members, and applyKeys writes those members back, so
 * applyKeys gives the entered values only after an accepted OK.
 */
#include "areas/dangerous_area/add_dangerous_area_dlg.h"

#include "ui_add_dangerous_area_dlg.h"

#include "areas/common/area_metadata.h"
#include "core/metadata_json.h"

using namespace vemo::kairon::pilot_deck;

addDangerousAreaDlg::addDangerousAreaDlg(QWidget* parent)
    : AreaDialog(parent, vemo::features::artifact_provider::ArtifactUsage::DangerousArea),
      ui_(std::make_unique<Ui::addDangerousAreaDlg>())
{
    setUpForm(*ui_);
    // The second argument is the value stored in the metadata; keep it fixed even if the entries
    // are reordered.
    ui_->comboBoxAreaType->addItem(tr("Slop Area"), 0);
    ui_->comboBoxAreaType->addItem(tr("Narrow Corridor Area"), 1);
    connect(ui_->okButton, &QPushButton::clicked, this, &addDangerousAreaDlg::onButtonOK);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

addDangerousAreaDlg::~addDangerousAreaDlg() = default;

void addDangerousAreaDlg::loadKeys(const vemo::core::Metadata& metadata)
{
    int32_t type = 0;
    // A missing key leaves the widget as it was.
    if (vemo::core::tryGetInt(metadata, area_keys::dangerousAreaType, type)) {
        const int index = ui_->comboBoxAreaType->findData(type);
        // Stored type 1 selects the corridor entry; a value not in the list, say 7, makes findData
        // return -1 and the selection stays.
        if (index >= 0)
            ui_->comboBoxAreaType->setCurrentIndex(index);
    }
    float speed = 0;
    if (vemo::core::getTyped(metadata, area_keys::maxLineSpeed, speed))
        ui_->spinBoxMaxSpeed->setValue(double(speed));
}

void addDangerousAreaDlg::applyKeys(vemo::core::Metadata& metadata) const
{
    vemo::core::setTyped(metadata, area_keys::dangerousAreaType, int32_t{areaType_});
    vemo::core::setTyped(metadata, area_keys::maxLineSpeed, maxLineSpeed_);
}

void addDangerousAreaDlg::onButtonOK()
{
    takeHalfWidth();
    if (!checkMinimumWidth())
        return;
    // Reached only with an accepted width, so a failed check leaves both members unchanged.
    areaType_ = ui_->comboBoxAreaType->currentData().toInt();
    maxLineSpeed_ = float(ui_->spinBoxMaxSpeed->value());
    accept();
}
