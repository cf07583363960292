/*
 * Shows the errors of a robot's health report in a table and sends requests to clear them. A
 * report enters through updateFromRobotData(), is merged into the store by id, and the table is
 * rebuilt from the store. Presses go the other way: the id in the row finds the record, the
 * request goes to the selected robot's controller, and the record is marked and its row painted
 * grey. The store is the truth and the table a copy of it; stale_ records that the two have
 * parted, which makes the next report rebuild the table even if its errors are unchanged.
 */
#include "main/nrvn_base_health_info_form.h"

#include "main/find_service.h"

#include "context/application_context.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_robot.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace vemo::kairon::pilot_deck {
namespace {

using features::system_resource::BaseError;

// Must match both the header labels and the texts in rebuildTable(), which are indexed up to this
// count.
constexpr int columnCount = 9;
const QColor clearedColour(128, 128, 128, 255);

// The cleared mark outweighs the level. A level without a case, such as 3, gets the same grey as a
// cleared row; its level column then reads "Unknown".
QColor rowColour(const NrvnBaseHealthInfoForm::Record& record)
{
    if (record.cleared) return clearedColour;
    switch (record.error.level) {
    case 0: return {192, 192, 192, 255};
    case 1: return {255, 255, 255, 255};
    case 2: return {128, 128, 255, 255};
    case 4: return {255, 0, 0, 255};
    default: return clearedColour;
    }
}

// Compares in order, so the same errors in another order count as a change, as does a different
// length. Every field shown in the table has to be compared here, or a change in it alone would
// not reach the screen.
bool sameErrors(const std::vector<BaseError>& a, const std::vector<BaseError>& b)
{
    const auto same = [](const BaseError& x, const BaseError& y) {
        return x.id == y.id && x.errorCode == y.errorCode && x.level == y.level && x.component == y.component &&
               x.componentErrorCode == y.componentErrorCode && x.message == y.message &&
               x.componentErrorType == y.componentErrorType &&
               x.componentErrorDeviceId == y.componentErrorDeviceId;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// Looked up for each request, so it reaches the robot selected at that moment. Null when the
// manager, the robot or its controller is missing.
std::shared_ptr<robot_platforms::kairon::ctrl::Controller> selectedController()
{
    const auto manager = findService<IRobotManager>(*context::getApplicationContext());
    const auto robot = manager ? manager->getSelectedRobot() : nullptr;
    return robot ? robot->getController() : nullptr;
}

// False when there is no robot or controller to send it to.
bool sendClear(uint32_t errorCode)
{
    const auto controller = selectedController();
    if (!controller) return false;
    // The request is not followed: the next health report shows the outcome.
    controller->clearRobotHealth(static_cast<int>(errorCode));
    return true;
}

} // namespace

NrvnBaseHealthInfoForm::NrvnBaseHealthInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("NrvnBaseHealthInfoForm");
    setWindowTitle(tr("Base Health Info of Robot"));
    resize(900, 220);
    setMinimumSize(750, 220);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    container_ = new QWidget(this);
    container_->setObjectName("verticalLayoutWidget");
    // Only a starting geometry: no layout ties the container to the dialog, and resizeEvent()
    // places it from then on.
    container_->setGeometry(10, 10, 871, 201);
    layout_ = new QVBoxLayout(container_);
    layout_->setObjectName("verticalLayout_Main");
    layout_->setSpacing(6);
    layout_->setContentsMargins(0, 0, 0, 0);
    auto* bottom = new QHBoxLayout;
    bottom->setObjectName("horizontalLayout_Bottom");
    bottom->setSpacing(6);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    clearAll_ = new QPushButton(tr("Clear All"), container_);
    clearAll_->setObjectName("btnClearAll");
    bottom->addWidget(clearAll_);
    layout_->addLayout(bottom);
    table_ = new QTableWidget(container_);
    table_->setObjectName("tableWidgetInfoList");
    table_->setColumnCount(columnCount);
    table_->setHorizontalHeaderLabels({tr("  "), tr("ID"), tr("ErrorCode"), tr("Level"), tr("Component"),
                                       tr("ComponentError"), tr("ErrorType"), tr("DeviceID"), tr("Message")});
    table_->horizontalHeader()->setStretchLastSection(true);
    // Each header shows its whole text; the table scrolls sideways when they outgrow it.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->hide();
    layout_->addWidget(table_);

    connect(clearAll_, &QPushButton::clicked, this, &NrvnBaseHealthInfoForm::onBtnClearAllClicked);
    connect(table_, &QTableWidget::cellPressed, this, &NrvnBaseHealthInfoForm::onInfoTableCellPressed);
}

QString NrvnBaseHealthInfoForm::levelText(int32_t level)
{
    switch (level) {
    case 0: return "Healthy";
    case 1: return "Warn";
    case 2: return "Error";
    case 4: return "Fatal";
    default: return "Unknown";
    }
}

// The number is an index into the list: 4 gives "Sensor", while 5 and negative values give
// "Unknown".
QString NrvnBaseHealthInfoForm::componentText(int32_t component)
{
    static const char* const texts[] = {"User", "System", "Power", "Motion", "Sensor"};
    return component >= 0 && component < int32_t(std::size(texts)) ? texts[component] : "Unknown";
}

void NrvnBaseHealthInfoForm::updateFromRobotData(const IRobotData& data)
{
    updateBaseErrors(data.getBaseHealthInfo().errors);
}

void NrvnBaseHealthInfoForm::updateBaseErrors(const std::vector<BaseError>& errors)
{
    // stale_ starts out true, so the first report builds the table even when it is empty and
    // equals the empty lastErrors_.
    if (!stale_ && sameErrors(errors, lastErrors_)) return;
    lastErrors_ = errors;
    std::set<int32_t> ids;
    for (const BaseError& error : errors) {
        ids.insert(error.id);
        // Only the error is replaced, so a known id keeps its cleared mark, and a new id starts
        // uncleared. If an id occurs twice in the report, the later entry wins and there is one
        // row.
        store_[error.id].error = error;
    }
    // Drops what the robot no longer reports. With 3 (cleared) and 7 in the store and 7 and 9 in
    // the report, 3 goes, 7 keeps its mark and 9 is new. Should 3 come back later, it starts
    // uncleared in its level colour.
    for (auto it = store_.begin(); it != store_.end();) it = ids.count(it->first) ? std::next(it) : store_.erase(it);
    rebuildTable();
}

void NrvnBaseHealthInfoForm::rebuildTable()
{
    // Deletes the old cells but keeps the headers. Rows then follow the map's order, ascending by
    // id, whatever the order of the report.
    table_->clearContents();
    table_->setRowCount(int(store_.size()));
    int row = 0;
    for (const auto& [id, record] : store_) {
        const BaseError& error = record.error;
        const QStringList texts = {tr("Clear"),
                                   QString::number(error.id),
                                   QString::number(error.errorCode),
                                   levelText(error.level),
                                   componentText(error.component),
                                   QString::number(error.componentErrorCode),
                                   QString::number(error.componentErrorType),
                                   QString::number(error.componentErrorDeviceId),
                                   QString::fromStdString(error.message)};
        const QBrush brush(rowColour(record));
        for (int column = 0; column < columnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column == 0) item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(brush);
            // The table takes ownership of the item, and the next clearContents() deletes it.
            table_->setItem(row, column, item);
        }
        ++row;
    }
    stale_ = false;
}

