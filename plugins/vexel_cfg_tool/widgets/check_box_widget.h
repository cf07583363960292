// A configuration flag in a tri-state check box; partially checked is the
// default state. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/config_widget.h"

class QCheckBox;
class QLabel;

namespace vemo::kairon::pilot_deck {

class CheckBoxWidget : public BasicConfigWidget {
    Q_OBJECT

public:
    // A plain bool editor; its owner sets the label's text.
    explicit CheckBoxWidget(QWidget* parent);
    CheckBoxWidget(const ConfigItemMetadata& item, QWidget* parent);

    bool isDefault() const override;

    QLabel* label() const { return label_; }
    QCheckBox* editor() const { return editor_; }

private:
    void build(const std::string& name);
    bool showValue(const Json::Value* value, double factor) override;
    Json::Value editedValue(double factor) const override;

    QCheckBox* editor_;
    QLabel* label_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
