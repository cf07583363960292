// The configuration widget of a metadata item, by its display type. GUI thread.
#pragma once

#include "vexel_cfg_tool/metadata/config_group_metadata.h"

class QWidget;

namespace vemo::kairon::pilot_deck {

// A QWidget that is also a WidgetBase, or null for an unknown display type.
QWidget* createConfigWidget(const ConfigItemMetadata& item, QWidget* parent);

} // namespace vemo::kairon::pilot_deck
