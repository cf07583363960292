// A configuration value chosen from the item's enums, after a first entry for
// the default state. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/config_widget.h"

class QComboBox;
class QLabel;

namespace vemo::kairon::pilot_deck {

class ComboBoxWidget : public BasicConfigWidget {
    Q_OBJECT

public:
    ComboBoxWidget(const ConfigItemMetadata& item, QWidget* parent);

    bool isDefault() const override;

    QLabel* label() const { return label_; }
    QComboBox* editor() const { return editor_; }

public slots:
    void onCmbBoxSelectionChanged(int iCurrIdx);

private:
    // False for a stored value that matches no entry; the value is kept.
    bool showValue(const Json::Value* value, double factor) override;
    Json::Value editedValue(double factor) const override;

    QComboBox* editor_;
    QLabel* label_;
};

} // namespace vemo::kairon::pilot_deck
