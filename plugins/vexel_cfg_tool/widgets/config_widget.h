// The Qt side every configuration widget shares: hiding follows the hidden
// flag. BasicConfigWidget adds the load and save of one value for the four
// basic kinds, which only show a value and say what they hold. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/widget_base.h"

#include <QWidget>

namespace vemo::kairon::pilot_deck {

template <class QtBase>
class ConfigWidget : public QtBase, public WidgetBase {
public:
    void reservedA(int32_t) override {}
    bool reservedB() override { return false; }
    bool reservedC() override { return false; }
    void setHidden(bool hidden) override
    {
        WidgetBase::setHidden(hidden);
        QtBase::setVisible(!hidden);
    }
    bool isHidden() const override { return WidgetBase::isHidden(); }

protected:
    explicit ConfigWidget(QWidget* parent) : QtBase(parent) {}
    ConfigWidget(const ConfigItemMetadata& item, QWidget* parent) : QtBase(parent), WidgetBase(item) {}
};

class BasicConfigWidget : public ConfigWidget<QWidget> {
public:
    // False when the stored value cannot be shown (see WidgetBase).
    bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) override;
    bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) override;

protected:
    using ConfigWidget::ConfigWidget;

    // value: null when the document holds none; false for one that cannot be shown.
    virtual bool showValue(const Json::Value* value, double factor) = 0;
    // What the editor holds, outside the default state.
    virtual Json::Value editedValue(double factor) const = 0;
};

} // namespace vemo::kairon::pilot_deck
