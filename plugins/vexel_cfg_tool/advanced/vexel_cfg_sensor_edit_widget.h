// The filter settings of a depth camera on the Sensors page: three tri-state
// flags and two filter heights. Other sensor types pass through unchanged and
// see no controls. GUI thread.
#pragma once

#include "vexel_cfg_tool/sensors/vexel_cfg_sensor_edit_data.h"

#include <QFrame>

#include <array>

namespace vemo::kairon::pilot_deck {

class CheckBoxWidget;
class TextBoxWidget;

class VexelCfgSensorEditWidget : public QFrame {
    Q_OBJECT

public:
    explicit VexelCfgSensorEditWidget(QWidget* parent);

    void setSensor(const VexelCfgSensorEditData& record);
    // The shown record with the editor's values applied (depth cameras only).
    VexelCfgSensorEditData sensor() const;

    // Use filter, morphology filter, inversion.
    const std::array<CheckBoxWidget*, 3>& flags() const { return flags_; }
    // Min and max filter height.
    const std::array<TextBoxWidget*, 2>& heights() const { return heights_; }

private:
    void applyFilterVisibility();

    VexelCfgSensorEditData record_;
    std::array<CheckBoxWidget*, 3> flags_{};
    std::array<TextBoxWidget*, 2> heights_{};
};

} // namespace vemo::kairon::pilot_deck
