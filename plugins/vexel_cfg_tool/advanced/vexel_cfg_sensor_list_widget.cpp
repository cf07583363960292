/*
 * Shows sensor records as table rows and lets the user edit, order, add and delete them. The
 * record in the ID cell's user role is what callers get back; the other cells display it and feed
 * edits into it. A delegate's commit reaches onCommitUserData, which changes one member of that
 * record, or builds a fresh record when a type is chosen. New IDs come from maxSensorId_, which
 * appended records and accepted ID edits can raise and nothing lowers.
 */
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_list_widget.h"

#include "vexel_cfg_tool/advanced/item_delegates.h"
#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/helpers/json_variant.h"
#include "vexel_cfg_tool/metadata/enum_item_text.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "host_api/widgets/prompt_runner.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>
#include <set>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const depthCameraType = "depth_camera";

// Columns 5 to 11; the pose members are reached through the record.
boost::optional<double>& optionalOf(VexelCfgSensorEditData& record, int col)
{
    switch (col) {
    case VexelCfgSensorListWidget::XColumn:
        return record.pose.x;
    case VexelCfgSensorListWidget::YColumn:
        return record.pose.y;
    case VexelCfgSensorListWidget::ZColumn:
        return record.pose.z;
    case VexelCfgSensorListWidget::YawColumn:
        return record.pose.yaw;
    case VexelCfgSensorListWidget::PitchColumn:
        return record.pose.pitch;
    case VexelCfgSensorListWidget::MinDistanceColumn:
        return record.minDistance;
    // Stands for MaxDistanceColumn, but takes any unlisted column too, so callers must pass
    // XColumn or later.
    default:
        return record.maxDistance;
    }
}

void setEditable(QTableWidgetItem& item, bool editable)
{
    item.setFlags(editable ? item.flags() | Qt::ItemIsEditable : item.flags() & ~Qt::ItemIsEditable);
}

} // namespace

VexelCfgSensorListWidget::VexelCfgSensorListWidget(QWidget* parent)
    : VexelCfgSensorListWidget(parent, VexelCfgMetadata::instance())
{
}

// The metadata is kept by reference and must outlive the table.
VexelCfgSensorListWidget::VexelCfgSensorListWidget(QWidget* parent, const VexelCfgMetadata& metadata)
    : QTableWidget(parent), metadata_(metadata), menu_(new QMenu(this)), moveUp_(new QAction(tr("Move Up"), this)),
      moveDown_(new QAction(tr("Move Down"), this)), add_(new QAction(tr("Add"), this)),
      delete_(new QAction(tr("Delete"), this))
{
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("Id"), tr("Type"), tr("Sensor Board"), tr("Model"), tr("Status"), tr("X (m)"),
                               tr("Y (m)"), tr("Z (m)"), tr("Yaw (rad)"), tr("Pitch (rad)"), tr("Min Distance (m)"),
                               tr("Max Distance (m)")});
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    // The usual widths, wider where a header's text needs more (the style's
    // padding, a larger font, a longer translation), so no header is cut.
    for (int col = 0; col < ColumnCount; ++col) {
        const int usual = col == IdColumn ? 40 : (col >= StatusColumn && col <= PitchColumn) ? 70 : columnWidth(col);
        setColumnWidth(col, std::max(usual, horizontalHeader()->sectionSizeHint(col)));
    }
    // A double click opens an editor just on cells whose item is flagged editable, so setEditable
    // decides what can be changed in each row.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setVisible(false);

    menu_->addAction(moveUp_);
    menu_->addAction(moveDown_);
    menu_->addSeparator();
    menu_->addAction(add_);
    menu_->addAction(delete_);
    connect(moveUp_, &QAction::triggered, this, &VexelCfgSensorListWidget::onMoveUpClicked);
    connect(moveDown_, &QAction::triggered, this, &VexelCfgSensorListWidget::onMoveDownClicked);
    connect(add_, &QAction::triggered, this, &VexelCfgSensorListWidget::onAddNewClicked);
    connect(delete_, &QAction::triggered, this, &VexelCfgSensorListWidget::onDeleteClicked);

    auto* numbers = new NumericDelegate(this);
    // The order matters: entries 0 to 4 serve the columns of the same index, and the last one
    // serves the rest.
    const std::vector<UserDataDelegate*> delegates = {
        new SpinBoxDelegate(0, 1000, 1, this),
        new ComboBoxDelegate(metadata_.sensorKinds(), this),
        new ComboBoxDelegate(metadata_.sensorBoards(), this),
        new DynamicComboBoxDelegate(metadata_.componentModelTable(), this),
        new CheckBoxDelegate(tr("Disabled"), tr("Enabled"), this),
        numbers,
    };
    // The index is capped at 5, so StatusColumn (4) gets its own delegate while XColumn (5)
    // through MaxDistanceColumn (11) share the numeric one.
    for (int col = 0; col < ColumnCount; ++col)
        setItemDelegateForColumn(col, delegates[std::min<std::size_t>(col, delegates.size() - 1)]);
    // Goes over the delegates and not the columns, so the shared numeric delegate is connected
    // once and a commit is handled once.
    for (UserDataDelegate* delegate : delegates)
        connect(delegate, &UserDataDelegate::commitUserData, this, &VexelCfgSensorListWidget::onCommitUserData);
}

