// The table of the Sensors page: one sensor per row, its whole record in the
// user role of column 0, edited in place through the item delegates, reordered,
// added and deleted from the context menu. New rows get their ID when their
// type is chosen; IDs stay unique. GUI thread.
#pragma once

#include "vexel_cfg_tool/sensors/vexel_cfg_sensor_edit_data.h"

#include <QTableWidget>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;

namespace vemo::kairon::pilot_deck {

class VexelCfgMetadata;

class VexelCfgSensorListWidget : public QTableWidget {
    Q_OBJECT

public:
    enum Column { IdColumn = 0, TypeColumn, BoardColumn, ModelColumn, StatusColumn, XColumn, YColumn, ZColumn,
                  YawColumn, PitchColumn, MinDistanceColumn, MaxDistanceColumn, ColumnCount };

    // Kinds, boards and models come from the metadata.
    VexelCfgSensorListWidget(QWidget* parent, const VexelCfgMetadata& metadata);
    explicit VexelCfgSensorListWidget(QWidget* parent);

    void appendSensor(const VexelCfgSensorEditData& record);
    // Nothing for a row outside the table.
    void updateSensor(int row, const VexelCfgSensorEditData& record);
    // The typed rows in order; a duplicate ID is shown in a box and its row left out.
    std::vector<VexelCfgSensorEditData> sensors();
    int selectedRow() const;
    // The record of a row, cleared when it has none.
    VexelCfgSensorEditData sensorAt(int row) const;
    void moveRow(int from, int to);

    int32_t maxSensorId() const { return maxSensorId_; }
    QMenu& contextMenu() const { return *menu_; }

public slots:
    void onMoveUpClicked(bool checked);
    void onMoveDownClicked(bool checked);
    void onAddNewClicked(bool checked);
    void onDeleteClicked(bool checked);
    void onCommitUserData(int row, int col, QVariant var);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void writeRow(int row, const VexelCfgSensorEditData& record);
    QTableWidgetItem& cell(int row, int col);
    void chooseType(int row, const QString& type);
    bool isSensorIdUsed(int exceptRow, int32_t id) const;
    void reportDuplicate(int32_t id);

    const VexelCfgMetadata& metadata_;
    QMenu* menu_;
    QAction* moveUp_;
    QAction* moveDown_;
    QAction* add_;
    QAction* delete_;
    int32_t maxSensorId_ = -1;
};

} // namespace vemo::kairon::pilot_deck
