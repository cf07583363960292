// A sparse grid drawn tile by tile, always at the height it was built with.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/pose.h"
#include "host_api/layers/i_layer_object.h"
#include "host_api/layers/sparse_grid.h"

namespace vemo::kairon::pilot_deck {

class ISparseGridMapLayerObject : public ILayerObject {
public:
    ~ISparseGridMapLayerObject() override;

    // The grid is only read during the call. A window (width or height above 0,
    // in cells) leaves the cells outside it transparent; the pose's z is
    // replaced by the stored height.
    virtual void update(const SparseGrid* grid, core::Pose pose, int x0, int y0, int width, int height) = 0;
    virtual void clear() = 0;
    // Tiles already drawn change at their next update.
    virtual void setStyle(const SparseGridStyle& style) = 0;
};

} // namespace vemo::kairon::pilot_deck
