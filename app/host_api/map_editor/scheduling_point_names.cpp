/*
 * Turns a zero-based index into ordinal text, with the first three spelled out as special cases.
 */
#include "host_api/map_editor/scheduling_point_names.h"

namespace vemo::kairon::pilot_deck {

QString schedulingPointOrdinal(int index)
{
    switch (index) {
    case 0: return "1st";
    case 1: return "2nd";
    case 2: return "3rd";
    default: return QString::number(index + 1) + "th";
    }
}

} // namespace vemo::kairon::pilot_deck
