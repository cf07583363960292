// The widgets of a combined item's sub-items under its bold title, loaded and
// saved together. The page widget derives from it. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/config_widget.h"

#include <QFrame>

#include <vector>

class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace vemo::kairon::pilot_deck {

class CombinedConfigWidget : public ConfigWidget<QFrame> {
    Q_OBJECT

public:
    explicit CombinedConfigWidget(QWidget* parent);
    CombinedConfigWidget(const ConfigItemMetadata& item, QWidget* parent);

    // Every child is asked, even after one answered false; true when all answered true.
    bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) override;
    bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) override;
    bool isDefault() const override;

    // Null is ignored; a configuration widget also joins children().
    void addConfigWidget(QWidget* widget);
    // Moves the filler to the end, or makes one there when create is set.
    void placeTrailingFiller(bool create);

    QLabel* label() const { return label_; }
    const std::vector<WidgetBase*>& children() const { return children_; }
    QVBoxLayout* listLayout() const { return listLayout_; }

protected:
    // The list without a widget yet: the page gives it to its scrolled frame.
    struct DetachedList {};
    CombinedConfigWidget(QWidget* parent, DetachedList);

private:
    void build();

    QVBoxLayout* listLayout_;
    QLabel* label_;
    std::vector<WidgetBase*> children_;
    QSpacerItem* filler_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
