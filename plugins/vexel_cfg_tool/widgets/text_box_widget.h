// A configuration value in a line edit: a number shown divided by the item's
// scale factor (numbers only can be typed), or a text. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/config_widget.h"

class QLabel;
class QLineEdit;

namespace vemo::kairon::pilot_deck {

class TextBoxWidget : public BasicConfigWidget {
    Q_OBJECT

public:
    // A plain float editor; its owner sets the label's text.
    explicit TextBoxWidget(QWidget* parent);
    TextBoxWidget(const ConfigItemMetadata& item, QWidget* parent);

    bool isDefault() const override;

    QLabel* label() const { return label_; }
    QLineEdit* editor() const { return editor_; }

public slots:
    void onLineEditTextChanged(const QString& text);

private:
    void build(const std::string& name);
    bool showValue(const Json::Value* value, double factor) override;
    Json::Value editedValue(double factor) const override;

    QLineEdit* editor_;
    QLabel* label_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
