// The main service's frame tick as the main window drives it once a frame:
// before the data models take their updates, after them, and after drawing.
// GUI thread.
#pragma once

#include "context/i_context.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IFrameTick {
public:
    virtual ~IFrameTick();

    virtual void emitUpdateBegin() = 0;
    virtual void emitUpdate() = 0;
    virtual void emitUpdateEnd() = 0;
};

// The tick of the context's main service; null without one.
boost::shared_ptr<IFrameTick> findFrameTick(context::IContext& context);

} // namespace vemo::kairon::pilot_deck
