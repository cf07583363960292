// The box-drawing workmode as commands and plug-ins configure it before they
// push it: the preview's area kind, a colour and what to do with the drawn box.
// Called by slot position: the order is binding. GUI thread.
#pragma once

#include "core/rectangle.h"
#include "host_api/workmodes/i_workmode.h"

#include <boost/function.hpp>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class ICreateBoxWorkmode : public IWorkmode {
public:
    ~ICreateBoxWorkmode() override;

    // Area kind of the preview.
    virtual void setKind(int32_t kind) = 0;
    // ARGB; stored only.
    virtual void setColor(uint32_t argb) = 0;
    // x, y, width, height in metres, width and height not negative; may be empty.
    virtual void setCompletionCallback(boost::function<void(const core::RectangleF&)> callback) = 0;
};

} // namespace vemo::kairon::pilot_deck
