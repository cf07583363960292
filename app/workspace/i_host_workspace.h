// The workspace as the host's own windows use it beyond what workmodes see:
// the main window shell it was made for, the overlay shapes the map view
// paints, and the eraser size the status bar shows and the keys change.
// GUI thread.
#pragma once

#include "context/i_context.h"
#include "workspace/overlay_shapes.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;

class IHostWorkspace {
public:
    virtual ~IHostWorkspace();

    // Null for a workspace made without a main window.
    virtual IMainWindowShell* mainWindowShell() const = 0;
    virtual std::vector<PaintedRect> overlayRectsForPainting() const = 0;
    virtual std::vector<PaintedPolyline> overlayPolylinesForPainting() const = 0;

    // The map erasers' brush radius, metres.
    virtual float eraserSize() const = 0;
    // One step up or down, clamped.
    virtual void changeEraserSize(bool grow) = 0;
};

// The workspace of the context when it is the host's; null otherwise.
boost::shared_ptr<IHostWorkspace> findHostWorkspace(context::IContext& context);

} // namespace vemo::kairon::pilot_deck
