// A configuration flag in a tri-state check box; partially checked is the
// default state. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/widget_base.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace vemo::kairon::pilot_deck {

class CheckBoxWidget : public QWidget, public WidgetBase {
    Q_OBJECT

public:
    // A plain bool editor; its owner sets the label's text.
    explicit CheckBoxWidget(QWidget* parent);
    CheckBoxWidget(const ConfigItemMetadata& item, QWidget* parent);

    void setHidden(bool hidden) override;
    bool isHidden() const override { return WidgetBase::isHidden(); }
    bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) override;
    bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) override;
    bool isDefault() const override;

    QLabel* label() const { return label_; }
    QCheckBox* editor() const { return editor_; }

private:
    void build(const std::string& name);
    bool show(const Json::Value* value);

    QCheckBox* editor_;
    QLabel* label_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
