// A sparse grid of 32 × 32-cell tiles in one colour whose opacity grows with
// the cell value, drawn at a fixed height.
#pragma once

#include "host_api/layers/i_sparse_grid_map_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/sparse_gird_map3d_object.h"

namespace vemo::kairon::pilot_deck {

class SparseGridMapLayerObject
    : public TypedLayerObject<ISparseGridMapLayerObject, robot_platforms::kairon::gui::obj::SparseGirdMap3DObject> {
public:
    SparseGridMapLayerObject(FrontEnd* frontEnd, const SparseGridStyle& style, float height);

    void update(const SparseGrid* grid, core::Pose pose, int x0, int y0, int width, int height) override;
    void clear() override;
    void setStyle(const SparseGridStyle& style) override;

private:
    const float height_;
};

robot_platforms::kairon::gui::obj::SparseGridMapOptions sparseGridOptionsOf(const SparseGridStyle& style);

} // namespace vemo::kairon::pilot_deck
