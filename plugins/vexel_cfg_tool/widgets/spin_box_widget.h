// A whole-number configuration value in a spin box within the item's range;
// its check box switches between a value and the default state. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/config_widget.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace vemo::kairon::pilot_deck {

class SpinBoxWidget : public BasicConfigWidget {
    Q_OBJECT

public:
    // Bounds and step are the item's, rounded and kept in the 32-bit range.
    SpinBoxWidget(const ConfigItemMetadata& item, QWidget* parent);

    bool isDefault() const override;

    QLabel* label() const { return label_; }
    QCheckBox* valueCheck() const { return valueCheck_; }
    QLabel* placeholder() const { return placeholder_; }
    QSpinBox* spinBox() const { return spinBox_; }

public slots:
    void onUseDefaultChkBoxStateChanged(int state);

private:
    bool showValue(const Json::Value* value, double factor) override;
    Json::Value editedValue(double factor) const override;

    QLabel* label_;
    QCheckBox* valueCheck_;
    QLabel* placeholder_;
    QSpinBox* spinBox_;
};

// value rounded half up, kept inside the 32-bit integer range.
int clampedRound(double value);

} // namespace vemo::kairon::pilot_deck
