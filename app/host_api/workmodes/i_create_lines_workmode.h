// The curve and rectangle drawing workmodes as commands and plug-ins configure
// them before they push them: the preview's kind and colour and what to do with
// the drawn lines. Called by slot position: the order is binding. GUI thread.
#pragma once

#include "core/line.h"
#include "host_api/workmodes/i_workmode.h"

#include <boost/function.hpp>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ICreateLinesWorkmode : public IWorkmode {
public:
    ~ICreateLinesWorkmode() override;

    // Line kind under which the preview shows in the workspace selection.
    virtual void setKind(int32_t kind) = 0;
    // ARGB of the preview.
    virtual void setColor(uint32_t argb) = 0;
    // The lines in map metres, each with id 0; may be empty.
    virtual void setCompletionCallback(boost::function<void(const std::vector<core::Line>&)> callback) = 0;
};

} // namespace vemo::kairon::pilot_deck
