/*
 * Plays clicks and rubber bands on the two select workmodes and reads back what the workspace then
 * holds as selected. A click toggles the wall or track under it, within a tolerance that depends
 * on the layers present; a band adds the items that lie inside it. SelectHost sets up walls 4 and
 * 6 only 3 cm apart with track 8 between them, so that a click can reach several at once. Area
 * selection has its own fixture, as it tests the centre line of an area and not its outline.
 */
#include "workmode_events.h"

#include "layers/layer_manager_service.h"
#include "support/app/recording_command.h"
#include "support/app/recording_command_manager.h"
#include "support/app/recording_layer.h"
#include "support/app/workspace_host.h"
#include "workmodes/select_workmodes.h"
#include "workmodes/selection_kind.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<core::Line>;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

constexpr uint32_t wallColour = 0xFFA60909;
constexpr uint32_t trackColour = 0xFF0000FF;

// Keeps the order of the lines, which several tests compare as the order of selection.
std::vector<int32_t> ids(const Lines& lines)
{
    std::vector<int32_t> out;
    for (const core::Line& line : lines) out.push_back(line.id);
    return out;
}

// Kept apart from the gtest fixture so that a test can build further hosts of its own, as the
// tolerance test does for each case.
struct SelectHost {
    SelectHost()
    {
        host.robots->connectRobot();
        // Wall 4 lies along x from 1 m to 3 m at y 1 m; wall 5 along y at x 2 m, 1.5 m to 2.5 m.
        host.robots->robotData().walls = {core::Line{1, 1, 3, 1, 4}, core::Line{2, 1.5f, 2, 2.5f, 5},
                                          core::Line{1, 1.03f, 3, 1.03f, 6}};
        host.robots->robotData().tracks = {core::Line{1, 1.01f, 3, 1.01f, 8}};
        select->setSelectableKind(SelectionKind::Walls, wallColour);
    }
    // Not calling this leaves the host without a layer manager, which is a different case from one
    // with an empty list of layers.
    void withLayers(std::vector<std::string> ids)
    {
        const auto layers = LayerManagerService::create();
        for (const std::string& id : ids) layers->addLayer(boost::make_shared<RecordingLayer>(id));
        host.context->addService(layers);
        host.context->startService(layers);
    }
    void clickAt(QPointF metres)
    {
        const QPoint pixel = (metres * 100).toPoint();
        select->onMousePress(mouseAt(pixel));
        WorkmodeMouseEvent release = mouseAt(pixel);
        // The pixel is rounded to a whole centimetre, so y 1.049 m and y 1.051 m both give pixel
        // 105. The exact metres on the release are what tells a hit from a miss in such cases.
        release.mapX = static_cast<float>(metres.x());
        release.mapY = static_cast<float>(metres.y());
        select->onMouseRelease(release);
    }
    void band(QPoint from, QPoint to)
    {
        select->onMousePress(mouseAt(from));
        select->onMouseDrag(mouseAt(to), {});
        select->onMouseRelease(mouseAt(to));
    }
    std::vector<int32_t> walls() { return ids(host.workspace->selectionOfKind(SelectionKind::Walls)); }

    WorkspaceHost host;
    boost::shared_ptr<SelectWorkmode> select = boost::make_shared<SelectWorkmode>(host.workspace);
};

struct SelectWorkmodeTest : testing::Test, SelectHost {};

