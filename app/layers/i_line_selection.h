// The workspace's line selection as the virtual wall layer shows it: a
// revision that changes with every edit, the lines of a kind in entry order
// and the colour they are drawn in. The workspace service provides it in the
// context while a robot is connected. GUI thread.
#pragma once

#include "core/line.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILineSelection {
public:
    virtual ~ILineSelection();

    virtual uint64_t selectionRevision() const = 0;
    virtual std::vector<core::Line> selectionOfKind(int32_t kind) = 0;
    // Opaque black when that kind and line id are not selected.
    virtual uint32_t selectionColour(int32_t kind, int32_t lineId) const = 0;
};

} // namespace vemo::kairon::pilot_deck
