/*
 * Moves an elevator area's settings between its metadata and a form. loadKeys fills the widgets,
 * onButtonOK copies them into members and checks the id, and applyKeys writes the members back, so
 * an edit in the form reaches the metadata only by way of onButtonOK.
 */
#include "areas/elevator_area/add_elevator_area_dlg.h"

#include "ui_add_elevator_area_dlg.h"

#include "areas/common/area_metadata.h"
#include "core/metadata_json.h"

using namespace vemo::kairon::pilot_deck;

namespace {

// The values serve both as combo box indices and as the number stored in the metadata, so the
// entries of the form must keep this order.
enum DoorType { frontDoor = 0, rearDoor = 1, doubleDoors = 2 };

// A missing or unreadable key leaves the box at the value it already shows.
void loadFloat(const vemo::core::Metadata& metadata, const char* key, QDoubleSpinBox* box)
{
    float value = 0;
    if (vemo::core::getTyped(metadata, key, value))
        box->setValue(double(value));
}

} // namespace

addElevatorAreaDlg::addElevatorAreaDlg(QWidget* parent)
    : AreaDialog(parent, vemo::features::artifact_provider::ArtifactUsage::ElevatorArea),
      ui_(std::make_unique<Ui::addElevatorAreaDlg>())
{
    setUpForm(*ui_);
    connect(ui_->BtnOK, &QPushButton::clicked, this, &addElevatorAreaDlg::onButtonOK);
    connect(ui_->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defaulted here and not in the header, where Ui::addElevatorAreaDlg is only declared and
// unique_ptr could not delete it.
addElevatorAreaDlg::~addElevatorAreaDlg() = default;

void addElevatorAreaDlg::loadKeys(const vemo::core::Metadata& metadata)
{
    frontPoints_.clear();
    rearPoints_.clear();
    const auto id = metadata.find(area_keys::elevatorId);
    if (id != metadata.end())
        ui_->spinBoxElevatorID->setText(QString::fromStdString(id->second));
    loadFloat(metadata, area_keys::elevatorSillWidth, ui_->ElevatorSillWidth);
    loadFloat(metadata, area_keys::elevatorSchedulingPointDist, ui_->SchedulingPointDist);
    loadFloat(metadata, area_keys::elevatorDepthValidHalfAngle, ui_->depthValidAngle);
    bool disabled = false;
    // The key says disable while the box says enable: a missing key or a stored false gives a
    // ticked box, a stored true an empty one.
    ui_->enableCreateDefaultButton->setChecked(
        !(vemo::core::getTyped(metadata, area_keys::elevatorDisableDefaultSchedulingPoint, disabled) && disabled));
    // A type outside the three choices would leave no door selected.
    int32_t doorType = frontDoor;
    if (!vemo::core::tryGetInt(metadata, area_keys::elevatorDoorType, doorType) || doorType < 0 ||
        doorType >= ui_->doorTypeComboBox->count())
        doorType = frontDoor;
    ui_->doorTypeComboBox->setCurrentIndex(doorType);
    readElevatorPoints(metadata, area_keys::elevatorExtraFrontSchedulingPoints, frontPoints_);
    readElevatorPoints(metadata, area_keys::elevatorExtraRearSchedulingPoints, rearPoints_);
}

void addElevatorAreaDlg::applyKeys(vemo::core::Metadata& metadata) const
{
    metadata[area_keys::elevatorId] = elevatorId_.toStdString();
    vemo::core::setTyped(metadata, area_keys::elevatorSillWidth, sillWidth_);
    vemo::core::setTyped(metadata, area_keys::elevatorSchedulingPointDist, schedulingPointDist_);
    // A stale angle would outlive an edit that set it back to 0.
    if (depthValidHalfAngle_)
        vemo::core::setTyped(metadata, area_keys::elevatorDepthValidHalfAngle, *depthValidHalfAngle_);
    else
        metadata.erase(area_keys::elevatorDepthValidHalfAngle);
    vemo::core::setTyped(metadata, area_keys::elevatorDisableDefaultSchedulingPoint, disableDefaultSchedulingPoint_);
    vemo::core::setTyped(metadata, area_keys::elevatorDoorType, int32_t{doorType_});
    const std::vector<vemo::core::Location> none;
    // The list of a door that is not in use is written as empty: type 0 keeps the front points, 1
    // the rear ones and 2 both.
    writeElevatorPoints(metadata, area_keys::elevatorExtraFrontSchedulingPoints,
                        doorType_ == rearDoor ? none : frontPoints_);
    writeElevatorPoints(metadata, area_keys::elevatorExtraRearSchedulingPoints,
                        doorType_ == frontDoor ? none : rearPoints_);
}

void addElevatorAreaDlg::onButtonOK()
{
    takeHalfWidth();
    elevatorId_ = ui_->spinBoxElevatorID->text().trimmed();
    sillWidth_ = float(ui_->ElevatorSillWidth->value());
    schedulingPointDist_ = float(ui_->SchedulingPointDist->value());
    doorType_ = ui_->doorTypeComboBox->currentIndex();
    disableDefaultSchedulingPoint_ = !ui_->enableCreateDefaultButton->isChecked();
    const float angle = float(ui_->depthValidAngle->value());
    // An angle of 0 gives none, on which applyKeys erases the key; an angle of 30 gives 30, which
    // it stores.
    depthValidHalfAngle_ = boost::make_optional(angle > 0, angle);
    if (elevatorId_.isEmpty()) {
        warn(QObject::tr("Elevator ID cannot be empty."));
        return;
    }
    // The ends were trimmed above, so this refuses an inner space: " A1 " passes as "A1", while "A
    // 1" does not and the dialog stays open.
    if (elevatorId_.contains(QChar(' '))) {
        warn(QObject::tr("Elevator ID has space character."));
        return;
    }
    accept();
}
