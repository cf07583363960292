/*
 * Exercises MapEditorSelection directly, without the mouse tools. The first test edits areas in
 * the model through the selection and checks that the editors are told; the second swaps the
 * active selection with the parked one and resets them.
 */
#include "map_editor/map_editor_selection.h"

#include "support/app/editor_tool_bench.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

class Selection : public ::testing::Test, public EditorToolBench {
protected:
    Selection()
    {
        model->data().rectangleAreaMap = features::location_provider::RectangleAreaMap(0);
        model->data().rectangleAreaMap.appendAreas({area(1, ArtifactUsage::MaintenanceArea, 0),
                                                    area(1, ArtifactUsage::ForbiddenArea, 1),
                                                    area(2, ArtifactUsage::MaintenanceArea, 2)});
    }
    static RectangleArea area(uint32_t id, ArtifactUsage usage, float y)
    {
        RectangleArea out(core::Vector2f(0, y), core::Vector2f(1, y), 0.2f, usage);
        out.id = id;
        return out;
    }
    // Returns a fresh copy on each call, so it has to be called again after an edit to see its
    // effect.
    std::vector<RectangleArea> mapAreas()
    {
        std::vector<RectangleArea> out;
        model->data().rectangleAreaMap.getAreas(out);
        return out;
    }

    // Initialised after the bench base and before the constructor body, so it already exists when
    // the areas are put into the model.
    MapEditorSelection selection{*this, service.get()};
};

// Ids repeat across usages: an edit acts on the area of the same id and the same usage only.
TEST_F(Selection, erasing_and_replacing_areas_match_the_id_and_the_usage)
{
    RectangleArea moved = area(1, ArtifactUsage::ForbiddenArea, 4);
    selection.replaceArea(moved);
    ASSERT_EQ(mapAreas().size(), 3u);
    EXPECT_EQ(mapAreas()[0].rect.startY, 0) << "same id, other usage";
    EXPECT_EQ(mapAreas()[1].rect.startY, 4);

    // areas() gives a reference, so assigning to it sets the selection itself.
    selection.areas() = {area(1, ArtifactUsage::MaintenanceArea, 0)};
    selection.showAreas(maintenanceUsage, selection.areas());
    ASSERT_EQ(areaEditor->selected.size(), 1u);
    selection.eraseAreas();
    // Only the maintenance area with id 1 is gone; the forbidden area with the same id stays and
    // moves up to index 0.
    const auto left = mapAreas();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].usage, ArtifactUsage::ForbiddenArea);
    EXPECT_EQ(left[1].id, 2u);
    EXPECT_TRUE(model->data().rectangleAreasChanged);
    EXPECT_TRUE(selection.areas().empty());
    EXPECT_TRUE(areaEditor->selected.empty()) << "the editors show nothing afterwards";
}

TEST_F(Selection, the_parked_selection_comes_back_with_the_exchange_and_a_reset_empties_both_buffers)
{
    selection.lines() = {core::Line{0, 0, 1, 0, 1}};
    selection.areas() = {area(2, ArtifactUsage::MaintenanceArea, 2)};
    selection.exchangeBuffers();
    EXPECT_TRUE(selection.lines().empty());
    // While parked, the areas are reached through movedAreas().
    EXPECT_EQ(selection.movedAreas().size(), 1u);
    selection.exchangeBuffers();
    EXPECT_EQ(selection.lines().size(), 1u);
    // Parks the line again before the reset. A reset that cleared only the active side would let
    // it return with the next exchange.
    selection.exchangeBuffers();
    selection.reset();
    selection.exchangeBuffers();
    EXPECT_TRUE(selection.lines().empty()) << "the reset emptied the parked lines too";
    EXPECT_TRUE(selection.areas().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
