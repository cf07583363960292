/*
 * Gives the dialog interface its virtual destructor, defined once, out of line.
 */
#include "poi/plugin/i_poi_info_dialog.h"

namespace vemo::kairon::pilot_deck {

IPoiInfoDialog::~IPoiInfoDialog() = default;

} // namespace vemo::kairon::pilot_deck
