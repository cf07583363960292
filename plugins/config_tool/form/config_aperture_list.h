// The editor's lidar aperture item: the apertures table (start and size in
// radians, shown in degrees) beside its element editor (Add, OK, Delete). It
// marks "lidar.aperture" set on every change. The editor form owns it and
// answers its aperture slots and helpers through it. GUI thread.
#pragma once

#include "config_tool/document/robot_config.h"

#include <functional>
#include <vector>

namespace Ui {
class NrvnConfigToolForm;
}

namespace vemo::kairon::pilot_deck {

class ConfigApertureList {
public:
    // mayShowButtons: whether the editor's buttons may be switched (in public
    // mode only for a public item).
    ConfigApertureList(Ui::NrvnConfigToolForm& ui, ConfigItemSet& selectedItems,
                       std::function<bool(const char* key)> mayShowButtons);

    void show(const std::vector<ApertureRange>& apertures);
    void read(std::vector<ApertureRange>& out) const;
    void resetEditor();

    void selectionChanged();
    void add();
    void modify();
    void remove();

private:
    void fillRow(int row);
    bool hasSelectedRow() const;

    Ui::NrvnConfigToolForm& ui_;
    ConfigItemSet& selectedItems_;
    const std::function<bool(const char*)> mayShowButtons_;
    int selectedRow_ = -1;
};

} // namespace vemo::kairon::pilot_deck
