/*
 * Builds the page from two groups of document-bound fields and a table of ranges, and carries
 * their values between the JSON document and the screen. Each table cell keeps its exact number in
 * the user role, and both the edit boxes and saving read that number instead of the displayed
 * text. Selecting a row swaps Add for OK and Delete; each of the three buttons changes the table,
 * marks it edited and resets the panel. Loading records whether the range list could be read, and
 * saving uses that together with the edited mark to choose what to write.
 */
#include "vexel_cfg_tool/advanced/vexel_cfg_lidar_stk_page_widget.h"

#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/helpers/json_path.h"
#include "vexel_cfg_tool/model/device_config_readers.h"
#include "vexel_cfg_tool/widgets/config_widget_factory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const aperturePath = "lidar.aperture";

// The path says where the field's value sits in the document. The callers here pass a default
// whose JSON kind fits the data type, such as 0.0 for Float and false for Bool.
ConfigItemMetadata subitem(const char* path, const QString& name, DisplayType display, DataType data,
                           Json::Value value)
{
    ConfigItemMetadata item;
    item.kairon_path = path;
    item.name = name.toStdString();
    item.display_type = display;
    item.data_type = data;
    item.default_value = std::move(value);
    return item;
}

// The group gets no path of its own. Its subitems carry full paths, so a field can be grouped
// without sharing a prefix, as lidar.reverse_installation is under the pose.
ConfigItemMetadata group(const QString& name, std::vector<ConfigItemMetadata> subitems)
{
    ConfigItemMetadata item;
    item.name = name.toStdString();
    item.display_type = DisplayType::Combined;
    item.data_type = DataType::Object;
    item.subitems = std::move(subitems);
    return item;
}

} // namespace

VexelCfgLidarStkPageWidget::VexelCfgLidarStkPageWidget(QWidget* parent)
    : VexelCfgPageWidget(parent), table_(new QTableWidget(this)), startEdit_(new QLineEdit(this)),
      sizeEdit_(new QLineEdit(this)), addButton_(new QPushButton(tr("Add"), this)),
      modifyButton_(new QPushButton(tr("OK"), this)), deleteButton_(new QPushButton(tr("Delete"), this))
{
    fillerEnabled = false;
    label()->hide();
    const ConfigItemMetadata pose = group(
        tr("Installation Pose"),
        {subitem("lidar.installation_pose.x", tr("X (m)"), DisplayType::Textbox, DataType::Float, 0.0),
         subitem("lidar.installation_pose.y", tr("Y (m)"), DisplayType::Textbox, DataType::Float, 0.0),
         subitem("lidar.installation_pose.yaw", tr("Yaw (rad)"), DisplayType::Textbox, DataType::Float, 0.0),
         subitem("lidar.reverse_installation", tr("Lidar Reverse Installation"), DisplayType::Checkbox,
                 DataType::Bool, false)});
    const ConfigItemMetadata common = group(
        tr("Common"),
        {subitem("lidar.hibernate_time", tr("Hibernate After (s)"), DisplayType::Textbox, DataType::Integer, 0),
         subitem("lidar.filter_out_radius", tr("Filter Out Radius (m)"), DisplayType::Textbox, DataType::Float,
                 0.0)});
    addConfigWidget(createConfigWidget(pose, nullptr));
    addConfigWidget(createConfigWidget(common, nullptr));

    table_->setColumnCount(2);
    table_->setHorizontalHeaderLabels({tr("Start"), tr("Size")});
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(new QLabel(tr("Aperture"), this));
    tableColumn->addWidget(table_);

    auto* editColumn = new QVBoxLayout;
    editColumn->addWidget(new QLabel(tr("Edit Aperture Range"), this));
    editColumn->addWidget(new QLabel(tr("Aperture Range Start (rad)"), this));
    editColumn->addWidget(startEdit_);
    editColumn->addWidget(new QLabel(tr("Aperture Range Size (rad)"), this));
    editColumn->addWidget(sizeEdit_);
    for (QLineEdit* edit : {startEdit_, sizeEdit_}) {
        edit->setMinimumWidth(192);
        edit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    editColumn->addSpacing(16);
    for (QPushButton* button : {addButton_, modifyButton_, deleteButton_})
        editColumn->addWidget(button);
    editColumn->addStretch();

    auto* row = new QHBoxLayout;
    row->addLayout(tableColumn);
    row->addLayout(editColumn);
    listLayout()->addLayout(row);

    connect(addButton_, &QPushButton::clicked, this, &VexelCfgLidarStkPageWidget::onLidarApertureAddButtonClicked);
    connect(modifyButton_, &QPushButton::clicked, this,
            &VexelCfgLidarStkPageWidget::onLidarApertureModifyButtonClicked);
    connect(deleteButton_, &QPushButton::clicked, this,
            &VexelCfgLidarStkPageWidget::onLidarApertureDeleteButtonClicked);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            &VexelCfgLidarStkPageWidget::onLidarAperturesListSelectionChanged);
    resetEditPanel();
}

// Clearing a live selection emits itemSelectionChanged, whose slot calls back into this method.
// The nested call finds nothing selected, so its own clearSelection changes nothing and the
// recursion ends there.
void VexelCfgLidarStkPageWidget::resetEditPanel()
{
    selectedRow_ = -1;
    table_->clearSelection();
    addButton_->show();
    modifyButton_->hide();
    deleteButton_->hide();
    startEdit_->setText("0");
    sizeEdit_->setText("0");
}

