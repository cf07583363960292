// Places a command on its menu tab only: no map button, and the map side's
// values at the conventional 255. Over one of the root command bases (see
// command_bases.h). GUI thread.
#pragma once

namespace vemo::kairon::pilot_deck {

template <class Base>
class MenuOnlyCommand : public Base {
public:
    bool isOnMap() override { return false; }
    int getMapGroup() override { return 255; }
    int getMapOrder() override { return 255; }

protected:
    using Base::Base;
};

} // namespace vemo::kairon::pilot_deck
