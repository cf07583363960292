// The question box of the reset and DHCP flows: no parent, OK and Cancel
// under the caller's texts, through the prompt runner. GUI thread.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

// True when the user pressed OK (confirmText).
bool confirmQuestion(const QString& title, const QString& text, const QString& confirmText,
                     const QString& cancelText);

} // namespace vemo::kairon::pilot_deck
