// The dynamic property a panel sets to stay shown among tabbed docks: while
// true, a dock of another panel that a crowded window makes join this panel's
// dock as a tab goes behind it. Set by panels, read where the main service
// docks them. GUI thread.
#pragma once

namespace vemo::kairon::pilot_deck {

constexpr const char* keepShownInTabsProperty = "keepShownInTabs";

} // namespace vemo::kairon::pilot_deck
