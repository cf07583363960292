/*
 * Shows the sensors of one robot as table rows and turns menu choices on those rows into mask
 * requests. The main service's frame callback triggers a refresh, which merges changed robot data
 * into sensors_ by id and then brings the table into line. A row is tied to its sensor by the id
 * stored in its first cell, not by its position. The robot manager and the sensor facade are
 * looked up at each use, and a missing one makes the call do nothing.
 */
#include "robots/nrvn_sensors_info_widget.h"

#include "context/application_context.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/robots/i_robot_manager.h"
#include "robots/i_sensor_plugin_facade.h"
#include "robots/nrvn_sensors_table_widget.h"
#include "robots/i_robot_connections.h"
#include "robots/nrvn_robot_manager_signal_agent.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/main_update_event.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {
namespace {

// The item in this column also carries the sensor id as a number under Qt::UserRole; updates and
// mask requests read that, never the displayed text.
constexpr int idColumn = 0;

// Gives null when the lookup yields nothing or a service of another type, so callers test the
// result before using it.
template <class Service>
boost::shared_ptr<Service> serviceOf(context::IContext& context)
{
    return boost::dynamic_pointer_cast<Service>(context.findServiceByType(typeid(Service)));
}

} // namespace

NrvnSensorsInfoWidget::NrvnSensorsInfoWidget(const QString& robotId, QWidget* parent,
                                             boost::shared_ptr<context::IContext> context)
    : QWidget(parent), context_(context ? std::move(context) : context::getApplicationContext())
{
    // Sets both forms of the id before the forced refresh at the end, which needs them to find the
    // robot.
    setRobotId(robotId);
    setMinimumWidth(600);

    // The first argument receives the menu actions, the second is the Qt parent that deletes the
    // table.
    table_ = new NrvnSensorsTableWidget(this, this);
    table_->setObjectName("sensorsTableWidget");
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels({tr("ID"), tr("Type"), tr("Status"), tr("Permanency")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    label_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(label_);
    layout->addStretch();

    if (IRobotConnections* manager = findRobotConnections(*context_))
        connect(manager->getSignalAgent(), &NrvnRobotManagerSignalAgent::signalRobotDisconnected, this,
                &NrvnSensorsInfoWidget::onSigRobotDisconnected);
    if (const auto main = serviceOf<IPilotDeckMain>(*context_)) {
        // A panel deleted by an earlier callback of the same frame is not called.
        const QPointer<NrvnSensorsInfoWidget> self(this);
        // This list is no Qt connection, so Qt does not end it with the widget; the returned id is
        // kept for the destructor to remove the entry.
        frameCallback_ = main->updateEvent()
                             .connect([self] {
                                 if (self) self->onSigPDMainUpdate();
                             })
                             .id;
        frames_ = main;
    }
    // Forced, so that the table is filled at once even if the data reports no change. The table
    // must exist by now, because updateTable() works on it.
    refresh(true);
}

// The service is held weakly: if it has gone already, or was never found, lock() gives null and
// there is no entry to remove.
NrvnSensorsInfoWidget::~NrvnSensorsInfoWidget()
{
    if (const auto main = frames_.lock()) main->updateEvent().disconnect(frameCallback_);
}

// Keeps the id twice: as QString to compare with Qt signals, and as UTF-8 for the registry and the
// facade. The rows shown are left alone until a later refresh or clear.
void NrvnSensorsInfoWidget::setRobotId(const QString& robotId)
{
    robotId_ = robotId;
    robotIdUtf8_ = robotId.toUtf8().toStdString();
}

QString NrvnSensorsInfoWidget::typeText(int type)
{
    static const char* const texts[] = {"Bumper", "Cliff", "Sonar", "DepthCamera", "WallSensor",
                                        "MagneticTapeDetector"};
    // The type is an index into texts: 0 gives "Bumper" and 5 "MagneticTapeDetector", while -1 or
    // 6 falls outside and gives "Unknown".
    return type >= 0 && type < int(std::size(texts)) ? tr(texts[type]) : tr("Unknown");
}

QString NrvnSensorsInfoWidget::permanencyText(int permanency)
{
    switch (permanency) {
    case 0: return tr("Once");
    case 1: return tr("Always");
    default: return tr("Unknown");
    }
}

// Without a robot id, a registered robot or its data it returns early and leaves the rows as they
// were. The force flag skips only the change check, not these conditions.
void NrvnSensorsInfoWidget::refresh(bool force)
{
    if (robotId_.isEmpty()) return;
    const auto manager = serviceOf<IRobotManager>(*context_);
    const auto robot = manager ? manager->getRobot(robotIdUtf8_) : nullptr;
    const IRobotData* data = robot ? robot->getRobotData() : nullptr;
    if (data == nullptr) return;
    if (!force && !data->isSensorsBriefInfoChanged()) return;
    std::set<int32_t> added;
    std::set<int32_t> removed;
    mergeSensorList(data->getSensorsBriefInfo(), added, removed);
    updateTable(removed);
}

// Replaces sensors_ with the reported list and tells the difference by id. With 1 and 2 known and
// 2 and 3 reported, added gets 3, removed gets 1 and sensors_ ends as 2 and 3. If an id is
// reported twice, the last entry wins. The two sets are only added to, so they should come in
// empty.
void NrvnSensorsInfoWidget::mergeSensorList(const std::vector<SensorBriefInfo>& reported, std::set<int32_t>& added,
                                            std::set<int32_t>& removed)
{
    std::map<int32_t, SensorBriefInfo> latest;
    for (const SensorBriefInfo& sensor : reported) latest[sensor.id] = sensor;
    for (const auto& [id, sensor] : latest)
        if (sensors_.count(id) == 0) added.insert(id);
    for (const auto& [id, sensor] : sensors_)
        if (latest.count(id) == 0) removed.insert(id);
    sensors_ = std::move(latest);
}

void NrvnSensorsInfoWidget::updateTable(const std::set<int32_t>& removed)
{
    // Runs from the bottom up because removeRow() moves the rows below up by one; going down, the
    // row after a removed one would be skipped.
    for (int row = table_->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* item = table_->item(row, idColumn);
        if (item != nullptr && removed.count(item->data(Qt::UserRole).toInt()) > 0) table_->removeRow(row);
    }
    for (const auto& [id, sensor] : sensors_) {
        // The order must match the header labels set in the constructor, since the index here is
        // the column number.
        const QString texts[] = {QString::number(id), typeText(int(sensor.type)),
                                 sensor.isEnabled ? tr("Enabled") : tr("Disabled"),
                                 permanencyText(int(sensor.maskPermanencyType))};
        int row = rowOfSensor(id);
        if (row < 0) {
            row = table_->rowCount();
            table_->insertRow(row);
            auto* idItem = new QTableWidgetItem(texts[0]);
            idItem->setData(Qt::UserRole, id);
            table_->setItem(row, idColumn, idItem);
            for (int column = 1; column < 4; ++column) table_->setItem(row, column, new QTableWidgetItem(texts[column]));
        } else {
            // These items exist, because a row is inserted with all four cells filled. Changing
            // only their text keeps the row's place and selection.
            for (int column = 1; column < 4; ++column) table_->item(row, column)->setText(texts[column]);
        }
    }
}

int NrvnSensorsInfoWidget::rowOfSensor(int32_t id) const
{
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QTableWidgetItem* item = table_->item(row, idColumn);
        if (item != nullptr && item->data(Qt::UserRole).toInt() == id) return row;
    }
    return -1;
}

boost::shared_ptr<ISensorPluginFacade> NrvnSensorsInfoWidget::sensorFacade() const
{
    return serviceOf<ISensorPluginFacade>(*context_);
}

bool NrvnSensorsInfoWidget::canRequestSensorMask() const
{
    return !table_->selectedItems().isEmpty() && sensorFacade() != nullptr;
}

void NrvnSensorsInfoWidget::requestSensorMask(bool isEnabled, bool isAlways)
{
    if (robotId_.isEmpty()) return;
    const auto facade = sensorFacade();
    if (!facade) return;
    std::vector<core::SensorMaskCtrlData> entries;
    std::set<int> rows;
    // selectedItems() gives one item per cell, so a fully selected row turns up four times. The
    // rows set lets only the first through: two selected rows give eight items but two entries.
    for (const QTableWidgetItem* item : table_->selectedItems()) {
        if (!rows.insert(item->row()).second) continue;
        const QTableWidgetItem* idItem = table_->item(item->row(), idColumn);
        if (idItem == nullptr) continue;
        core::SensorMaskCtrlData entry;
        entry.id = idItem->data(Qt::UserRole).toInt();
        entry.isAlways = isAlways;
        entry.isEnabled = isEnabled;
        entries.push_back(entry);
    }
    if (entries.empty()) return;
    facade->applySensorMask("", parentWidget(), robotIdUtf8_, entries);
}

// Empties the map along with the rows, so that the next refresh starts from nothing and appends
// every reported sensor again.
void NrvnSensorsInfoWidget::clearSensors()
{
    label_->clear();
    table_->setRowCount(0);
    sensors_.clear();
}

void NrvnSensorsInfoWidget::onSigRobotDisconnected(QString robotId)
{
    // The signal is sent for whichever robot was removed; one for another robot must not empty
    // this table.
    if (robotId == robotId_) clearSensors();
}

void NrvnSensorsInfoWidget::onSigPDMainUpdate()
{
    refresh(false);
}

void NrvnSensorsInfoWidget::onReqEnableSensor()
{
    requestSensorMask(true, true);
}

// The two disable slots differ only in isAlways; enabling is sent with isAlways set as well.
void NrvnSensorsInfoWidget::onReqDisableSensorOnce()
{
    requestSensorMask(false, false);
}

void NrvnSensorsInfoWidget::onReqDisableSensorAlways()
{
    requestSensorMask(false, true);
}

} // namespace vemo::kairon::pilot_deck
