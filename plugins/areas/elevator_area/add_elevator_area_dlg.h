// The elevator area dialog: width, the elevator id, the sill width, the
// scheduling-point distance, the depth observation angle, the door type and
// whether the default scheduling points are made. The extra scheduling points
// have no widget: they travel from loadArea to applyToArea. GUI thread.
#pragma once

#include "areas/common/area_dialog.h"
#include "core/location.h"

#include <boost/optional.hpp>

#include <QString>

#include <memory>
#include <vector>

namespace Ui {
class addElevatorAreaDlg;
}

class addElevatorAreaDlg : public vemo::kairon::pilot_deck::AreaDialog {
    Q_OBJECT

public:
    explicit addElevatorAreaDlg(QWidget* parent = nullptr);
    ~addElevatorAreaDlg() override;

private slots:
    void onButtonOK();

private:
    void loadKeys(const vemo::core::Metadata& metadata) override;
    void applyKeys(vemo::core::Metadata& metadata) const override;

    std::unique_ptr<Ui::addElevatorAreaDlg> ui_;
    QString elevatorId_;
    float sillWidth_ = 0;
    float schedulingPointDist_ = 0;
    // Set only for an angle above 0.
    boost::optional<float> depthValidHalfAngle_;
    int doorType_ = 0;
    bool disableDefaultSchedulingPoint_ = false;
    std::vector<vemo::core::Location> frontPoints_;
    std::vector<vemo::core::Location> rearPoints_;
};
