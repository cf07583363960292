// The top menu as the account widget sees it: the one that shows and hides
// the account panel. The account widget finds it among its parents. GUI thread.
#pragma once

namespace vemo::kairon::pilot_deck {

class IAccountInfoToggle {
public:
    virtual ~IAccountInfoToggle();

    virtual void toggleAccountInfo() = 0;
};

} // namespace vemo::kairon::pilot_deck
