/*
 * Stacks child widgets under a bold title and passes loading, saving and the default check on to
 * those that are configuration widgets. Children come from an item's sub-items or are added later
 * through addConfigWidget.
 */
#include "vexel_cfg_tool/widgets/combined_config_widget.h"

#include "vexel_cfg_tool/widgets/config_widget_factory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

CombinedConfigWidget::CombinedConfigWidget(QWidget* parent)
    : ConfigWidget(parent), listLayout_(new QVBoxLayout(this)), label_(new QLabel(this))
{
    valueKind = DataType::Object;
    build();
}

// The layout has no parent yet, so the deriving class must install it on a widget for the list to
// appear.
CombinedConfigWidget::CombinedConfigWidget(QWidget* parent, DetachedList)
    : ConfigWidget(parent), listLayout_(new QVBoxLayout), label_(new QLabel(this))
{
    valueKind = DataType::Object;
    build();
}

CombinedConfigWidget::CombinedConfigWidget(const ConfigItemMetadata& item, QWidget* parent)
    : ConfigWidget(item, parent), listLayout_(new QVBoxLayout(this)), label_(new QLabel(this))
{
    build();
    label_->setText(QString::fromStdString(item.name));
    // Created without a parent; adding to the installed layout gives each one its parent.
    for (const ConfigItemMetadata& subitem : item.subitems)
        addConfigWidget(createConfigWidget(subitem, nullptr));
}

void CombinedConfigWidget::build()
{
    listLayout_->setSpacing(10);
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    listLayout_->addWidget(label_);
}

bool CombinedConfigWidget::loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper*)
{
    bool all = true;
    // The call stands left of && so that an earlier false cannot skip it.
    for (WidgetBase* child : children_)
        all = child->loadConfig(type, document, nullptr) && all;
    return all;
}

bool CombinedConfigWidget::saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper*)
{
    bool all = true;
    for (WidgetBase* child : children_)
        all = child->saveConfig(type, document, nullptr) && all;
    return all;
}

// True also when there are no children.
bool CombinedConfigWidget::isDefault() const
{
    for (const WidgetBase* child : children_) {
        if (!child->isDefault())
            return false;
    }
    return true;
}

void CombinedConfigWidget::addConfigWidget(QWidget* widget)
{
    if (!widget)
        return;
    listLayout_->addWidget(widget);
    // Other widgets are shown but take no part in loading or saving. The list holds plain pointers
    // and deletes nothing.
    if (auto* configWidget = dynamic_cast<WidgetBase*>(widget))
        children_.push_back(configWidget);
}

void CombinedConfigWidget::placeTrailingFiller(bool create)
{
    // removeItem does not delete the spacer, so it can be added again at the end. Call this after
    // adding widgets, or they sit below the filler.
    if (filler_) {
        listLayout_->removeItem(filler_);
        listLayout_->addItem(filler_);
    } else if (create) {
        // Has no size of its own but takes up spare height, keeping the widgets at the top.
        filler_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
        listLayout_->addItem(filler_);
    }
}

} // namespace vemo::kairon::pilot_deck
