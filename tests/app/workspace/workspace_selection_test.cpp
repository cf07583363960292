/*
 * Tests what the workspace keeps as selected: lines, stored by kind and id with a colour, and
 * rectangle areas, stored by usage. Tests put entries in through the workspace, replace the
 * robot's data behind it, call a refresh and read back which entries were kept, bound to a new id
 * or dropped. Each test, or each row of a table, has a host of its own, so no selection carries
 * over.
 */
#include "support/app/workspace_host.h"
#include "workmodes/selection_kind.h"

#include <gtest/gtest.h>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// A horizontal line from (dx, y) to (1, y). Since dx moves only the start point, a test can shift
// a line by a fraction of a millimetre and leave its end in place.
core::Line line(int32_t id, float y, float dx = 0)
{
    return core::Line{0 + dx, y, 1, y, id};
}

std::vector<int32_t> ids(const std::vector<core::Line>& lines)
{
    std::vector<int32_t> result;
    for (const core::Line& l : lines) result.push_back(l.id);
    return result;
}

TEST(WorkspaceSelection, add_selection_keeps_one_entry_per_id_and_kind_unless_toggled_away)
{
    struct Case {
        const char* name;
        std::function<void(IWorkspace&)> calls;
        std::vector<int32_t> walls;
        std::vector<int32_t> tracks;
    };
    // Kind 1 is read back as walls and kind 2 as tracks. With toggle, adding an entry that is
    // present removes it, so two calls leave nothing and three leave one entry; without toggle the
    // second call adds nothing.
    const std::vector<Case> cases{
        {"twice without toggle", [](IWorkspace& w) {
             w.addSelection(line(7, 0), 1, 0xFF0000FF, false);
             w.addSelection(line(7, 0), 1, 0xFF00FF00, false);
         }, {7}, {}},
        {"twice with toggle", [](IWorkspace& w) {
             w.addSelection(line(7, 0), 1, 1, true);
             w.addSelection(line(7, 0), 1, 1, true);
         }, {}, {}},
        {"three times with toggle", [](IWorkspace& w) {
             for (int i = 0; i < 3; ++i) w.addSelection(line(7, 0), 1, 1, true);
         }, {7}, {}},
        {"one line under two kinds, one removed", [](IWorkspace& w) {
             w.addSelection(line(7, 0), 1, 1, false);
             w.addSelection(line(7, 0), 2, 1, false);
             // Takes the kind first and then the id. The same id under kind 2 has to survive.
             w.removeSelection(1, 7);
         }, {}, {7}},
        {"id 0 never matches", [](IWorkspace& w) {
             // Id 0 is never taken for an entry already present, so even with toggle the second
             // call appends instead of removing.
             w.addSelection(line(0, 0), 1, 1, true);
             w.addSelection(line(0, 0), 1, 1, true);
         }, {0, 0}, {}},
        {"entry order", [](IWorkspace& w) {
             for (int32_t id : {5, 3, 9}) w.addSelection(line(id, 0), 1, 1, false);
         }, {5, 3, 9}, {}},
        {"remove of an unknown id", [](IWorkspace& w) {
             w.addSelection(line(5, 0), 1, 1, false);
             // Neither call may remove anything: the first has the right kind with a wrong id, the
             // second the right id with a wrong kind. Both have to match.
             w.removeSelection(1, 6);
             w.removeSelection(2, 5);
         }, {5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceHost host;
        c.calls(*host.workspace);
        EXPECT_EQ(ids(host.workspace->selectionOfKind(SelectionKind::Walls)), c.walls);
        EXPECT_EQ(ids(host.workspace->selectionOfKind(SelectionKind::Tracks)), c.tracks);
    }
}

TEST(WorkspaceSelection, selection_colour_is_the_first_entry_s_or_opaque_black)
{
    WorkspaceHost host;
    host.workspace->addSelection(line(7, 0), 1, 0xFFA60909, false);
    EXPECT_EQ(host.workspace->selectionColour(1, 7), 0xFFA60909u);
    // A lookup needs kind and id to match as well; a miss in either gives opaque black.
    EXPECT_EQ(host.workspace->selectionColour(2, 7), 0xFF000000u);
    EXPECT_EQ(host.workspace->selectionColour(1, 8), 0xFF000000u);
}

TEST(WorkspaceSelection, refresh_re_binds_renumbered_lines_within_the_tolerance_and_drops_the_rest)
{
    WorkspaceHost host;
    IWorkspace& workspace = *host.workspace;
    for (int32_t id : {1, 2, 3, 4, 5}) {
        // The colour carries the original id in its low digits, so the checks below can tell which
        // entry a re-bound line came from.
        workspace.addSelection(line(id, static_cast<float>(id)), 1, 0xFF000000u + id, false);
    }
    // The robot data has no tracks, so this entry would vanish if the refresh touched more than
    // the walls.
    workspace.addSelection(line(6, 6), 2, 6, false);
    host.robots->robotData().walls = {
        line(13, 3, 0.001f),   // renumbered and moved by 1 mm: dropped
        line(4, 40),           // kept its id, moved far: stays as selected
        line(15, 5, 0.0004f),  // renumbered, moved by less than the tolerance
        line(11, 1),           // renumbered in place
        // 2 is gone
    };
    workspace.refreshSelection(SelectionKind::Walls);

    const std::vector<core::Line> walls = workspace.selectionOfKind(SelectionKind::Walls);
    EXPECT_EQ(ids(walls), (std::vector<int32_t>{4, 15, 11}));
    EXPECT_FLOAT_EQ(walls[0].startY, 4) << "a kept entry keeps its own line";
    EXPECT_FLOAT_EQ(walls[1].startX, 0.0004f) << "a re-bound entry takes the current line";
    EXPECT_EQ(host.workspace->selectionColour(1, 11), 0xFF000001u);
    EXPECT_EQ(host.workspace->selectionColour(1, 15), 0xFF000005u);
    EXPECT_EQ(ids(workspace.selectionOfKind(SelectionKind::Tracks)), (std::vector<int32_t>{6}))
        << "other kinds are untouched";
}

TEST(WorkspaceSelection, refresh_attaches_vanished_twins_to_one_line_and_reads_tracks_for_kind_2)
{
    WorkspaceHost host;
    IWorkspace& workspace = *host.workspace;
    workspace.addSelection(line(1, 0), 2, 10, false);
    workspace.addSelection(line(2, 0), 2, 20, false);
    host.robots->robotData().tracks = {line(3, 0)};
    // Decoys: had the refresh read the walls for kind 2, both entries would have kept ids 1 and 2.
    host.robots->robotData().walls = {line(1, 0), line(2, 0)};
    workspace.refreshSelection(SelectionKind::Tracks);
    EXPECT_EQ(ids(workspace.selectionOfKind(SelectionKind::Tracks)), (std::vector<int32_t>{3, 3}));
}

TEST(WorkspaceSelection, refresh_of_a_kind_without_robot_lines_drops_its_entries)
{
    WorkspaceHost host;
    // A wall with the same id and the same geometry, to show that kind 3 does not fall back to the
    // walls.
    host.robots->robotData().walls = {line(1, 0)};
    host.workspace->addSelection(line(1, 0), 3, 1, false);
    host.workspace->refreshSelection(3);
    EXPECT_TRUE(host.workspace->selectionOfKind(3).empty());
}

// The axis is the same for every area, so two areas differ only in id, half width and usage.
RectangleArea area(uint32_t id, float halfWidth, ArtifactUsage usage = ArtifactUsage::ForbiddenArea)
{
    return RectangleArea(id, core::OrientedRect(0, 0, 2, 0, halfWidth), usage);
}

std::vector<uint32_t> areaIds(IWorkspace& workspace, int32_t usage)
{
    // Has to start empty, since areaItemsOfKind() appends to the list it is given.
    std::vector<RectangleArea> areas;
    workspace.areaItemsOfKind(usage, areas);
    std::vector<uint32_t> result;
    for (const RectangleArea& a : areas) result.push_back(a.id);
    return result;
}

TEST(WorkspaceSelection, every_change_gives_a_revision_no_other_selection_has)
{
    WorkspaceHost first;
    WorkspaceHost second;
    EXPECT_NE(first.workspace->selectionRevision(), second.workspace->selectionRevision());
    const std::vector<std::function<void(WorkspaceService&)>> changes{
        [](WorkspaceService& w) { w.addSelection(line(7, 0), 1, 0xFF0000FF, false); },
        [](WorkspaceService& w) { w.addSelection(line(7, 0), 1, 0xFF0000FF, true); },
        [](WorkspaceService& w) { w.removeSelection(1, 7); },
        [](WorkspaceService& w) { w.refreshSelection(1); },
        [](WorkspaceService& w) { w.clearSelection(); },
    };
    for (const auto& change : changes) {
        const uint64_t before = first.workspace->selectionRevision();
        change(*first.workspace);
        EXPECT_NE(first.workspace->selectionRevision(), before);
    }
    const uint64_t read = first.workspace->selectionRevision();
    first.workspace->selectionOfKind(1);
    first.workspace->selectionColour(1, 7);
    EXPECT_EQ(first.workspace->selectionRevision(), read) << "reading changes nothing";
}

TEST(WorkspaceAreas, refresh_re_binds_within_five_millimetres_and_drops_beyond)
{
    const int32_t forbidden = static_cast<int32_t>(ArtifactUsage::ForbiddenArea);
    struct Case {
        float widthChange;
        std::vector<uint32_t> expected;
    };
    // The selected area has half width 0.5. A change of 0.004 is within the tolerance and binds it
    // to id 6; 0.006 is beyond it and leaves nothing.
    for (const Case& c : {Case{0.004f, {6}}, Case{0.006f, {}}, Case{0, {6}}}) {
        SCOPED_TRACE(c.widthChange);
        WorkspaceHost host;
        host.workspace->addAreaItem(forbidden, area(5, 0.5f));
        // Area 7 has exactly the selected size but another usage. If usage were ignored, the 0.006
        // row would yield 7 instead of an empty list.
        host.robots->robotData().areas = {area(6, 0.5f + c.widthChange),
                                          area(7, 0.5f, ArtifactUsage::CoverageArea)};
        host.workspace->refreshAreaItems(forbidden);
        EXPECT_EQ(areaIds(*host.workspace, forbidden), c.expected);
    }
}

TEST(WorkspaceAreas, items_append_to_the_caller_s_list_and_removal_takes_only_the_first_match)
{
    WorkspaceHost host;
    IWorkspace& workspace = *host.workspace;
    const int marks = host.view.overlayMarks();
    // Usage 9 goes in before usage 4, so that insertion order and usage order differ for the
    // removal below.
    workspace.addAreaItem(9, area(3, 1, ArtifactUsage::CoverageArea));
    workspace.addAreaItem(4, area(3, 1));
    workspace.addAreaItem(4, area(8, 1));
    // Each added item marks the overlay once.
    EXPECT_EQ(host.view.overlayMarks(), marks + 3);

    std::vector<RectangleArea> list{area(1, 1)};
    workspace.areaItemsOfKind(4, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 1u);
    EXPECT_EQ(list[1].id, 3u);
    EXPECT_EQ(list[2].id, 8u);

    // The store is ordered by usage, so the first id 3 is the one under usage 4.
    workspace.removeAreaItem(area(3, 0));
    EXPECT_EQ(areaIds(workspace, 4), (std::vector<uint32_t>{8}));
    EXPECT_EQ(areaIds(workspace, 9), (std::vector<uint32_t>{3}));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
