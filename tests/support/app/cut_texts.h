// Which texts of a shown window a user cannot read whole: a label, a button or
// a header section narrower than its text, or a text already shortened with
// "…". The screenshot tests' text check adds these to its contrast faults.
// GUI thread.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck::test {

// One "what: cut (needs N px, has M px)" or "what: elided" per fault; empty
// when every text of window's visible labels, buttons and headers fits.
std::vector<std::string> cutTexts(QWidget& window);

// The same for one label, button or header: its fault, or empty when its text fits.
std::vector<std::string> cutTextsOf(QWidget& widget);

} // namespace vemo::kairon::pilot_deck::test