// Creates a missing item on first use, so callers can write to any column of an existing row. The
// table owns the item; the reference is good until the item is replaced or its row removed.
QTableWidgetItem& VexelCfgSensorListWidget::cell(int row, int col)
{
    QTableWidgetItem* found = item(row, col);
    if (!found) {
        found = new QTableWidgetItem;
        found->setBackground(QColor(80, 80, 80, 255));
        setItem(row, col, found);
    }
    return *found;
}

void VexelCfgSensorListWidget::appendSensor(const VexelCfgSensorEditData& record)
{
    // Keeps the counter at or above each loaded ID, so that chooseType can take the next number
    // without searching the rows.
    maxSensorId_ = std::max(maxSensorId_, record.id);
    const int row = rowCount();
    insertRow(row);
    writeRow(row, record);
}

void VexelCfgSensorListWidget::updateSensor(int row, const VexelCfgSensorEditData& record)
{
    if (row < 0 || row >= rowCount())
        return;
    writeRow(row, record);
}

// Rewrites all cells and their edit flags from the record, so a row can be filled or refreshed
// with the same call.
void VexelCfgSensorListWidget::writeRow(int row, const VexelCfgSensorEditData& record)
{
    // For a depth camera the board, model and status cells are locked, while the ID and the
    // numeric columns stay editable. The type cell is locked for all records written here.
    const bool hubEditable = record.type != QLatin1String(depthCameraType);
    QTableWidgetItem& id = cell(row, IdColumn);
    id.setText(QString::number(record.id));
    id.setData(Qt::UserRole, sensorToVariant(record));
    setEditable(id, true);
    QTableWidgetItem& type = cell(row, TypeColumn);
    type.setText(nameOrNullText(metadata_.findSensorKind(record.type)));
    setEditable(type, false);
    QTableWidgetItem& board = cell(row, BoardColumn);
    board.setText(nameOrNullText(metadata_.findSensorBoard(record.board)));
    setEditable(board, hubEditable);
    QTableWidgetItem& model = cell(row, ModelColumn);
    model.setText(nameOrNullText(metadata_.findComponentModel(record.type, record.model)));
    // This cell's user role carries the sensor type, not the model number; the number itself stays
    // in the record.
    model.setData(Qt::UserRole, record.type);
    setEditable(model, hubEditable);
    QTableWidgetItem& status = cell(row, StatusColumn);
    status.setText(record.disabled ? tr("Disabled") : tr("Enabled"));
    // The check box opens as the cell reads, so a confirm keeps the state.
    status.setData(Qt::UserRole, record.disabled);
    setEditable(status, hubEditable);
    // optionalOf hands out a mutable reference, so it needs a copy of the const record.
    VexelCfgSensorEditData copy = record;
    for (int col = XColumn; col < ColumnCount; ++col) {
        QTableWidgetItem& value = cell(row, col);
        value.setText(optionalDoubleToText(optionalOf(copy, col)));
        setEditable(value, true);
    }
}

