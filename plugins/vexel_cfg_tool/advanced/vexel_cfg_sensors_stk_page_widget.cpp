/*
 * Joins the sensor table with the depth camera editor and moves the sensors between them and two
 * documents. Loading reads the list from the Kairon document and can complete the boards from the
 * user's base record. Saving writes the table as a sensor list to the Kairon document and as a
 * sensor hub layout to the Base document. The editor follows the table's selection, and its values
 * reach the table when OK is pressed, so edits not confirmed there are not saved.
 */
#include "vexel_cfg_tool/advanced/vexel_cfg_sensors_stk_page_widget.h"

#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_edit_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_list_widget.h"
#include "vexel_cfg_tool/helpers/json_path.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/sensors/sensor_hub_layout.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "host_api/widgets/prompt_runner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

VexelCfgSensorsStkPageWidget::VexelCfgSensorsStkPageWidget(QWidget* parent)
    : VexelCfgSensorsStkPageWidget(parent, VexelCfgMetadata::instance())
{
}

// The metadata is held by reference, shared with the table and used again when the hub is written,
// so it must outlive the page.
VexelCfgSensorsStkPageWidget::VexelCfgSensorsStkPageWidget(QWidget* parent, const VexelCfgMetadata& metadata)
    : VexelCfgPageWidget(parent), metadata_(metadata), list_(new VexelCfgSensorListWidget(this, metadata)),
      editor_(new VexelCfgSensorEditWidget(this)), modifyButton_(new QPushButton(tr("OK"), this))
{
    fillerEnabled = false;
    label()->hide();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(tr("Installed Sensors"), this));
    listColumn->addWidget(list_);
    auto* editColumn = new QVBoxLayout;
    editor_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    editor_->setFixedHeight(160);
    modifyButton_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    modifyButton_->setMinimumSize(128, 24);
    editColumn->addWidget(editor_);
    editColumn->addWidget(modifyButton_);
    editColumn->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    auto* row = new QHBoxLayout;
    row->addLayout(listColumn, 1);
    row->addLayout(editColumn);
    listLayout()->addLayout(row);

    connect(modifyButton_, &QPushButton::clicked, this, &VexelCfgSensorsStkPageWidget::onSensorModifyButtonClicked);
    // The table also emits this signal itself when a row becomes a depth camera, which opens the
    // editor without a new click.
    connect(list_, &QTableWidget::itemSelectionChanged, this,
            &VexelCfgSensorsStkPageWidget::onSensorsListSelectionChanged);
    clearSelection();
}

// Clearing a live selection runs onSensorsListSelectionChanged, which calls this method again. By
// then nothing is selected, so no further signal follows and the recursion stops.
void VexelCfgSensorsStkPageWidget::clearSelection()
{
    selectedRow_ = -1;
    list_->clearSelection();
    editor_->hide();
    modifyButton_->hide();
}

bool VexelCfgSensorsStkPageWidget::loadConfig(config::TargetConfigType type, const Json::Value& document,
                                              VexelCfgUiHelper* helper)
{
    if (type != config::Kairon)
        return true;
    clearSelection();
    // The table is emptied before the document is looked at, so a document without a sensor list
    // leaves an empty table and not the previous sensors.
    list_->setRowCount(0);
    const Json::Value* list = jsonValueAtPath(document, "base.sensors");
    if (!list || !list->isArray())
        return true;
    std::vector<VexelCfgSensorEditData> records(list->size());
    for (Json::ArrayIndex i = 0; i < list->size(); ++i)
        records[i].fromJson((*list)[i]);
    // Must come before the rows are added, since each row stores its record at that point. Without
    // a helper or a base record the boards stay as read from the document.
    if (helper && helper->baseUserRecord)
        assignHubBoards(records, helper->baseUserRecord->sensor_hub);
    for (const VexelCfgSensorEditData& record : records)
        list_->appendSensor(record);
    return true;
}

bool VexelCfgSensorsStkPageWidget::saveConfig(config::TargetConfigType type, Json::Value& document,
                                              VexelCfgUiHelper*)
{
    // The two targets are saved by separate calls, and each reads the table anew, so a repeated ID
    // is reported in each of them.
    if (type == config::Kairon) {
        writeSensorList(list_->sensors(), document);
        return true;
    }
    if (type != config::Base)
        return true;
    // The problems found do not make the save fail: they are shown one box at a time and the
    // method still returns true.
    const SensorHubReport report = writeSensorHub(list_->sensors(), document, metadata_);
    const QString title = tr("Sensor Configuration");
    // Indexed by the problem's hubKind, so the names must stay in the order of those values.
    const QString kindNames[hubKindCount] = {tr("Bumper"), tr("Dropper"), tr("Magnetic Tape"), tr("Ultra")};
    const QString boardNames[2] = {tr("Sensor Board 1"), tr("Sensor Board 2")};
    for (const SensorHubProblem& problem : report.problems) {
        switch (problem.kind) {
        case SensorHubProblem::unknownBoard:
            showCriticalMessage(this, title, tr("unknown sensor board: %1").arg(problem.board));
            break;
        case SensorHubProblem::overflow:
            // Board numbers start at 1 and the names at index 0, so board 2 reads boardNames[1].
            showCriticalMessage(this, title,
                                tr("%1 sensors exceed the limit (%2) for %3, the extra sensors will be ignored.")
                                    .arg(kindNames[problem.hubKind])
                                    .arg(maxSensorPorts)
                                    .arg(boardNames[problem.boardNumber - 1]));
            break;
        case SensorHubProblem::idOutOfRange:
            showCriticalMessage(this, title, tr("Sensor ID %1 does not fit the sensor hub (0-255).").arg(problem.id));
            break;
        }
    }
    return true;
}

void VexelCfgSensorsStkPageWidget::onSensorsListSelectionChanged()
{
    selectedRow_ = list_->selectedRow();
    if (selectedRow_ < 0 || selectedRow_ >= list_->rowCount()) {
        clearSelection();
        return;
    }
    const VexelCfgSensorEditData record = list_->sensorAt(selectedRow_);
    // Other sensor types are edited in the table alone. The row stays selected there while the
    // editor and its button are hidden.
    if (record.type != QLatin1String("depth_camera")) {
        editor_->hide();
        modifyButton_->hide();
        return;
    }
    editor_->setSensor(record);
    editor_->show();
    modifyButton_->show();
}

void VexelCfgSensorsStkPageWidget::onSensorModifyButtonClicked()
{
    if (selectedRow_ < 0 || selectedRow_ >= list_->rowCount())
        return;
    // The editor returns the record it was given with the filter settings applied, and
    // updateSensor rewrites the whole row from it. The row index is needed here, so the selection
    // is cleared afterwards.
    list_->updateSensor(selectedRow_, editor_->sensor());
    clearSelection();
}

} // namespace vemo::kairon::pilot_deck
