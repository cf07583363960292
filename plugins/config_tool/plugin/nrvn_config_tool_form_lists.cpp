// The editor's two list items: the sensors and the lidar apertures, each a
// table beside a small element editor (Add, OK, Delete).
#include "config_tool/document/config_enums.h"
#include "config_tool/form/config_form_fields.h"
#include "config_tool/form/config_unit_texts.h"
#include "config_tool/plugin/nrvn_config_tool_form.h"
#include "host_api/widgets/prompt_runner.h"

#include "ui_nrvn_config_tool_form.h"

namespace vemo::kairon::pilot_deck {
namespace {

// These paths serve twice: mayShowListButtons looks them up among the public items, and the button
// slots put them into selectedItems_, which toJson receives when a document is built. The sensor
// path is also the one checkConfig reads.
const char* const sensorsKey = "base.sensors";
const char* const aperturesKey = "lidar.aperture";

// The order is the column order of tableSensorsList, so the two must change together. columnDetail
// stays last because fitSensorColumns stops before it: that cell gets no text, only the packed
// settings that have no column of their own.
enum SensorColumn {
    columnId,
    columnType,
    columnX,
    columnY,
    columnZ,
    columnYaw,
    columnPitch,
    columnMaxDistance,
    columnMinDistance,
    columnDetail,
};

// The table's item at (row, column), made when missing.
QTableWidgetItem& cell(QTableWidget& table, int row, int column)
{
    // The table owns the item, so the reference is good only until the row is removed or the
    // contents are cleared.
    if (!table.item(row, column))
        table.setItem(row, column, new QTableWidgetItem);
    return *table.item(row, column);
}

// Reads the stored value and not the shown text, so rounding or units in the display do not reach
// the configuration. A missing item gives an invalid QVariant, which converts to 0.
QVariant value(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->data(Qt::UserRole) : QVariant();
}

// The row of the first selected item; -1 for none.
// Every cell's whole text stays readable; column 0 keeps its fixed width and
// the table scrolls sideways when the columns outgrow it.
void fitSensorColumns(QTableWidget& table)
{
    for (int column = columnType; column < columnDetail; ++column) table.resizeColumnToContents(column);
}

// With several cells selected only the first one's row counts; -1 when nothing is selected.
int selectedRow(const QTableWidget& table)
{
    const QList<QTableWidgetItem*> selected = table.selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

// With a row loaded in the editor, Add gives way to OK and Delete; without one it is the reverse.
// It shows buttons unconditionally, so callers ask mayShowListButtons first.
void setButtons(QWidget& add, QWidget& modify, QWidget& remove, bool loaded)
{
    add.setVisible(!loaded);
    modify.setVisible(loaded);
    remove.setVisible(loaded);
}

} // namespace

// With the internal facade present the buttons may always appear; without it, only for a list that
// counts as a public item.
bool NrvnConfigToolForm::mayShowListButtons(const char* key) const
{
    return !internalFacadeAbsent_ || isPublicItem(key, publicConfig_);
}

bool NrvnConfigToolForm::isSensorIdListed(int id) const
{
    const QTableWidget& table = *ui_->tableSensorsList;
    for (int row = 0; row < table.rowCount(); ++row) {
        // The validity test matters for id 0: an empty cell also converts to 0 and would otherwise
        // count as a listed sensor 0.
        const QVariant listed = value(table, row, columnId);
        if (listed.isValid() && listed.toInt() == id)
            return true;
    }
    return false;
}

// Rebuilds the table from the configuration; readSensorsFromTable is the way back. Each cell gets
// a text for the user and a value under Qt::UserRole, and only the value is read again, so a cell
// given text alone would come back as 0.
void NrvnConfigToolForm::showSensors(const std::vector<SensorConfig>& sensors)
{
    QTableWidget& table = *ui_->tableSensorsList;
    table.clearContents();
    table.setRowCount(static_cast<int>(sensors.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const SensorConfig& sensor = sensors[static_cast<size_t>(row)];
        QTableWidgetItem& id = cell(table, row, columnId);
        id.setText(QStringLiteral("%1").arg(sensor.id));
        id.setData(Qt::UserRole, sensor.id);
        QTableWidgetItem& type = cell(table, row, columnType);
        type.setText(sensorTypeText(sensor.type));
        type.setData(Qt::UserRole, sensor.type);
        setNumberItem(cell(table, row, columnX), sensor.installation_pose.x);
        setNumberItem(cell(table, row, columnY), sensor.installation_pose.y);
        setNumberItem(cell(table, row, columnZ), sensor.installation_pose.z);
        setAngleItem(cell(table, row, columnYaw), sensor.installation_pose.yaw);
        setAngleItem(cell(table, row, columnPitch), sensor.installation_pose.pitch);
        setNumberItem(cell(table, row, columnMaxDistance), sensor.max_distance);
        setNumberItem(cell(table, row, columnMinDistance), sensor.min_distance);
        // Filter settings, driver and the like have no visible column and travel with the row in
        // this cell; without it they would be lost on the next read.
        cell(table, row, columnDetail).setData(Qt::UserRole, sensorDetailToVariant(sensor));
    }
    // Comes after the filling, since the widths follow the contents.
    fitSensorColumns(table);
}

// The table is the store for the sensor list: whatever is in the editor but not yet taken over by
// Add or OK is not part of the result.
void NrvnConfigToolForm::readSensorsFromTable(std::vector<SensorConfig>& out) const
{
    const QTableWidget& table = *ui_->tableSensorsList;
    out.clear();
    for (int row = 0; row < table.rowCount(); ++row) {
        SensorConfig sensor;
        sensor.id = value(table, row, columnId).toInt();
        sensor.type = value(table, row, columnType).toInt();
        // Starts from the default pose, so a member without a column here keeps its default.
        sensor.installation_pose = InstallationPose();
        sensor.installation_pose.x = value(table, row, columnX).toDouble();
        sensor.installation_pose.y = value(table, row, columnY).toDouble();
        sensor.installation_pose.z = value(table, row, columnZ).toDouble();
        sensor.installation_pose.yaw = value(table, row, columnYaw).toDouble();
        sensor.installation_pose.pitch = value(table, row, columnPitch).toDouble();
        sensor.max_distance = static_cast<float>(value(table, row, columnMaxDistance).toDouble());
        sensor.min_distance = static_cast<float>(value(table, row, columnMinDistance).toDouble());
        sensorDetailFromVariant(value(table, row, columnDetail), sensor);
        out.push_back(std::move(sensor));
    }
}

// Column 0 holds the start and column 1 the size, the order in which readAperturesFromTable and
// fillApertureRow use them.
void NrvnConfigToolForm::showApertures(const std::vector<ApertureRange>& apertures)
{
    QTableWidget& table = *ui_->tableLidarAperturesList;
    table.clearContents();
    table.setRowCount(static_cast<int>(apertures.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        setAngleItem(cell(table, row, 0), apertures[static_cast<size_t>(row)].start);
        setAngleItem(cell(table, row, 1), apertures[static_cast<size_t>(row)].size);
    }
}

void NrvnConfigToolForm::readAperturesFromTable(std::vector<ApertureRange>& out) const
{
    const QTableWidget& table = *ui_->tableLidarAperturesList;
    out.clear();
    for (int row = 0; row < table.rowCount(); ++row)
        out.push_back({value(table, row, 0).toDouble(), value(table, row, 1).toDouble()});
}

// Puts the editor back into its state for adding a sensor. It overwrites the input fields, so a
// caller that still needs them must store them in the table first.
void NrvnConfigToolForm::resetSensorEditor()
{
    // With -1 here, OK and Delete return without effect until a row is selected again.
    selectedSensorRow_ = -1;
    if (mayShowListButtons(sensorsKey))
        setButtons(*ui_->btnAddSensor, *ui_->btnModifySensor, *ui_->btnDeleteSensor, false);
    ui_->tableSensorsList->clearSelection();
    ui_->spnbxSensorId->setValue(0);
    selectComboItemByValue(*ui_->cmbxSensorType, sensorTypeBumper);
    for (QLineEdit* edit : {ui_->lnedtSensorInstallationPoseX, ui_->lnedtSensorInstallationPoseY,
                            ui_->lnedtSensorInstallationPoseZ, ui_->lnedtSensorInstallationPoseYaw,
                            ui_->lnedtSensorInstallationPosePitch, ui_->lnedtSensorMaxDistance,
                            ui_->lnedtSensorMinDistance, ui_->lnedtSensorMinFilterHeight,
                            ui_->lnedtSensorMaxFilterHeight})
        edit->setText(QStringLiteral("0"));
    for (QCheckBox* check :
         {ui_->chkbxSensorEnableUseFilter, ui_->chkbxSensorEnableMorphologyFilter, ui_->chkbxSensorInversion})
        check->setChecked(false);
}

// The aperture counterpart of resetSensorEditor, with the same demand that the fields be stored
// before it runs.
void NrvnConfigToolForm::resetApertureEditor()
{
    selectedApertureRow_ = -1;
    if (mayShowListButtons(aperturesKey))
        setButtons(*ui_->btnLidarAddAperture, *ui_->btnLidarModifyAperture, *ui_->btnLidarDeleteAperture, false);
    ui_->tableLidarAperturesList->clearSelection();
    ui_->lnedtLidarApertureRangeStart->setText(QStringLiteral("0"));
    ui_->lnedtLidarApertureRangeSize->setText(QStringLiteral("0"));
}

// Copies the selected row into the editor and swaps the buttons, or empties the editor when
// nothing is selected. The row is remembered in selectedSensorRow_ for OK and Delete.
void NrvnConfigToolForm::onSensorsListSelectionChanged()
{
    QTableWidget& table = *ui_->tableSensorsList;
    selectedSensorRow_ = selectedRow(table);
    const int row = selectedSensorRow_;
    if (row < 0 || row >= table.rowCount()) {
        resetSensorEditor();
        return;
    }
    ui_->spnbxSensorId->setValue(value(table, row, columnId).toInt());
    selectComboItemByValue(*ui_->cmbxSensorType, value(table, row, columnType).toInt());
    const std::pair<QLineEdit*, int> poseNumbers[] = {
        {ui_->lnedtSensorInstallationPoseX, columnX},     {ui_->lnedtSensorInstallationPoseY, columnY},
        {ui_->lnedtSensorInstallationPoseZ, columnZ},     {ui_->lnedtSensorInstallationPoseYaw, columnYaw},
        {ui_->lnedtSensorInstallationPosePitch, columnPitch},
    };
    // Yaw and pitch appear as the stored number, like x, y and z; fillSensorRow hands the typed
    // number straight to setAngleItem, so editor and configuration use the same unit.
    for (const auto& [edit, column] : poseNumbers) edit->setText(numberText(value(table, row, column).toDouble()));
    // The distances are float fields.
    ui_->lnedtSensorMaxDistance->setText(numberText(value(table, row, columnMaxDistance).toFloat()));
    ui_->lnedtSensorMinDistance->setText(numberText(value(table, row, columnMinDistance).toFloat()));
    SensorConfig detail;
    if (sensorDetailFromVariant(value(table, row, columnDetail), detail)) {
        ui_->chkbxSensorEnableUseFilter->setChecked(detail.enable_use_filter);
        ui_->chkbxSensorEnableMorphologyFilter->setChecked(detail.enable_use_morphology_filter);
        ui_->chkbxSensorInversion->setChecked(detail.inversion);
        ui_->lnedtSensorMinFilterHeight->setText(numberText(detail.min_filter_height));
        ui_->lnedtSensorMaxFilterHeight->setText(numberText(detail.max_filter_height));
    }
    if (mayShowListButtons(sensorsKey))
        setButtons(*ui_->btnAddSensor, *ui_->btnModifySensor, *ui_->btnDeleteSensor, true);
}

// Packs the settings without a column. Only a depth camera takes them from the form; another type
// gets an empty driver, the morphology filter off and the defaults of SensorConfig for the rest.
// Changing a depth camera to a bumper therefore drops its filter heights.
QVariant NrvnConfigToolForm::buildSensorDetail(int type) const
{
    SensorConfig detail;
    detail.driver.clear();
    detail.enable_use_morphology_filter = false;
    if (type == sensorTypeDepthCamera) {
        // The driver is fixed for depth cameras and not read from the form, so Add and OK both
        // store this one.
        detail.driver = "messaging";
        detail.enable_use_filter = ui_->chkbxSensorEnableUseFilter->isChecked();
        detail.enable_use_morphology_filter = ui_->chkbxSensorEnableMorphologyFilter->isChecked();
        detail.inversion = ui_->chkbxSensorInversion->isChecked();
        detail.min_filter_height = ui_->lnedtSensorMinFilterHeight->text().toFloat();
        detail.max_filter_height = ui_->lnedtSensorMaxFilterHeight->text().toFloat();
    }
    return sensorDetailToVariant(detail);
}

// Takes the editor over into an existing row, for Add and OK alike. Text and stored value are set
// together, as in showSensors, because readSensorsFromTable sees only the value. A number field
// that does not parse, such as an empty one, is stored as 0.
void NrvnConfigToolForm::fillSensorRow(int row)
{
    QTableWidget& table = *ui_->tableSensorsList;
    const int id = ui_->spnbxSensorId->value();
    QTableWidgetItem& idItem = cell(table, row, columnId);
    idItem.setText(QStringLiteral("%1").arg(id));
    idItem.setData(Qt::UserRole, id);
    QTableWidgetItem& type = cell(table, row, columnType);
    type.setText(ui_->cmbxSensorType->currentText());
    type.setData(Qt::UserRole, ui_->cmbxSensorType->currentData(Qt::UserRole));
    const std::pair<QLineEdit*, int> numbers[] = {
        {ui_->lnedtSensorInstallationPoseX, columnX},       {ui_->lnedtSensorInstallationPoseY, columnY},
        {ui_->lnedtSensorInstallationPoseZ, columnZ},       {ui_->lnedtSensorMaxDistance, columnMaxDistance},
        {ui_->lnedtSensorMinDistance, columnMinDistance},
    };
    for (const auto& [edit, column] : numbers)
        setNumberItem(cell(table, row, column), edit->text().toDouble());
    setAngleItem(cell(table, row, columnYaw), ui_->lnedtSensorInstallationPoseYaw->text().toDouble());
    setAngleItem(cell(table, row, columnPitch), ui_->lnedtSensorInstallationPosePitch->text().toDouble());
    cell(table, row, columnDetail).setData(Qt::UserRole, buildSensorDetail(ui_->cmbxSensorType->currentData().toInt()));
    fitSensorColumns(table);
}

void NrvnConfigToolForm::onSensorAddButtonClicked()
{
    // Tested before the row is inserted: afterwards the new row would hold the id itself. A
    // refusal leaves the editor filled, so only the id has to be changed.
    if (isSensorIdListed(ui_->spnbxSensorId->value())) {
        showCriticalMessage(this, tr("add Sensor"), tr("Sensor ID duplicated"));
        return;
    }
    QTableWidget& table = *ui_->tableSensorsList;
    table.insertRow(table.rowCount());
    // The new row is the last one: with three rows, inserting at 3 makes four, and row 3 is
    // filled.
    fillSensorRow(table.rowCount() - 1);
    resetSensorEditor();
    // Records that the list was edited; the set goes into toJson with the next document.
    selectedItems_.insert(sensorsKey);
}

// Unlike Add, this does not compare the id with the other rows; a repeated one is refused by
// checkConfig when the document is saved, exported or sent.
void NrvnConfigToolForm::onSensorModifyButtonClicked()
{
    const int row = selectedSensorRow_;
    if (row < 0 || row >= ui_->tableSensorsList->rowCount())
        return;
    // Must come before the reset, which sets the fields this reads back to 0.
    fillSensorRow(row);
    resetSensorEditor();
    selectedItems_.insert(sensorsKey);
}

void NrvnConfigToolForm::onSensorDeleteButtonClicked()
{
    // A local copy, since selectedSensorRow_ can change while the table does.
    const int row = selectedSensorRow_;
    if (row < 0 || row >= ui_->tableSensorsList->rowCount())
        return;
    ui_->tableSensorsList->removeRow(row);
    // Rows below the removed one move up: after deleting row 1 of three, the old row 2 is row 1.
    // Resetting forgets the old index, so a second Delete cannot hit the neighbour.
    resetSensorEditor();
    selectedItems_.insert(sensorsKey);
}

// Same course as for the sensors: load the row, or fall back to the adding state when there is
// none.
void NrvnConfigToolForm::onLidarAperturesListSelectionChanged()
{
    QTableWidget& table = *ui_->tableLidarAperturesList;
    selectedApertureRow_ = selectedRow(table);
    const int row = selectedApertureRow_;
    if (row < 0 || row >= table.rowCount()) {
        resetApertureEditor();
        return;
    }
    ui_->lnedtLidarApertureRangeStart->setText(numberText(value(table, row, 0).toDouble()));
    ui_->lnedtLidarApertureRangeSize->setText(numberText(value(table, row, 1).toDouble()));
    if (mayShowListButtons(aperturesKey))
        setButtons(*ui_->btnLidarAddAperture, *ui_->btnLidarModifyAperture, *ui_->btnLidarDeleteAperture, true);
}

// Both fields go through setAngleItem, as in showApertures, so an edited row looks and reads like
// a loaded one.
void NrvnConfigToolForm::fillApertureRow(int row)
{
    QTableWidget& table = *ui_->tableLidarAperturesList;
    setAngleItem(cell(table, row, 0), ui_->lnedtLidarApertureRangeStart->text().toDouble());
    setAngleItem(cell(table, row, 1), ui_->lnedtLidarApertureRangeSize->text().toDouble());
}

// No test for duplicates: an aperture has no id, and equal ranges are accepted.
void NrvnConfigToolForm::onLidarApertureAddButtonClicked()
{
    QTableWidget& table = *ui_->tableLidarAperturesList;
    table.insertRow(table.rowCount());
    fillApertureRow(table.rowCount() - 1);
    resetApertureEditor();
    selectedItems_.insert(aperturesKey);
}

void NrvnConfigToolForm::onLidarApertureModifyButtonClicked()
{
    const int row = selectedApertureRow_;
    if (row < 0 || row >= ui_->tableLidarAperturesList->rowCount())
        return;
    // Stored before the reset, which sets both fields to 0.
    fillApertureRow(row);
    resetApertureEditor();
    selectedItems_.insert(aperturesKey);
}

// Works like the sensor's Delete; the reset drops the index, which may now belong to another range
// or to none.
void NrvnConfigToolForm::onLidarApertureDeleteButtonClicked()
{
    const int row = selectedApertureRow_;
    if (row < 0 || row >= ui_->tableLidarAperturesList->rowCount())
        return;
    ui_->tableLidarAperturesList->removeRow(row);
    resetApertureEditor();
    selectedItems_.insert(aperturesKey);
}

} // namespace vemo::kairon::pilot_deck
