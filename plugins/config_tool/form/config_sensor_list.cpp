/*
 * Couples a table of sensors with the widgets that edit one sensor at a time. show() and read()
 * carry the whole list between records and table, while selectionChanged() loads one row into the
 * editor and fillRow() writes the editor back for add() and modify(). Values travel in each cell's
 * Qt::UserRole, the text being for display only; fields without a column of their own share the
 * detail cell as one variant. selectedRow_ ties the two sides together: -1 means the editor
 * describes a new sensor, and each add, modify or remove ends by returning to that state.
 */
#include "config_tool/form/config_sensor_list.h"

#include "config_tool/document/config_enums.h"
#include "config_tool/form/config_form_fields.h"
#include "config_tool/form/config_table_cells.h"
#include "config_tool/form/config_unit_texts.h"
#include "config_tool/plugin/nrvn_config_tool_form.h"
#include "host_api/widgets/prompt_runner.h"

#include "ui_nrvn_config_tool_form.h"

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

// One key serves both uses: asking whether the buttons may be switched, and marking the item as
// set after a change.
const char* const sensorsItemKey = "base.sensors";

// The order is the table's column order, counted from 0. columnDetail has to stay last, because
// fitSensorColumns() uses it as its upper bound.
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

// Every cell's whole text stays readable; column 0 keeps its fixed width and
// the table scrolls sideways when the columns outgrow it.
void fitSensorColumns(QTableWidget& table)
{
    // Runs over columns 1 to 8; the hidden detail column, 9, holds no text to fit.
    for (int column = columnType; column < columnDetail; ++column) table.resizeColumnToContents(column);
}

} // namespace

// Keeps references to the widgets, the window and the item set, which must all outlive this
// object. No widget is touched here, only later by the methods.
ConfigSensorList::ConfigSensorList(Ui::NrvnConfigToolForm& ui, QWidget& window, ConfigItemSet& selectedItems,
                                   std::function<bool(const char* key)> mayShowButtons)
    : ui_(ui), window_(window), selectedItems_(selectedItems), mayShowButtons_(std::move(mayShowButtons))
{
}

// Compares the stored values, not the cell texts. A linear scan is enough for a hand-edited list.
bool ConfigSensorList::isIdListed(int id) const
{
    const QTableWidget& table = *ui_.tableSensorsList;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QVariant listed = tableCellValue(table, row, columnId);
        // A missing cell yields an invalid QVariant, whose toInt() is 0. Without the isValid()
        // test such a row would count as id 0, which is also the id an emptied editor holds.
        if (listed.isValid() && listed.toInt() == id)
            return true;
    }
    return false;
}

