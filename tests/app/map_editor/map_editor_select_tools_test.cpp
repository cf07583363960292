/*
 * Selects walls, tracks, areas and points of interest with clicks and bands, then moves, erases or
 * annotates what is selected. Selecting and moving are separate tools, so the tests rely on the
 * selection surviving the switch between them. A drag with a move tool either shifts one grabbed
 * end or the selected lines as a whole, and a move that ends off the map or on an obstacle is
 * refused with a prompt and leaves the coordinates as they were.
 */
#include "support/app/editor_tool_bench.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Tool = MapEditorTool;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

core::Line wall(float x0, float y0, float x1, float y1, int32_t id)
{
    return core::Line{x0, y0, x1, y1, id};
}

// Keeps the order of the lines, which matters because the checks compare ids in sequence.
std::vector<int32_t> idsOf(const std::vector<core::Line>& lines)
{
    std::vector<int32_t> ids;
    for (const auto& line : lines) ids.push_back(line.id);
    return ids;
}

class SelectTools : public ::testing::Test, public EditorToolBench {
protected:
    void click(double x, double y)
    {
        press(at(x, y));
        release(at(x, y));
    }
    std::vector<core::Line>& walls() { return model->data().virtualWalls; }
    // Replaces the whole area map, so areaAt(i) matches the order of the list passed in.
    void addAreas(std::vector<RectangleArea> areas)
    {
        model->data().rectangleAreaMap = features::location_provider::RectangleAreaMap(0);
        model->data().rectangleAreaMap.appendAreas(areas);
    }
    static RectangleArea area(uint32_t id, float x0, float y0, float x1, float y1)
    {
        RectangleArea out(core::Vector2f(x0, y0), core::Vector2f(x1, y1), 0.5f, ArtifactUsage::MaintenanceArea);
        out.id = id;
        return out;
    }
};

TEST_F(SelectTools, a_click_toggles_the_first_wall_under_it_and_a_band_adds_whole_walls)
{
    walls() = {wall(-2, 0, 2, 0, 1), wall(0, -2, 0, 2, 2), wall(-3, -3, -1, -3, 3), wall(-3, -4, 4, -4, 4)};
    manager.selectToolWithKind(Tool::SelectWall, nullptr, 0);
    // The click lies 0.04 beside wall 1 and hits it; 0.06 beside it, or 0.1 past its end, is a
    // miss.
    click(1, 0.04);
    EXPECT_THAT(idsOf(manager.lineSelection()), ::testing::ElementsAre(1));
    click(1, 0.04);
    EXPECT_TRUE(manager.lineSelection().empty()) << "a second click deselects";
    click(1, 0.06);
    click(2.1, 0);
    EXPECT_TRUE(manager.lineSelection().empty()) << "beside and beyond the ends";
    // Walls 1 and 2 cross at the origin and both are within reach; the one that comes first in the
    // model is taken.
    click(0.02, 0.02);
    EXPECT_THAT(idsOf(manager.lineSelection()), ::testing::ElementsAre(1)) << "only the first of two crossing walls";
    // The band spans x from -3.5 to -0.5 and y from -3.6 to -2.5, which holds both ends of wall 3.
    // Wall 1 stays selected because a band adds to the selection.
    drag(at(-3.5, -3.6), at(-0.5, -2.5));
    EXPECT_THAT(idsOf(manager.lineSelection()), ::testing::ElementsAre(1, 3)) << "one end inside is not enough";
    EXPECT_GT(artifactChanges, 0);
}

TEST_F(SelectTools, moving_by_one_end_or_whole_and_refusing_to_leave_the_map)
{
    walls() = {wall(-2, 0, 2, 0, 1), wall(-2, 1, 2, 1, 2), wall(-2, 2, 2, 2, 3)};
    manager.selectToolWithKind(Tool::SelectWall, nullptr, 0);
    drag(at(-2.5, -0.5), at(2.5, 1.5));
    ASSERT_EQ(manager.lineSelection().size(), 2u);
    manager.selectToolWithKind(Tool::MoveWall, nullptr, 0);
    EXPECT_EQ(manager.lineSelection().size(), 2u) << "the parked selection";

    // The press is 0.02 from the start of wall 1, close enough to grab that end alone. Wall 2 is
    // selected as well but must not follow.
    drag(at(-1.98, 0), at(-1.98, -1));
    EXPECT_NEAR(walls()[0].startY, -1, 1e-5) << "only the grabbed start";
    EXPECT_EQ(walls()[0].endY, 0);
    EXPECT_EQ(walls()[1].startY, 1);

    // No wall end is near (0, 3), so the drag of +1 in x shifts both selected walls. Wall 3 is not
    // selected and keeps its place.
    drag(at(0, 3), at(1, 3));
    EXPECT_NEAR(walls()[0].endX, 3, 1e-5) << "a drag off the ends moves every selected wall";
    EXPECT_NEAR(walls()[1].startX, -1, 1e-5);
    EXPECT_EQ(walls()[2].startX, -2);

    // A copy, not a reference, so it still holds the old coordinates after the refused drag.
    const auto before = walls();
    // The selected walls now end at x = 3, and a shift of 4 would take them to 7, off the map. No
    // wall may be left partly moved.
    drag(at(0, 3), at(4, 3));
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].text, "Virtual lines can not be moved outside the map area");
    for (size_t i = 0; i < walls().size(); ++i) EXPECT_EQ(walls()[i].endX, before[i].endX);
    EXPECT_TRUE(model->data().virtualWallsChanged);
}

