// The map eraser as the workspace's eraser size reaches it on the stack.
// GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"

namespace vemo::kairon::pilot_deck {

class IMapEraserWorkmode : public IWorkmode {
public:
    ~IMapEraserWorkmode() override;

    // The brush radius, metres.
    virtual void setSize(float metres) = 0;
};

} // namespace vemo::kairon::pilot_deck