VexelCfgSensorEditData VexelCfgSensorListWidget::sensorAt(int row) const
{
    const QTableWidgetItem* id = item(row, IdColumn);
    return id ? sensorFromVariant(id->data(Qt::UserRole)) : VexelCfgSensorEditData();
}

std::vector<VexelCfgSensorEditData> VexelCfgSensorListWidget::sensors()
{
    std::vector<VexelCfgSensorEditData> records;
    std::set<int32_t> ids;
    for (int row = 0; row < rowCount(); ++row) {
        VexelCfgSensorEditData record = sensorAt(row);
        if (record.type.isEmpty())
            continue;
        // The first row with an ID wins. IDs 3, 5, 3 return the first two rows and show one box
        // for 3, and each further call shows it again.
        if (!ids.insert(record.id).second) {
            reportDuplicate(record.id);
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

void VexelCfgSensorListWidget::reportDuplicate(int32_t id)
{
    showCriticalMessage(this, tr("add Sensor"), tr("Sensor ID duplicated: %1").arg(id));
}

int VexelCfgSensorListWidget::selectedRow() const
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

// Compares the displayed IDs. The edited row is skipped so that confirming its unchanged ID is not
// taken for a duplicate.
bool VexelCfgSensorListWidget::isSensorIdUsed(int exceptRow, int32_t id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (row == exceptRow)
            continue;
        const QTableWidgetItem* cellItem = item(row, IdColumn);
        const int shown = cellItem ? cellItem->text().toInt() : 0;
        if (shown == id)
            return true;
    }
    return false;
}

void VexelCfgSensorListWidget::onCommitUserData(int row, int col, QVariant var)
{
    if (row < 0 || row >= rowCount())
        return;
    // Choosing a type builds a whole new record, so it does not go through the read, change and
    // store steps below.
    if (col == TypeColumn) {
        chooseType(row, var.toString());
        return;
    }
    VexelCfgSensorEditData record = sensorAt(row);
    switch (col) {
    case IdColumn:
    {
        const int32_t id = var.toInt();
        if (isSensorIdUsed(row, id)) {
            reportDuplicate(id);
            // The record still has the old ID, so the cell text is put back to match it. With rows
            // 3 and 5, entering 5 in the first shows the box and returns that cell to 3.
            cell(row, IdColumn).setText(QString::number(record.id));
        } else {
            record.id = id;
            // A row added later must not be handed this ID.
            maxSensorId_ = std::max(maxSensorId_, id);
        }
        break;
    }
    case BoardColumn:
        record.board = var.toString();
        break;
    case ModelColumn:
    {
        const Json::Value model = variantToJson(var);
        // asInt throws on a value that cannot be converted, so such a model becomes 0.
        record.model = model.isConvertibleTo(Json::intValue) ? model.asInt() : 0;
        break;
    }
    case StatusColumn:
        record.disabled = var.toBool();
        break;
    default:
    {
        const QString text = var.toString();
        // Clearing the cell makes the value absent, which is not the same as 0.
        optionalOf(record, col) = text.isEmpty() ? boost::none : boost::make_optional(textToDouble(text));
        break;
    }
    }
    // Without this store the edit would exist in the cell text alone and be lost to sensorAt and
    // sensors.
    cell(row, IdColumn).setData(Qt::UserRole, sensorToVariant(record));
}

void VexelCfgSensorListWidget::chooseType(int row, const QString& type)
{
    for (int col = 0; col < ColumnCount; ++col)
        setEditable(cell(row, col), col != TypeColumn);
    VexelCfgSensorEditData record;
    record.type = type;
    // The counter starts at -1, so the first sensor in a fresh table gets 0; after loading IDs 3
    // and 7 the next one is 8.
    record.id = ++maxSensorId_;
    if (type == QLatin1String(depthCameraType)) {
        record.driver = QStringLiteral("messaging");
    } else {
        // Sensors other than depth cameras start with the first listed board and the first model
        // for their type. An empty list, or a first model that is not convertible to an integer,
        // leaves the record's initial value.
        if (!metadata_.sensorBoards().empty())
            record.board = QString::fromStdString(metadata_.sensorBoards().front().value.asString());
        const std::vector<EnumItemMetadata> models = metadata_.componentModels(type);
        if (!models.empty() && models.front().value.isConvertibleTo(Json::intValue))
            record.model = models.front().value.asInt();
    }
    updateSensor(row, record);
    // The row is usually selected already, so Qt sends no signal of its own when its type changes.
    // Emitting it here, after the record is stored, lets a listener read the new record and open
    // its editor.
    if (type == QLatin1String(depthCameraType))
        emit itemSelectionChanged();
}

// The target is an insertion point counted before the move, from 0 to rowCount. Moving row 1 down
// to 3 inserts an empty row at 3, takes the cells of row 1 and removes it, leaving the sensor at
// row 2. Moving row 2 up to 1 inserts at 1, which pushes the source to 3, hence the increment.
void VexelCfgSensorListWidget::moveRow(int from, int to)
{
    if (from == to || to < 0 || to > rowCount() || from < 0 || from >= rowCount())
        return;
    insertRow(to);
    if (to < from)
        ++from;
    // takeItem releases each item without deleting it, so the record, flags and colours travel
    // with the cells.
    for (int col = 0; col < ColumnCount; ++col)
        setItem(to, col, takeItem(from, col));
    removeRow(from);
    selectRow(from < to ? to - 1 : to);
}

void VexelCfgSensorListWidget::onMoveUpClicked(bool)
{
    const int row = selectedRow();
    // For the first row the target is -1, which moveRow ignores.
    if (row >= 0)
        moveRow(row, row - 1);
}

void VexelCfgSensorListWidget::onMoveDownClicked(bool)
{
    const int row = selectedRow();
    // The target is two on because it names the gap after the next row. From the last of four rows
    // it is 5, beyond the count, and moveRow does nothing.
    if (row >= 0)
        moveRow(row, row + 2);
}

void VexelCfgSensorListWidget::onAddNewClicked(bool)
{
    const int selected = selectedRow();
    // Goes directly below the selected row, or to the top without a selection. Until a type is
    // chosen the other cells are locked and the row has no record.
    const int row = selected < 0 ? 0 : selected + 1;
    insertRow(row);
    for (int col = 0; col < ColumnCount; ++col)
        setEditable(cell(row, col), col == TypeColumn);
}

void VexelCfgSensorListWidget::onDeleteClicked(bool)
{
    const int row = selectedRow();
    // maxSensorId_ stays as it is, so a later new row does not get the deleted sensor's ID.
    if (row >= 0)
        removeRow(row);
}

void VexelCfgSensorListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // itemAt expects viewport coordinates. Move and delete act on the selected row, so they are
    // offered just when the pointer is over that selection.
    const QTableWidgetItem* under = itemAt(viewport()->mapFromGlobal(event->globalPos()));
    const bool onSelected = under && under->isSelected();
    moveUp_->setVisible(onSelected);
    moveDown_->setVisible(onSelected);
    delete_->setVisible(onSelected);
    add_->setVisible(true);
    PromptRunner::current().runMenu(*menu_, event->globalPos());
}

} // namespace vemo::kairon::pilot_deck
