/*
 * Walks the icons once in list order: for size 32, heights 16, 64, 32 give the 64, and heights 16,
 * 24 give the 24.
 */
#include "main/plugin_avatar_choice.h"

namespace vemo::kairon::pilot_deck {

boost::optional<IconInfo> chooseAvatarIcon(const std::vector<IconInfo>& icons, int size)
{
    boost::optional<IconInfo> highest;
    for (const IconInfo& icon : icons) {
        if (icon.height >= size)
            return icon;
        if (icon.height > 0 && (!highest || icon.height > highest->height))
            highest = icon;
    }
    return highest;
}

} // namespace vemo::kairon::pilot_deck
