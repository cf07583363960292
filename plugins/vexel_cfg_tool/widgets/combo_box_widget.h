// A configuration value chosen from the item's enums, after a first entry for
// the default state. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/widget_base.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace vemo::kairon::pilot_deck {

class ComboBoxWidget : public QWidget, public WidgetBase {
    Q_OBJECT

public:
    ComboBoxWidget(const ConfigItemMetadata& item, QWidget* parent);

    void setHidden(bool hidden) override;
    bool isHidden() const override { return WidgetBase::isHidden(); }
    // False for a stored value that matches no entry; the value is kept.
    bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) override;
    bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) override;
    bool isDefault() const override;

    QLabel* label() const { return label_; }
    QComboBox* editor() const { return editor_; }

public slots:
    void onCmbBoxSelectionChanged(int iCurrIdx);

private:
    bool show(const Json::Value* value);

    QComboBox* editor_;
    QLabel* label_;
};

} // namespace vemo::kairon::pilot_deck
