// The line-selection workmode as commands and plug-ins configure it before they
// push it: which line kinds can be selected, and in which colour. Called by
// slot position: the order is binding. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class ISelectWorkmode : public IWorkmode {
public:
    ~ISelectWorkmode() override;

    // Makes the line kind selectable (inserts or overwrites its ARGB colour).
    virtual void setSelectableKind(int32_t kind, uint32_t argb) = 0;
};

} // namespace vemo::kairon::pilot_deck
