/*
 * Pins the mapping from selector to render pass: zero and below give 24, 1 gives 16, and 2 or more
 * give 32, probed around each boundary.
 */
#include "scene/objects/bitmap_panel_scene_node.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

TEST(BitmapPanelSceneNode, the_selector_picks_the_render_pass)
{
    const struct {
        int selector;
        int pass;
    } cases[] = {{-5, 24}, {0, 24}, {1, 16}, {2, 32}, {7, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(bitmapPanelRenderPass(c.selector)), c.pass) << c.selector;
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