TEST_F(SelectTools, a_track_moved_onto_an_obstacle_is_refused)
{
    model->data().virtualTracks = {wall(-2, 0, 2, 0, 7)};
    setCell(0, 1, -128);
    manager.selectToolWithKind(Tool::SelectTrack, nullptr, 1);
    click(0, 0);
    manager.selectToolWithKind(Tool::MoveTrack, nullptr, 1);
    // The drag only supplies an offset of +1 in y. It takes the track from y = 0 to y = 1,
    // straight over the occupied cell at (0, 1).
    drag(at(0, -1), at(0, 0));
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].text, "Virtual track cross or near the obstacle");
    EXPECT_EQ(model->data().virtualTracks[0].startY, 0);
}

TEST_F(SelectTools, erase_wall_removes_exactly_the_selected_ones)
{
    walls() = {wall(-2, 0, 2, 0, 1), wall(-2, 1, 2, 1, 2), wall(-2, 2, 2, 2, 3), wall(-2, 3, 2, 3, 4)};
    manager.selectToolWithKind(Tool::SelectWall, nullptr, 0);
    // The band reaches up to y = 2.5, so walls 1 to 3 are inside and wall 4 at y = 3 is left out.
    drag(at(-2.5, -0.5), at(2.5, 2.5));
    manager.eraseSelectedWalls();
    EXPECT_THAT(idsOf(walls()), ::testing::ElementsAre(4));
    EXPECT_TRUE(manager.lineSelection().empty());
}

TEST_F(SelectTools, areas_toggle_where_they_overlap_and_stretch_by_one_end)
{
    addAreas({area(1, -2, 0, 2, 0), area(2, 0, -1, 0, 3), area(3, -3, -3, -2, -3)});
    manager.selectToolWithKind(Tool::SelectArea, nullptr, maintenanceUsage);
    // Areas 1 and 2 cross at the origin and the point is 0.1 from the middle line of each. Unlike
    // with walls, a click toggles every area under it.
    click(0.1, 0.1);
    EXPECT_EQ(manager.selectedAreaCount(), 2) << "both overlapping areas";
    EXPECT_EQ(areaEditor->selected.size(), 2u);
    click(0.1, 0.1);
    EXPECT_EQ(manager.selectedAreaCount(), 0);
    // The second click cleared the selection, so a third is needed to give the move tool both
    // areas.
    click(0.1, 0.1);
    manager.selectToolWithKind(Tool::MoveArea, nullptr, maintenanceUsage);
    click(1, 1);
    EXPECT_EQ(model->data().rectangleAreaMap.areaAt(0).rect.endX, 2) << "a click moves nothing";
    EXPECT_EQ(manager.selectedAreaCount(), 2);

    drag(at(1.98, 0), at(2.98, 0));
    // Bound by reference, so the checks after the later drags read the current map.
    const auto& areas = model->data().rectangleAreaMap;
    // The press was 0.02 short of the end, so the tolerance of 0.03 accepts both an end placed at
    // the cursor, 2.98, and one shifted by the drag, 3.
    EXPECT_NEAR(areas.areaAt(0).rect.endX, 2.98, 0.03) << "the end end stretches";
    EXPECT_EQ(areas.areaAt(0).rect.startX, -2);
    EXPECT_EQ(areas.areaAt(1).rect.endY, 3) << "the other area stays";

    drag(at(0, 2.98), at(0, 8));
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].text, "Rectangle areas can not be moved outside the map area");
    EXPECT_EQ(areas.areaAt(1).rect.endY, 3);
    // The refused drag had hold of area 2's end. This one grabs the start of area 1, and area 2
    // staying at 3 shows that the earlier grab was let go.
    drag(at(-1.98, 0), at(-1.5, 0));
    EXPECT_NEAR(areas.areaAt(0).rect.startX, -1.5, 0.03) << "after a refusal another end moves alone";
    EXPECT_EQ(areas.areaAt(1).rect.endY, 3);
    EXPECT_TRUE(model->data().rectangleAreasChanged);
}

