// The editor's sensors item: the sensors table beside its element editor (Add,
// OK, Delete). It fills the table from a record's sensors and back, loads the
// editor from the selected row, and marks "base.sensors" set on every change.
// The editor form owns it and answers its sensor slots and helpers through it.
// GUI thread.
#pragma once

#include "config_tool/document/robot_config.h"

#include <QVariant>

#include <functional>
#include <vector>

class QWidget;

namespace Ui {
class NrvnConfigToolForm;
}

namespace vemo::kairon::pilot_deck {

class ConfigSensorList {
public:
    // window: the critical box's parent; mayShowButtons: whether the editor's
    // buttons may be switched (in public mode only for a public item).
    ConfigSensorList(Ui::NrvnConfigToolForm& ui, QWidget& window, ConfigItemSet& selectedItems,
                     std::function<bool(const char* key)> mayShowButtons);

    bool isIdListed(int id) const;
    void show(const std::vector<SensorConfig>& sensors);
    void read(std::vector<SensorConfig>& out) const;
    void resetEditor();
    // The hidden column's value from the editor; only a depth camera keeps its filter fields.
    QVariant buildDetail(int type) const;

    void selectionChanged();
    // A duplicate id is refused with a critical box.
    void add();
    void modify();
    void remove();

private:
    void fillRow(int row);
    bool hasSelectedRow() const;

    Ui::NrvnConfigToolForm& ui_;
    QWidget& window_;
    ConfigItemSet& selectedItems_;
    const std::function<bool(const char*)> mayShowButtons_;
    int selectedRow_ = -1;
};

} // namespace vemo::kairon::pilot_deck
