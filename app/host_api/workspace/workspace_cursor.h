// The cursor shapes of the map view that workmodes and commands set through the
// workspace. Values are binding for plug-ins.
#pragma once

#include <cstdint>

namespace vemo::kairon::pilot_deck {

enum class WorkspaceCursor : int32_t {
    Arrow = 0,
    UpArrow = 1,
    // The project's own cross image, not a Qt shape.
    Cross = 2,
    IBeam = 3,
    Wait = 4,
    Busy = 5,
    Forbidden = 6,
    PointingHand = 7,
    WhatsThis = 8,
    SizeVer = 9,
    SizeHor = 10,
    SizeBDiag = 11,
    SizeFDiag = 12,
    SizeAll = 13,
    SplitV = 14,
    SplitH = 15,
    OpenHand = 16,
    ClosedHand = 17,
};

} // namespace vemo::kairon::pilot_deck