TEST_F(SelectWorkmodeTest, a_click_hits_within_half_the_tolerance_that_the_simple_layers_set)
{
    // Leaves wall 4 alone: wall 6 at y 1.03 m would be hit by the very clicks that are meant to
    // miss.
    host.robots->robotData().walls = {core::Line{1, 1, 3, 1, 4}};
    struct Case {
        std::vector<std::string> layers;
        bool withManager;
        double offset;  // beside the middle of wall 4, metres
        bool hits;
    };
    // The reach is 0.05 m if a manager is there without the simple wall layer. With that layer, or
    // without any manager, it is half of that: 0.02 m hits and 0.03 m misses.
    const Case cases[] = {
        {{SelectWorkmode::simpleWallLayerId}, true, 0.02, true},
        {{SelectWorkmode::simpleWallLayerId}, true, 0.03, false},
        {{}, true, 0.049, true},
        {{}, true, 0.051, false},
        {{SelectWorkmode::simpleTrackLayerId}, true, 0.049, true},  // the track layer does not count for walls
        {{}, false, 0.02, true},
        {{}, false, 0.03, false},
    };
    for (const Case& c : cases) {
        // A new host for each case, since a second click on the same wall would unselect it again.
        SelectHost test;
        test.host.robots->robotData().walls = host.robots->robotData().walls;
        if (c.withManager) test.withLayers(c.layers);
        test.clickAt(QPointF(2, 1 + c.offset));
        EXPECT_EQ(test.walls().size(), c.hits ? 1u : 0u)
            << c.offset << " with " << c.layers.size() << " layers, manager " << c.withManager;
    }
    withLayers({SelectWorkmode::simpleWallLayerId});
    clickAt(QPointF(2, 1.02));
    EXPECT_EQ(walls(), (std::vector<int32_t>{4}));
    EXPECT_EQ(host.workspace->selectionColour(SelectionKind::Walls, 4), wallColour);
    clickAt(QPointF(2, 1.02));
    EXPECT_TRUE(walls().empty()) << "a second click unselects";
}

TEST_F(SelectWorkmodeTest, end_points_and_beyond_miss)
{
    // Walls 4 and 6 both run from x 1 m to 3 m. A click exactly on an end doesn't count, nor does
    // one 1 cm beyond it, although both are well within the sideways reach.
    for (const QPointF at : {QPointF(1, 1), QPointF(3, 1), QPointF(0.99, 1), QPointF(3.01, 1)}) {
        clickAt(at);
        EXPECT_TRUE(walls().empty()) << at.x();
    }
}

TEST_F(SelectWorkmodeTest, a_click_toggles_only_the_first_wall_in_the_robots_order_and_one_track)
{
    // Adds tracks to the walls that the constructor made selectable; it doesn't replace them.
    select->setSelectableKind(SelectionKind::Tracks, trackColour);
    clickAt(QPointF(1.5, 1.015));  // within reach of walls 4 and 6 and of track 8
    // Walls 4 and 6 are both 1.5 cm from the click, so the order in the robot's list decides. The
    // track is found separately from the walls.
    EXPECT_EQ(walls(), (std::vector<int32_t>{4}));
    EXPECT_EQ(ids(host.workspace->selectionOfKind(SelectionKind::Tracks)), (std::vector<int32_t>{8}));
    EXPECT_EQ(host.workspace->selectionColour(SelectionKind::Tracks, 8), trackColour);
}

TEST_F(SelectWorkmodeTest, a_band_adds_the_walls_wholly_inside_and_keeps_those_already_selected)
{
    // Covers 1.5 m to 2.5 m in x and 1.4 m to 2.6 m in y; wall 5 runs from (2, 1.5) to (2, 2.5).
    band(QPoint(150, 140), QPoint(250, 260));  // wall 5 inside, walls 4 and 6 only cut
    EXPECT_EQ(walls(), (std::vector<int32_t>{5}));
    const auto rects = host.workspace->overlayRectsForPainting();
    EXPECT_TRUE(rects.empty()) << "the band goes at the release";
    band(QPoint(300, 260), QPoint(100, 100));  // every wall, from the other corner, bounds included
    // Wall 5 keeps its first place: unlike a click, a band doesn't toggle, and it stores nothing
    // twice. Walls 4 and 6 touch the border of the band and follow in the robot's order.
    EXPECT_EQ(walls(), (std::vector<int32_t>{5, 4, 6}));
}

TEST_F(SelectWorkmodeTest, the_rubber_band_follows_left_drags_only)
{
    select->onMousePress(mouseAt(QPoint(300, 100)));
    EXPECT_TRUE(select->onMouseDrag(mouseAt(QPoint(100, 250)), {}));
    ASSERT_EQ(host.workspace->overlayRectsForPainting().size(), 1u);
    // The refused drag returns false, so it is left to others, and the band already drawn stays.
    EXPECT_FALSE(select->onMouseDrag(mouseAt(QPoint(50, 50), WorkmodeMouseButton::Right), {}));
    EXPECT_EQ(host.workspace->overlayRectsForPainting().size(), 1u);
}