void NrvnBaseHealthInfoForm::paintRow(int row, const QColor& colour)
{
    for (int column = 0; column < table_->columnCount(); ++column) {
        if (QTableWidgetItem* item = table_->item(row, column)) item->setForeground(QBrush(colour));
    }
}

void NrvnBaseHealthInfoForm::onInfoTableCellPressed(int row, int column)
{
    if (column != 0) return;
    const QTableWidgetItem* idCell = table_->item(row, 1);
    // Without a controller a press changes nothing, not even a row whose record is gone.
    if (idCell == nullptr || !selectedController()) return;
    // The record is found by the id written in column 1, not by the row number, so the lookup
    // still holds after a row has been removed.
    const auto found = store_.find(idCell->text().toInt());
    if (found == store_.end()) {
        table_->removeRow(row);
        // The row was removed without a rebuild, so the next report must not be skipped as
        // unchanged.
        stale_ = true;
        return;
    }
    Record& record = found->second;
    // Already requested: the row is only painted again and no second request goes out.
    if (record.cleared) {
        paintRow(row, clearedColour);
        return;
    }
    // Marked only once the request went out; otherwise the row keeps its level colour.
    if (!sendClear(record.error.errorCode)) return;
    record.cleared = true;
    paintRow(row, clearedColour);
}

// Sends one request per record, including those already marked as cleared. The controller is
// looked up again for each one, so some may go out and others not.
void NrvnBaseHealthInfoForm::onBtnClearAllClicked()
{
    if (!selectedController()) return;
    bool sentAll = true;
    for (auto& [id, record] : store_) {
        if (sendClear(record.error.errorCode))
            record.cleared = true;
        else
            sentAll = false;
    }
    // If all went out, painting in place is enough and leaves selection and scroll position alone.
    // Otherwise the rows differ, and a rebuild gives each the colour of its own record.
    if (sentAll) {
        for (int row = 0; row < table_->rowCount(); ++row) paintRow(row, clearedColour);
    } else {
        rebuildTable();
    }
}

void NrvnBaseHealthInfoForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit signalClosed();
}

void NrvnBaseHealthInfoForm::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    // Keeps a margin of 16 on every side: a dialog of 900 by 220 gives a container of 868 by 188.
    container_->setGeometry(16, 16, size.width() - 32, size.height() - 32);
}

} // namespace vemo::kairon::pilot_deck
