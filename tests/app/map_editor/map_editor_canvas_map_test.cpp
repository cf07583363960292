/*
 * Pins down the half-open bounds of the map area for points and for whole lines. The expected
 * edges are computed from the explored grid's own buffer, so they follow the scene.
 */
#include "map_editor/map_editor_canvas_map.h"

#include "support/app/editor_tool_bench.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

class CanvasMap : public ::testing::Test, public EditorToolBench {
protected:
    MapEditorCanvasMap map{*this};
};

TEST_F(CanvasMap, the_map_area_holds_its_low_edges_but_not_its_high_ones)
{
    // The grid's buffer, which may reach past the cells the bench set.
    const auto area = model->data().exploreMap.getBufferArea();
    // Right and top are origin plus size, the first coordinates past the last cell, hence outside.
    const float left = area.x, right = area.x + area.width, bottom = area.y, top = area.y + area.height;
    const struct {
        const char* label;
        float x, y;
        bool inside;
    } points[] = {
        {"low corner", left, bottom, true},
        {"centre", 0, 0, true},
        {"just inside the high corner", right - 0.01f, top - 0.01f, true},
        {"right edge", right, 0, false},
        {"top edge", 0, top, false},
        {"left of it", left - 0.01f, 0, false},
    };
    for (const auto& p : points) EXPECT_EQ(map.contains(p.x, p.y), p.inside) << p.label;
    EXPECT_TRUE(map.contains(core::Line{left, bottom, 0, 0, 1}));
    EXPECT_FALSE(map.contains(core::Line{0, 0, right, 0, 1})) << "a line needs both ends inside";
    // This line's other end is the centre, so its end on the top edge alone gets it refused.
    EXPECT_FALSE(map.contains(core::Line{0, top, 0, 0, 1}));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