TEST_F(SelectWorkmodeTest, leaving_the_stack_clears_the_selection_restores_the_arrow_and_unchecks_the_commands)
{
    const auto manager = boost::make_shared<RecordingCommandManager>();
    host.context->addService(manager);
    host.context->startService(manager);
    RecordingCommand::State state;
    // The command starts out checked, so the check at the end shows that leaving the stack cleared
    // it.
    state.id = SelectWorkmode::selectWallCommandId;
    state.checked = true;
    const auto wallCommand = RecordingCommand::create(state);
    manager->addCommand(wallCommand);
    host.workspace->pushWorkmode(select);
    EXPECT_EQ(host.view.viewWidget()->cursor().shape(), Qt::BitmapCursor) << "the cross image";
    band(QPoint(100, 100), QPoint(300, 300));
    // Tracks were never made selectable on this workmode, so the clearing has to go beyond the
    // kinds it selects itself.
    host.workspace->addSelection(core::Line{0, 0, 1, 1, 8}, SelectionKind::Tracks, trackColour, false);
    host.workspace->removeWorkmode(SelectWorkmode::workmodeId);
    EXPECT_TRUE(walls().empty());
    EXPECT_TRUE(host.workspace->selectionOfKind(SelectionKind::Tracks).empty()) << "every kind";
    EXPECT_EQ(host.view.viewWidget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(wallCommand->isChecked());
}

struct SelectRectangleAreaWorkmodeTest : testing::Test {
    SelectRectangleAreaWorkmodeTest()
    {
        host.robots->connectRobot();
        // Centre line (1, 1)-(2, 1), half width 0.5: the band need only hold the centre line.
        host.robots->robotData().areas = {RectangleArea(3, core::OrientedRect(1, 1, 2, 1, 0.5f), forbidden),
                                          RectangleArea(4, core::OrientedRect(1, 3, 2, 3, 0.5f), forbidden)};
        select->setSelectableKind(static_cast<int32_t>(forbidden), 0xFF00FF00);
    }
    // Ids in the order in which the workspace returns the areas; an area stored twice would show
    // up twice.
    std::vector<uint32_t> selected()
    {
        std::vector<RectangleArea> areas;
        host.workspace->areaItemsOfKind(static_cast<int32_t>(forbidden), areas);
        std::vector<uint32_t> out;
        for (const RectangleArea& area : areas) out.push_back(area.id);
        return out;
    }

    static constexpr ArtifactUsage forbidden = ArtifactUsage::ForbiddenArea;
    WorkspaceHost host;
    boost::shared_ptr<SelectRectangleAreaWorkmode> select =
        boost::make_shared<SelectRectangleAreaWorkmode>(host.workspace, "owner");
};

TEST_F(SelectRectangleAreaWorkmodeTest, a_band_around_the_centre_line_selects_once_and_the_release_falls_through)
{
    EXPECT_TRUE(select->onMousePress(mouseAt(QPoint(90, 90))));
    // This band is 0.2 m high and the area 1 m, so the area is far from being inside; its centre
    // line from (1, 1) to (2, 1) is.
    EXPECT_TRUE(select->onMouseDrag(mouseAt(QPoint(210, 110)), {}));
    EXPECT_FALSE(select->onMouseRelease(mouseAt(QPoint(210, 110)))) << "left to the default workmode";
    EXPECT_EQ(selected(), (std::vector<uint32_t>{3}));
    select->onMousePress(mouseAt(QPoint(90, 90)));
    // No drag comes between, so the release alone has to supply the far corner. The band now
    // reaches down to y 3.1 m and takes in the centre line of area 4.
    select->onMouseRelease(mouseAt(QPoint(210, 310)));
    EXPECT_EQ(selected(), (std::vector<uint32_t>{3, 4})) << "area 3 is not stored twice";
    EXPECT_TRUE(host.workspace->overlayRectsForPainting().empty());
    // Called directly, as this workmode was never put on the stack and no removal would trigger
    // it.
    select->deactivate();
    EXPECT_TRUE(selected().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
