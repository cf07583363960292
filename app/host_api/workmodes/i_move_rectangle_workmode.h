// The rectangle-area moving workmode as commands and plug-ins configure it
// before they push it: the area kind it moves and what to do with the moved
// area. Called by slot position: the order is binding. GUI thread.
#pragma once

#include "features/artifact_provider/rectangle_area.h"
#include "host_api/workmodes/i_workmode.h"

#include <boost/function.hpp>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class IMoveRectangleWorkmode : public IWorkmode {
public:
    ~IMoveRectangleWorkmode() override;

    // Kind is an ArtifactUsage value; replaces an earlier pair.
    virtual void setMovedCallback(
        int32_t kind, boost::function<void(const features::artifact_provider::RectangleArea&)> callback) = 0;
};

} // namespace vemo::kairon::pilot_deck
