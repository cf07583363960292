// A configuration value in a line edit: a number shown divided by the item's
// scale factor (numbers only can be typed), or a text. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/widget_base.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace vemo::kairon::pilot_deck {

class TextBoxWidget : public QWidget, public WidgetBase {
    Q_OBJECT

public:
    // A plain float editor; its owner sets the label's text.
    explicit TextBoxWidget(QWidget* parent);
    TextBoxWidget(const ConfigItemMetadata& item, QWidget* parent);

    void setHidden(bool hidden) override;
    bool isHidden() const override { return WidgetBase::isHidden(); }
    bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) override;
    bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) override;
    bool isDefault() const override;

    QLabel* label() const { return label_; }
    QLineEdit* editor() const { return editor_; }

public slots:
    void onLineEditTextChanged(const QString& text);

private:
    void build(const std::string& name);
    // False for a stored value of another JSON kind.
    bool show(const Json::Value* value, double factor);
    Json::Value parse(double factor) const;

    QLineEdit* editor_;
    QLabel* label_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