// Replaces the table's content with one row per sensor, in the order of the vector. An empty
// vector leaves no rows. selectedRow_ is not touched here, so it can point past the end
// afterwards; hasSelectedRow() catches that.
void ConfigSensorList::show(const std::vector<SensorConfig>& sensors)
{
    QTableWidget& table = *ui_.tableSensorsList;
    table.clearContents();
    table.setRowCount(static_cast<int>(sensors.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const SensorConfig& sensor = sensors[static_cast<size_t>(row)];
        QTableWidgetItem& id = tableCell(table, row, columnId);
        id.setText(QStringLiteral("%1").arg(sensor.id));
        id.setData(Qt::UserRole, sensor.id);
        QTableWidgetItem& type = tableCell(table, row, columnType);
        type.setText(NrvnConfigToolForm::sensorTypeText(sensor.type));
        type.setData(Qt::UserRole, sensor.type);
        NrvnConfigToolForm::setNumberItem(tableCell(table, row, columnX), sensor.installation_pose.x, 1);
        NrvnConfigToolForm::setNumberItem(tableCell(table, row, columnY), sensor.installation_pose.y, 1);
        NrvnConfigToolForm::setNumberItem(tableCell(table, row, columnZ), sensor.installation_pose.z, 1);
        NrvnConfigToolForm::setAngleItem(tableCell(table, row, columnYaw), sensor.installation_pose.yaw);
        NrvnConfigToolForm::setAngleItem(tableCell(table, row, columnPitch), sensor.installation_pose.pitch);
        NrvnConfigToolForm::setNumberItem(tableCell(table, row, columnMaxDistance), sensor.max_distance, 1);
        NrvnConfigToolForm::setNumberItem(tableCell(table, row, columnMinDistance), sensor.min_distance, 1);
        // Carries the fields that have no column, so that read() and selectionChanged() can get
        // them back from the row alone.
        tableCell(table, row, columnDetail).setData(Qt::UserRole, sensorDetailToVariant(sensor));
    }
    fitSensorColumns(table);
}

// Rebuilds the list from the stored values, in row order, dropping whatever out held before. A
// missing cell reads as 0.
void ConfigSensorList::read(std::vector<SensorConfig>& out) const
{
    const QTableWidget& table = *ui_.tableSensorsList;
    const auto value = [&table](int row, int column) { return tableCellValue(table, row, column); };
    out.clear();
    for (int row = 0; row < table.rowCount(); ++row) {
        SensorConfig sensor;
        sensor.id = value(row, columnId).toInt();
        sensor.type = value(row, columnType).toInt();
        // The table has no roll column, so roll keeps the value a fresh pose gives it.
        sensor.installation_pose = InstallationPose();
        sensor.installation_pose.x = value(row, columnX).toDouble();
        sensor.installation_pose.y = value(row, columnY).toDouble();
        sensor.installation_pose.z = value(row, columnZ).toDouble();
        sensor.installation_pose.yaw = value(row, columnYaw).toDouble();
        sensor.installation_pose.pitch = value(row, columnPitch).toDouble();
        sensor.max_distance = static_cast<float>(value(row, columnMaxDistance).toDouble());
        sensor.min_distance = static_cast<float>(value(row, columnMinDistance).toDouble());
        // The result may be ignored: if the cell holds no valid detail, the sensor keeps its
        // default detail fields and is still added.
        sensorDetailFromVariant(value(row, columnDetail), sensor);
        out.push_back(std::move(sensor));
    }
}

// Returns the editor to the state for a new sensor: no row, id 0, bumper type, zeros and cleared
// boxes. When the buttons may not be switched, their visibility stays as it was, but the fields
// are reset all the same.
void ConfigSensorList::resetEditor()
{
    // Forgotten before clearSelection(), so that code reacting to the selection change no longer
    // finds the old row.
    selectedRow_ = -1;
    if (mayShowButtons_(sensorsItemKey))
        showListEditorButtons(*ui_.btnAddSensor, *ui_.btnModifySensor, *ui_.btnDeleteSensor, false);
    ui_.tableSensorsList->clearSelection();
    ui_.spnbxSensorId->setValue(0);
    NrvnConfigToolForm::selectComboItemByValue(*ui_.cmbxSensorType, sensorTypeBumper);
    for (QLineEdit* edit : {ui_.lnedtSensorInstallationPoseX, ui_.lnedtSensorInstallationPoseY,
                            ui_.lnedtSensorInstallationPoseZ, ui_.lnedtSensorInstallationPoseYaw,
                            ui_.lnedtSensorInstallationPosePitch, ui_.lnedtSensorMaxDistance,
                            ui_.lnedtSensorMinDistance, ui_.lnedtSensorMinFilterHeight,
                            ui_.lnedtSensorMaxFilterHeight})
        edit->setText(QStringLiteral("0"));
    for (QCheckBox* check :
         {ui_.chkbxSensorEnableUseFilter, ui_.chkbxSensorEnableMorphologyFilter, ui_.chkbxSensorInversion})
        check->setChecked(false);
}

// The upper bound matters when the table shrinks under a remembered row: with row 4 selected and
// only 3 rows left, 4 < 3 fails, and modify() and remove() do nothing.
bool ConfigSensorList::hasSelectedRow() const
{
    return selectedRow_ >= 0 && selectedRow_ < ui_.tableSensorsList->rowCount();
}

// Loads the editor from the first selected row, or empties it when nothing is selected. Only
// stored values are used, so the rounding of the displayed texts never reaches the editor.
void ConfigSensorList::selectionChanged()
{
    QTableWidget& table = *ui_.tableSensorsList;
    selectedRow_ = firstSelectedRow(table);
    if (!hasSelectedRow()) {
        resetEditor();
        return;
    }
    const int row = selectedRow_;
    const auto value = [&table, row](int column) { return tableCellValue(table, row, column); };
    ui_.spnbxSensorId->setValue(value(columnId).toInt());
    NrvnConfigToolForm::selectComboItemByValue(*ui_.cmbxSensorType, value(columnType).toInt());
    const std::pair<QLineEdit*, int> poseNumbers[] = {
        {ui_.lnedtSensorInstallationPoseX, columnX},     {ui_.lnedtSensorInstallationPoseY, columnY},
        {ui_.lnedtSensorInstallationPoseZ, columnZ},     {ui_.lnedtSensorInstallationPoseYaw, columnYaw},
        {ui_.lnedtSensorInstallationPosePitch, columnPitch},
    };
    for (const auto& [edit, column] : poseNumbers) edit->setText(numberText(value(column).toDouble()));
    // The distances are float fields.
    ui_.lnedtSensorMaxDistance->setText(numberText(value(columnMaxDistance).toFloat()));
    // toFloat() selects the float overload of numberText(). A distance of 0.7f widened to double
    // would be about 0.69999999 and show its extra digits; as a float it gives "0.7".
    ui_.lnedtSensorMinDistance->setText(numberText(value(columnMinDistance).toFloat()));
    SensorConfig detail;
    // With an invalid detail cell the filter widgets keep what they showed before.
    if (sensorDetailFromVariant(value(columnDetail), detail)) {
        ui_.chkbxSensorEnableUseFilter->setChecked(detail.enable_use_filter);
        ui_.chkbxSensorEnableMorphologyFilter->setChecked(detail.enable_use_morphology_filter);
        ui_.chkbxSensorInversion->setChecked(detail.inversion);
        ui_.lnedtSensorMinFilterHeight->setText(numberText(detail.min_filter_height));
        ui_.lnedtSensorMaxFilterHeight->setText(numberText(detail.max_filter_height));
    }
    if (mayShowButtons_(sensorsItemKey))
        showListEditorButtons(*ui_.btnAddSensor, *ui_.btnModifySensor, *ui_.btnDeleteSensor, true);
}

// Builds the detail from scratch instead of changing the row's old one. For any type but a depth
// camera the filter widgets are ignored, so changing a row from depth camera to another type drops
// its filter settings.
QVariant ConfigSensorList::buildDetail(int type) const
{
    SensorConfig detail;
    // Set explicitly so that the result does not depend on the defaults of SensorConfig for these
    // two fields.
    detail.driver.clear();
    detail.enable_use_morphology_filter = false;
    if (type == sensorTypeDepthCamera) {
        detail.driver = "messaging";
        detail.enable_use_filter = ui_.chkbxSensorEnableUseFilter->isChecked();
        detail.enable_use_morphology_filter = ui_.chkbxSensorEnableMorphologyFilter->isChecked();
        detail.inversion = ui_.chkbxSensorInversion->isChecked();
        detail.min_filter_height = ui_.lnedtSensorMinFilterHeight->text().toFloat();
        detail.max_filter_height = ui_.lnedtSensorMaxFilterHeight->text().toFloat();
    }
    return sensorDetailToVariant(detail);
}

void ConfigSensorList::fillRow(int row)
{
    QTableWidget& table = *ui_.tableSensorsList;
    const int id = ui_.spnbxSensorId->value();
    QTableWidgetItem& idItem = tableCell(table, row, columnId);
    idItem.setText(QStringLiteral("%1").arg(id));
    idItem.setData(Qt::UserRole, id);
    QTableWidgetItem& type = tableCell(table, row, columnType);
    type.setText(ui_.cmbxSensorType->currentText());
    // The text is for the reader; this value is what read() and selectionChanged() take as the
    // type.
    type.setData(Qt::UserRole, ui_.cmbxSensorType->currentData(Qt::UserRole));
    const std::pair<QLineEdit*, int> numbers[] = {
        {ui_.lnedtSensorInstallationPoseX, columnX},       {ui_.lnedtSensorInstallationPoseY, columnY},
        {ui_.lnedtSensorInstallationPoseZ, columnZ},       {ui_.lnedtSensorMaxDistance, columnMaxDistance},
        {ui_.lnedtSensorMinDistance, columnMinDistance},
    };
    for (const auto& [edit, column] : numbers)
        NrvnConfigToolForm::setNumberItem(tableCell(table, row, column), edit->text().toDouble(), 1);
    // The angles go in as typed, in the same unit show() passes from the record; they are separate
    // from the numbers above because their cells are formatted differently.
    NrvnConfigToolForm::setAngleItem(tableCell(table, row, columnYaw),
                                     ui_.lnedtSensorInstallationPoseYaw->text().toDouble());
    NrvnConfigToolForm::setAngleItem(tableCell(table, row, columnPitch),
                                     ui_.lnedtSensorInstallationPosePitch->text().toDouble());
    tableCell(table, row, columnDetail)
        .setData(Qt::UserRole, buildDetail(ui_.cmbxSensorType->currentData().toInt()));
    fitSensorColumns(table);
}

// Appends the editor's sensor as the last row. The id has to be new, since the update merge finds
// a sensor's earlier state by its id.
void ConfigSensorList::add()
{
    const int id = ui_.spnbxSensorId->value();
    if (isIdListed(id)) {
        const QString duplicated = NrvnConfigToolForm::tr("Sensor ID duplicated");
        showCriticalMessage(&window_, NrvnConfigToolForm::tr("add Sensor"),
                            NrvnConfigToolForm::tr("%1\nSensor ID: %2").arg(duplicated).arg(id));
        return;
    }
    QTableWidget& table = *ui_.tableSensorsList;
    // The row must exist before it is filled, as cells can only be made inside the table. With 3
    // rows, the new one is inserted at 3, the count becomes 4 and row 3 is filled.
    table.insertRow(table.rowCount());
    fillRow(table.rowCount() - 1);
    // Only after fillRow(), which still needs the editor's content.
    resetEditor();
    selectedItems_.insert(sensorsItemKey);
}

// Overwrites the selected row with the editor's content; without a valid row nothing changes and
// the item is not marked.
void ConfigSensorList::modify()
{
    if (!hasSelectedRow())
        return;
    fillRow(selectedRow_);
    resetEditor();
    selectedItems_.insert(sensorsItemKey);
}

void ConfigSensorList::remove()
{
    if (!hasSelectedRow())
        return;
    // Later rows move up by one, so the remembered index would name another sensor; resetEditor()
    // discards it.
    ui_.tableSensorsList->removeRow(selectedRow_);
    resetEditor();
    selectedItems_.insert(sensorsItemKey);
}

} // namespace vemo::kairon::pilot_deck
