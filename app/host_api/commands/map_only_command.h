// Places a command on the map toolbar only: no menu tab, and the menu side's
// values at the conventional 255. Over one of the root command bases (see
// command_bases.h). GUI thread.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck {

template <class Base>
class MapOnlyCommand : public Base {
public:
    bool isInMenu() override { return false; }
    std::string getCategory() override { return {}; }
    int getMenuOrder() override { return 255; }

protected:
    using Base::Base;
};

} // namespace vemo::kairon::pilot_deck
