// Which catalogue icon stands for a plug-in in a list row of a given size.
// Pure, any thread.
#pragma once

#include "plugin_host/icon_info.h"

#include <boost/optional.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

// The first icon at least `size` high; else the highest above 0 (the first of
// equal heights); none when no icon is above 0.
boost::optional<IconInfo> chooseAvatarIcon(const std::vector<IconInfo>& icons, int size);

} // namespace vemo::kairon::pilot_deck