TEST_F(SelectTools, scheduling_points_need_exactly_one_selected_area)
{
    addAreas({area(1, -2, 0, 2, 0), area(2, 0, -1, 0, 3)});
    manager.selectToolWithKind(Tool::SelectArea, nullptr, maintenanceUsage);
    click(0.1, 0.1);
    // Two areas are selected here, so the call must write nothing.
    manager.setRestrictedSchedulingPoints({core::Location{1, 2, 0}});
    EXPECT_FALSE(model->data().rectangleAreaMap.areaAt(0).metadata.count("restricted_scheduling_points"));
    click(0.1, 0.1);
    // This point is on area 1 but well away from area 2, which leaves exactly one area selected.
    click(-1.5, 0);
    manager.setElevatorSchedulingPoints(true, {core::Location{1, 2, 0}});
    EXPECT_TRUE(model->data().rectangleAreaMap.areaAt(0).metadata.count("elevator_extra_rear_scheduling_points"));
}

TEST_F(SelectTools, points_of_interest_are_added_at_the_press_and_queued_to_the_first_selected)
{
    // Names each point after its rounded x, so one placed at x = 2 becomes "p2". Rounding matters
    // because the way through view pixels may give slightly less than 2, which a plain cast would
    // cut to 1.
    poiEditor->create = [](const core::Pose& pose, core::PoseEntry& entry) {
        entry.name = "p" + std::to_string(static_cast<int>(std::lround(pose.x)));
        entry.pose = pose;
        return true;
    };
    manager.selectTool(Tool::AddPoi, nullptr);
    press(at(1, 1));
    release(at(3, -2));
    press(at(2, 0));
    release(at(2, 0));
    press(at(3, 0));
    release(at(3, 0));
    const auto pois = model->getPois();
    ASSERT_EQ(pois.size(), 3u);
    EXPECT_NEAR(pois.at("p1").pose.x, 1, 1e-6) << "the press position wins";
    EXPECT_NEAR(pois.at("p1").pose.y, 1, 1e-6);
    EXPECT_EQ(artifactChanges, 3);

    manager.selectTool(Tool::AddQueuePoi, nullptr);
    const int changes = artifactChanges;
    press(at(0, 0));
    release(at(0, 0));
    EXPECT_EQ(artifactChanges, changes) << "nothing selected: not even a signal";

    manager.selectTool(Tool::SelectPoi, nullptr);
    drag(at(0.5, -0.5), at(3.5, 1.5));
    ASSERT_EQ(manager.poiSelection().size(), 3u);
    // The band covers x from 1 to 3 and y from 0 to 1. p1 sits on its top edge and p3 on its right
    // edge, so both drop out, while p2 on the bottom edge stays. Each band replaces the earlier
    // selection.
    drag(at(1, 0), at(3, 1));
    ASSERT_EQ(manager.poiSelection().size(), 1u) << "right and top edges are out";
    EXPECT_EQ(manager.poiSelection()[0].name, "p2");
    drag(at(2, 0), at(4, 1));
    ASSERT_EQ(manager.poiSelection().size(), 2u) << "left and bottom edges are in";
    EXPECT_EQ(manager.poiSelection()[1].name, "p3");
    // The click is right on p1, but a band of no size contains no point, so it only clears the
    // selection.
    click(1, 1);
    EXPECT_TRUE(manager.poiSelection().empty()) << "a click selects nothing";

    drag(at(0.5, -0.5), at(3.5, 1.5));
    manager.selectTool(Tool::AddQueuePoi, nullptr);
    core::PoseEntry queued;
    poiEditor->createQueue = [&](const core::Pose& pose, core::PoseEntry& entry) {
        entry.name = "q";
        entry.pose = pose;
        // The copy is taken inside the callback, so finding attached_id in it shows that the link
        // to p1 is set before the editor is asked.
        queued = entry;
        return true;
    };
    press(at(-1, -1));
    release(at(-1, -1));
    EXPECT_EQ(queued.metadata["attached_id"], "p1");
    EXPECT_EQ(model->getPois().size(), 4u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
