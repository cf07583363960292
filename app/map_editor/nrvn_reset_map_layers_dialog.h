// Asks which layers of the edited map survive when the explore grid is
// replaced by a loaded one: seven check boxes, all unchecked, and Confirm.
// Closing the window reserves nothing. GUI thread.
#pragma once

#include "controller/data_model/robot_map_data.h"

#include <QDialog>

#include <utility>
#include <vector>

class QCheckBox;

namespace vemo::kairon::pilot_deck {

class NrvnResetMapLayersDialog : public QDialog {
    Q_OBJECT

public:
    explicit NrvnResetMapLayersDialog(QWidget* parent = nullptr);

    // The codes of the checked boxes, in the boxes' order.
    std::vector<RobotMapItem> checkedLayers() const;

private slots:
    void onBtnConfirmClicked_();

private:
    std::vector<std::pair<QCheckBox*, RobotMapItem>> boxes_;
};

} // namespace vemo::kairon::pilot_deck
