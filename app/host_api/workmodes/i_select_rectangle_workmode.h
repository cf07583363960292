// The area-selection workmode as commands and plug-ins configure it before
// they push it: which area kinds can be selected. Called by slot position: the
// order is binding. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class ISelectRectangleWorkmode : public IWorkmode {
public:
    ~ISelectRectangleWorkmode() override;

    // Makes the area kind (an ArtifactUsage value) selectable; the ARGB colour is kept, not used.
    virtual void setSelectableKind(int32_t kind, uint32_t argb) = 0;
};

} // namespace vemo::kairon::pilot_deck
