// Which controls of a shown window a user cannot make out: a check box or a
// radio button whose box or ring does not stand out from what is around it,
// a spin box arrow with no glyph. The screenshot tests' text check adds these
// to its contrast faults. GUI thread.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck::test {

// Parts of a control need 3:1 against their surroundings to be seen.
inline constexpr double visibleContrast = 3.0;

// One "what: faint box 1.10:1 for #… on #…" per fault; empty when every
// visible check box, radio button and spin box shows its parts.
std::vector<std::string> faintControls(QWidget& window);

} // namespace vemo::kairon::pilot_deck::test
