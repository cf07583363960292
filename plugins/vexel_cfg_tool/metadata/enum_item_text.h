// The display text of an optional metadata entry. GUI thread.
#pragma once

#include "vexel_cfg_tool/metadata/config_group_metadata.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

// The entry's name, or the translation of "Null" when there is none.
QString nameOrNullText(const EnumItemMetadata* entry);

} // namespace vemo::kairon::pilot_deck
