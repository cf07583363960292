/*
 * Ties the two hooks of a basic widget, showValue and editedValue, to the load and save frames of
 * WidgetBase, handing each hook the scale factor of the document being worked on.
 */
#include "vexel_cfg_tool/widgets/config_widget.h"

namespace vemo::kairon::pilot_deck {

bool BasicConfigWidget::loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper*)
{
    const double factor = scaleFactor(type);
    return loadValue(type, document, [&](const Json::Value* value) { return showValue(value, factor); });
}

bool BasicConfigWidget::saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper*)
{
    const double factor = scaleFactor(type);
    return saveValue(type, document, [&] { return editedValue(factor); });
}

} // namespace vemo::kairon::pilot_deck