// Replaces both cells; the table takes ownership of the new items and deletes the old ones. The
// user role keeps the unrounded radians, so repeated loading and saving does not pass through the
// degrees text: a start of 1.5708 is shown as about 90 but saved as 1.5708.
void VexelCfgLidarStkPageWidget::writeRow(int row, double start, double size)
{
    const double values[2] = {start, size};
    for (int col = 0; col < 2; ++col) {
        auto* cell = new QTableWidgetItem(radiansToDegreesText(values[col]));
        cell->setData(Qt::UserRole, values[col]);
        table_->setItem(row, col, cell);
    }
}

void VexelCfgLidarStkPageWidget::onLidarApertureAddButtonClicked()
{
    // The old row count is the index of the new last row. Both cells are filled at once because
    // the selection slot and saveConfig use them without a null check.
    const int row = table_->rowCount();
    table_->insertRow(row);
    writeRow(row, textToDouble(startEdit_->text()), textToDouble(sizeEdit_->text()));
    apertureEdited_ = true;
    resetEditPanel();
}

void VexelCfgLidarStkPageWidget::onLidarApertureModifyButtonClicked()
{
    if (selectedRow_ < 0 || selectedRow_ >= table_->rowCount())
        return;
    // The boxes must be read before resetEditPanel, which sets them back to 0 and forgets the
    // selected row.
    writeRow(selectedRow_, textToDouble(startEdit_->text()), textToDouble(sizeEdit_->text()));
    apertureEdited_ = true;
    resetEditPanel();
}

void VexelCfgLidarStkPageWidget::onLidarApertureDeleteButtonClicked()
{
    if (selectedRow_ < 0 || selectedRow_ >= table_->rowCount())
        return;
    // Removing the row can move the selection and run the selection slot, so the panel is reset
    // afterwards and ends in the Add state.
    table_->removeRow(selectedRow_);
    apertureEdited_ = true;
    resetEditPanel();
}

void VexelCfgLidarStkPageWidget::onLidarAperturesListSelectionChanged()
{
    // Whole rows are selected one at a time, so any selected cell gives the row. An empty
    // selection returns the panel to adding.
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    selectedRow_ = selected.isEmpty() ? -1 : selected.first()->row();
    if (selectedRow_ < 0 || selectedRow_ >= table_->rowCount()) {
        resetEditPanel();
        return;
    }
    // The boxes take the stored radians, not the cell text in degrees, because the button handlers
    // store what they read from the boxes without conversion.
    startEdit_->setText(doubleToText(table_->item(selectedRow_, 0)->data(Qt::UserRole).toDouble()));
    sizeEdit_->setText(doubleToText(table_->item(selectedRow_, 1)->data(Qt::UserRole).toDouble()));
    addButton_->hide();
    modifyButton_->show();
    deleteButton_->show();
}

bool VexelCfgLidarStkPageWidget::loadConfig(config::TargetConfigType type, const Json::Value& document,
                                            VexelCfgUiHelper* helper)
{
    if (type != config::Kairon)
        return true;
    // Everything left from the previous document goes first. A kept unread value or edited mark
    // would otherwise decide what is saved into the new document.
    resetEditPanel();
    table_->setRowCount(0);
    unreadAperture_ = boost::none;
    apertureEdited_ = false;
    const bool loaded = CombinedConfigWidget::loadConfig(config::Kairon, document, helper);
    const Json::Value* aperture = jsonValueAtPath(document, aperturePath);
    if (!aperture)
        return loaded;
    // A value that is not a list gives no rows, so the whole of it is kept for saveConfig to put
    // back.
    if (!aperture->isArray()) {
        unreadAperture_ = *aperture;
        return false;
    }
    // Filled by the parser as it goes, so it can hold some records even when parsing fails or
    // throws.
    std::vector<LidarAperture> records;
    bool parsed = false;
    try {
        parsed = parseLidarApertureList(*aperture, records);
    } catch (const std::exception&) {
        // A member of the wrong kind; the records before it stay.
    }
    // Keeps the complete value, not just the part that failed. With three ranges and a wrong
    // member in the third, the table shows two rows, and saving without an edit still writes all
    // three.
    if (!parsed)
        unreadAperture_ = *aperture;
    table_->setRowCount(static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        writeRow(static_cast<int>(i), records[i].start, records[i].size);
    return loaded;
}

bool VexelCfgLidarStkPageWidget::saveConfig(config::TargetConfigType type, Json::Value& document,
                                            VexelCfgUiHelper* helper)
{
    if (type != config::Kairon)
        return true;
    const bool saved = CombinedConfigWidget::saveConfig(config::Kairon, document, helper);
    // An unread value wins until the first add, modify or delete. From then on the table alone is
    // written, so the entries it could not show are dropped, even if the edit leaves it with no
    // rows.
    if (unreadAperture_ && !apertureEdited_) {
        makeJsonValueAtPath(document, aperturePath) = *unreadAperture_;
    } else if (table_->rowCount() > 0) {
        Json::Value list(Json::arrayValue);
        for (int row = 0; row < table_->rowCount(); ++row) {
            Json::Value range(Json::objectValue);
            range["start"] = table_->item(row, 0)->data(Qt::UserRole).toDouble();
            range["size"] = table_->item(row, 1)->data(Qt::UserRole).toDouble();
            list.append(range);
        }
        makeJsonValueAtPath(document, aperturePath) = list;
    } else {
        // With no rows the member is taken out of the document instead of being written as an
        // empty list.
        removeJsonValueAtPath(document, aperturePath);
    }
    return saved;
}

} // namespace vemo::kairon::pilot_deck
