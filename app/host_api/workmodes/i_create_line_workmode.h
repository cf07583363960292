// The line-drawing workmode as commands and plug-ins configure it before they
// push it: the selection kind and colour of the preview and what to do with the
// drawn line. Called by slot position: the order is binding. GUI thread.
#pragma once

#include "core/line.h"
#include "host_api/workmodes/i_workmode.h"

#include <boost/function.hpp>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class ICreateLineWorkmode : public IWorkmode {
public:
    ~ICreateLineWorkmode() override;

    // Line kind under which the line being drawn shows in the workspace selection.
    virtual void setKind(int32_t kind) = 0;
    // ARGB of the preview.
    virtual void setColor(uint32_t argb) = 0;
    // The line in map metres, id 0; may be empty.
    virtual void setCompletionCallback(boost::function<void(const core::Line&)> callback) = 0;
};

} // namespace vemo::kairon::pilot_deck
