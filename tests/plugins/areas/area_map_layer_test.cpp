// The six area layers over the recording layer manager, the fake workspace
// (100 pixels per metre, no flip) and fake 3D views: the role objects and their
// values, what each frame refreshes, the overlays, and one robot per view.
#include "area_members.h"

#include "areas/common/area_metadata.h"
#include "areas/coverage_area/coverage_area_map_layer.h"
#include "areas/dangerous_area/dangerous_area_map_layer.h"
#include "areas/elevator_area/elevator_area_map_layer.h"
#include "areas/forbidden_area/forbidden_area_map_layer.h"
#include "areas/maintenance_area/maintenance_area_map_layer.h"
#include "areas/schedule_area/schedule_area_map_layer.h"
#include "core/metadata_json.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_view.h"
#include "support/app/fake_workspace_host.h"
#include "support/app/recording_command_manager.h"
#include "support/app/recording_layer2d_painter.h"
#include "support/app/recording_layer_manager.h"
#include "support/test_executable.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using pilotdeck::test::area;
using testing::ElementsAre;
using testing::IsEmpty;
using Made = RecordingLayerManager::Made;

// "areas fill e1 e2 edge" or "line argb width height" of a made object.
std::string values(const Made& made)
{
    // The text is what the tables below compare. For areas, the half height of the border comes
    // before its half width, so "0.01 0.02" means 0.01 high and 0.02 wide, each as a half. Colours
    // are padded to eight digits, so 0x709200 prints as 00709200.
    char out[96];
    if (made.kind == "line")
        std::snprintf(out, sizeof out, "line %08x %g %g", made.argb, made.width, made.height);
    else
        std::snprintf(out, sizeof out, "areas %08x %g %g %08x at %g", made.style.fillColour,
                      made.style.borderHalfHeight, made.style.borderHalfWidth, made.style.borderColour,
                      made.style.height);
    return out;
}

// The ids in the order the object holds them, so a comparison with ElementsAre checks order as
// well as content.
std::vector<uint32_t> ids(const Made& made)
{
    std::vector<uint32_t> out;
    for (const auto& shown : made.areas) out.push_back(shown.id);
    return out;
}

// Gives each test a fresh workspace, robot and layer manager. A test starts a plug-in with
// start(), attaches a robot's data to its layer for one view, then calls update or paint and reads
// the recorded objects.
class AreaMapLayerTest : public testing::Test {
protected:
    AreaMapLayerTest()
    {
        host_.context->addService(commands_);
        host_.context->addService(main_);
        host_.context->addService(layers_);
        // The tests read and change the robot's data through data(), so a robot is connected
        // before any of them begins.
        host_.robots->connectRobot();
    }
    ~AreaMapLayerTest() override
    {
        // Done in the destructor so that it also runs when an ASSERT leaves a test early. The
        // plug-ins are finalized while their services are still registered; the services then go
        // in the reverse of the order they were added.
        for (const auto& finalize : finalizers_) finalize();
        host_.context->removeService(layers_);
        host_.context->removeService(main_);
        host_.context->removeService(commands_);
    }

    // The kind's plug-in initialised from its built folder; its one layer.
    template <class Plugin>
    ILayer& start()
    {
        const auto plugin = boost::make_shared<Plugin>();
        plugin->setPluginDirectory(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/" +
                                   Plugin::values().identifier);
        EXPECT_TRUE(plugin->initialize(pluginHost_));
        // Besides finalizing later, the closure keeps the plug-in alive after this function
        // returns. The caller gets no more than a reference to the layer.
        finalizers_.push_back([plugin] { plugin->finalize(); });
        // The at() call throws for a plug-in without layers, so the test fails here and not on a
        // bad reference.
        return *plugin->layers().at(0);
    }
    FakeRobotData& data() { return host_.robots->robotData(); }
    // Replaces the list and raises the change flag together, as a frame with new areas would. The
    // flag is not lowered again here; a test that wants an unchanged frame clears it itself.
    void changeAreas(std::vector<RectangleArea> areas)
    {
        data().areas = std::move(areas);
        data().areasChanged = true;
    }
    std::vector<std::string> paint(ILayer& layer)
    {
        // Empties the journal first, so the result shows one paintOverlay call and nothing from
        // earlier ones.
        painter_.clear();
        layer.paintOverlay(&data(), &painter_);
        return painter_.journal();
    }

    // Declared first because pluginHost_ is built from its context, and members are initialised in
    // the order they are declared.
    FakeWorkspaceHost host_;
    boost::shared_ptr<RecordingCommandManager> commands_ = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<RecordingLayerManager> layers_ = RecordingLayerManager::create();
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
    std::vector<std::function<void()>> finalizers_;
    FakeView view_;
    RecordingLayer2dPainter painter_;
};

// Walks the six plug-ins through one shared layer manager. Each row compares what was made, in
// order of making, with what the layer hands out for the view, in order of holding.
TEST_F(AreaMapLayerTest, each_member_makes_its_roles_with_their_values_in_holding_order)
{
    const struct {
        const char* label;
        // A function, so a plug-in starts only when its row is reached. The lambdas spell out the
        // ILayer& return type because a deduced one would drop the reference and try to return a
        // copy.
        std::function<ILayer&()> start;
        std::string id;
        std::string name;
        std::vector<std::string> made;
        // Empty: held in the order made.
        std::vector<std::string> held;
    } rows[] = {
        {"restricted", [this]() -> ILayer& { return start<ScheduleAreaPlugin>(); },
         "pilotdeck.plugin.schedule_area.layer_schedule_area", "Restricted Area",
         {"line ff3cb371 0.05 0.015", "areas 64ffc055 0.01 0.02 0000008b at 0.05",
          "areas 00709200 0.01 0.02 28aa32aa at 0.05"},
         {"areas 64ffc055 0.01 0.02 0000008b at 0.05", "areas 00709200 0.01 0.02 28aa32aa at 0.05",
          "line ff3cb371 0.05 0.015"}},
        {"elevator", [this]() -> ILayer& { return start<ElevatorAreaPlugin>(); },
         "pilotdeck.plugin.elevator_area.layer_elevator_area", "Elevator Area",
         {"line ff3cb371 0.05 0.015", "areas 6400ddaa 0.01 0.02 2800ddaa at 0.05",
          "areas 88ff4242 0.01 0.02 28ff0000 at 0.05", "areas 88ff4242 0.01 0.02 00000cda at 0.05",
          "areas 0000ddaa 0.01 0.02 28aa32aa at 0.05", "areas 28aa32aa 0.01 0.02 28aa32aa at 0.05",
          "areas 28aa32aa 0.01 0.02 28aa32aa at 0.05"}, {}},
        {"forbidden", [this]() -> ILayer& { return start<ForbiddenAreaPlugin>(); },
         "pilotdeck.plugin.forbidden_area.layer_forbidden_area", "Forbidden Area",
         {"line ff3cb371 0.05 0.015", "areas 64b34d61 0.01 0.01 28ff0000 at 0.05",
          "areas 88ff4242 0.01 0.01 28ff0000 at 0.05", "areas 00709200 0.01 0.01 28aa32aa at 0.05",
          "areas 28aa32aa 0.01 0.01 28aa32aa at 0.05"}, {}},
        {"dangerous", [this]() -> ILayer& { return start<DangerousAreaPlugin>(); },
         "pilotdeck.plugin.dangerous_area.layer_dangerous_area", "Dangerous Area",
         {"areas 64ffff00 0.02 0.02 ffff0000 at 0.05", "areas 00ffff00 0.02 0.02 28aa32aa at 0.05"}, {}},
        {"coverage", [this]() -> ILayer& { return start<CoverageAreaPlugin>(); },
         "pilotdeck.plugin.coverage_area.layer_coverage_area", "Coverage Area",
         {"line ff3cb371 0.05 0.015", "areas 64b34d61 0.01 0.02 008800ff at 0.05",
          "areas 00709200 0.01 0.02 28aa32aa at 0.05"}, {}},
        {"maintenance", [this]() -> ILayer& { return start<MaintenanceAreaPlugin>(); },
         "pilotdeck.plugin.maintenance_area.layer_maintenance_area", "Maintenance Area",
         {"areas 647092be 0.02 0.02 ff4958a9 at 0.05", "areas 00709200 0.02 0.02 28aa32aa at 0.05"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The manager's list grows from row to row, so only entries from this index on belong to
        // the current one. It is read before the start, so objects made during initialisation
        // would be compared too.
        const size_t before = layers_->made().size();
        ILayer& layer = row.start();
        EXPECT_EQ(layer.id(), row.id);
        EXPECT_EQ(layer.name(), row.name);
        EXPECT_TRUE(layer.isVisible());
        layer.attachRobot(&data(), view_.frontEnd());
        std::vector<std::string> made;
        for (size_t i = before; i < layers_->made().size(); ++i) made.push_back(values(*layers_->made()[i]));
        EXPECT_EQ(made, row.made);
        std::vector<std::string> held;
        for (const auto& object : layer.objects(view_.frontEnd())) {
            // An object the manager did not make has no note and turns into "unknown", which
            // matches no expected text and shows up in the failure message.
            const auto note = layers_->madeOf(object);
            held.push_back(note ? values(*note) : "unknown");
        }
        EXPECT_EQ(held, row.held.empty() ? row.made : row.held);
        layer.setVisible(false);
        // Hiding the layer withholds its objects from the view, in contrast to the restricted
        // overlay further down, which is painted even then.
        EXPECT_THAT(layer.objects(view_.frontEnd()), IsEmpty());
    }
}

// Separates the two refresh rules. Areas and margins are set only in a frame flagged as changed;
// the selected area, its margin and the line are set in every update.
TEST_F(AreaMapLayerTest, areas_follow_changed_frames_while_selection_and_line_follow_every_frame)
{
    ILayer& layer = start<ForbiddenAreaPlugin>();
    RectangleArea wide = area(3, ArtifactUsage::ForbiddenArea, 0, 0, 2, 0, 0.5f);
    core::setTyped(wide.metadata, area_keys::escapeDistance, 0.2);
    changeAreas({wide, area(4, ArtifactUsage::ForbiddenArea, 0, 2, 2, 2, 0.1f)});
    layer.attachRobot(&data(), view_.frontEnd());
    // The indexes follow the order of making in the forbidden row above: line, areas, margins,
    // selected area, selected margin. Changing that order in the layer means changing these too.
    const auto made = layers_->madeFor(view_.frontEnd());
    const Made& line = *made[0];
    const Made& areas = *made[1];
    const Made& margins = *made[2];
    const Made& selected = *made[3];
    const Made& selectedMargins = *made[4];

    layer.update(&data(), view_.frontEnd());
    EXPECT_THAT(ids(areas), ElementsAre(3u, 4u));
    // Only area 3 carries an escape distance, and only it gets a margin. The 0.2 comes off each
    // side: half width 0.5 - 0.2 = 0.3, and length 2 - 2 × 0.2 = 1.6.
    ASSERT_THAT(ids(margins), ElementsAre(3u));
    EXPECT_FLOAT_EQ(margins.areas[0].rect.halfWidth, 0.3f);
    EXPECT_FLOAT_EQ(margins.areas[0].rect.endX - margins.areas[0].rect.startX, 1.6f);
    EXPECT_THAT(margins.areas[0].metadata, IsEmpty());

    // Unchanged frames leave the areas alone; the selection and line are set each time.
    data().areasChanged = false;
    // The list is emptied while the flag is down. Areas 3 and 4 must still be shown afterwards,
    // which proves that the layer did not read the list again.
    data().areas.clear();
    host_.workspace->addAreaItem(int(ArtifactUsage::ForbiddenArea), wide);
    host_.workspace->addSelection(core::Line(), 0, 0xff000000, false);
    // Drops the calls made by the first update, so the counts below belong to the next two.
    layers_->clearCounts();
    layer.update(&data(), view_.frontEnd());
    layer.update(&data(), view_.frontEnd());
    EXPECT_EQ(areas.setCalls, 0);
    EXPECT_EQ(margins.setCalls, 0);
    EXPECT_THAT(ids(areas), ElementsAre(3u, 4u));
    EXPECT_EQ(selected.setCalls, 2);
    EXPECT_THAT(ids(selected), ElementsAre(3u));
    EXPECT_THAT(ids(selectedMargins), ElementsAre(3u));
    EXPECT_EQ(line.setCalls, 2);
    // Two calls but a single line: each call replaces the content and does not add to it.
    EXPECT_EQ(line.lines.size(), 1u);
    // The selection was added with black, yet the object keeps the layer's own line colour.
    EXPECT_EQ(line.argb, 0xff3cb371u);

    // With the flag up, an empty list counts as a change and empties the object.
    data().areasChanged = true;
    layer.update(&data(), view_.frontEnd());
    EXPECT_THAT(areas.areas, IsEmpty());
}

// One layer serves two views, each with its own robot's data. The objects are told apart by the
// view's front end, and index 1 is the areas object, after the line.
TEST_F(AreaMapLayerTest, every_view_follows_its_own_robot_and_a_later_view_starts_filled)
{
    ILayer& layer = start<ElevatorAreaPlugin>();
    changeAreas({area(1, ArtifactUsage::ElevatorArea, 0, 0, 1, 0, 0.5f)});
    layer.attachRobot(&data(), view_.frontEnd());
    layer.update(&data(), view_.frontEnd());
    data().areasChanged = false;

    FakeRobotData other;
    other.areas = {area(8, ArtifactUsage::ElevatorArea, 0, 0, 1, 0, 0.5f)};
    FakeView second;
    layer.attachRobot(&other, second.frontEnd());
    // The first robot's areas changed long ago: the new view still gets them at once.
    layer.update(&other, second.frontEnd());
    EXPECT_THAT(ids(*layers_->madeFor(second.frontEnd())[1]), ElementsAre(8u));

    changeAreas({area(2, ArtifactUsage::ElevatorArea, 0, 0, 1, 0, 0.5f)});
    layer.update(&data(), view_.frontEnd());
    EXPECT_THAT(ids(*layers_->madeFor(view_.frontEnd())[1]), ElementsAre(2u));
    // The change in the first robot must not reach the second view, which still shows area 8.
    EXPECT_THAT(ids(*layers_->madeFor(second.frontEnd())[1]), ElementsAre(8u));

    // Removes the objects of one view only. The second view has to go on updating, which the next
    // frame shows with area 9.
    layer.removeRobotObjects(view_.frontEnd());
    EXPECT_THAT(layer.objects(view_.frontEnd()), IsEmpty());
    other.areas = {area(9, ArtifactUsage::ElevatorArea, 0, 0, 1, 0, 0.5f)};
    other.areasChanged = true;
    layer.update(&other, second.frontEnd());
    EXPECT_THAT(ids(*layers_->madeFor(second.frontEnd())[1]), ElementsAre(9u));
    // Seven matches the elevator row in the first test: a line and six area objects. The
    // clearObjects call after it then drops what is left without naming a view.
    EXPECT_EQ(layer.objects(second.frontEnd()).size(), 7u);
    layer.clearObjects();
    EXPECT_THAT(layer.objects(second.frontEnd()), IsEmpty());
}

TEST_F(AreaMapLayerTest, restricted_overlay_draws_the_points_even_while_hidden)
{
    ILayer& layer = start<ScheduleAreaPlugin>();
    layer.attachRobot(&data(), view_.frontEnd());
    RectangleArea restricted = area(5, ArtifactUsage::RestrictedArea, 0, 0, 4, 0, 1);
    writeRestrictedPoints(restricted.metadata, {{2, 2}, {1, 1}, {-50, 0}});
    changeAreas({restricted});
    // At 100 pixels per metre the point (-50, 0) falls on pixel (-5000, 0), which is inside this
    // region, so it gets neither icon nor text.
    host_.view.setDeadRegion(QRect(-6000, -1000, 2000, 2000));
    // The icon is 24 × 32 and stands on the point; the third point is off the view.
    const std::vector<std::string> drawn = {"image 188 168 24 32", "text 214 168 1st", "image 88 68 24 32",
                                            "text 114 68 2nd"};
    // No update has run since the areas were set, so this first paint has to fetch the points by
    // itself.
    EXPECT_EQ(paint(layer), drawn);
    EXPECT_FALSE(painter_.texts()[0].font);
    layer.setVisible(false);
    EXPECT_EQ(paint(layer), drawn);

    // The points are kept until a frame brings changed areas.
    writeRestrictedPoints(restricted.metadata, {{1, 1}});
    data().areas = {restricted};
    // Painting again does not reread the areas, even though their metadata is now different; the
    // update below does that.
    EXPECT_EQ(paint(layer), drawn);
    data().areasChanged = true;
    layer.update(&data(), view_.frontEnd());
    // The point (1, 1) was second before. It is now alone in the list, so the same place is
    // labelled 1st.
    EXPECT_THAT(paint(layer), ElementsAre("image 88 68 24 32", "text 114 68 1st"));
}

TEST_F(AreaMapLayerTest, elevator_overlay_needs_an_id_and_a_visible_layer)
{
    ILayer& layer = start<ElevatorAreaPlugin>();
    layer.attachRobot(&data(), view_.frontEnd());
    RectangleArea lift = area(6, ArtifactUsage::ElevatorArea, 1, 2, 3, 2, 0.5f);
    core::setTyped(lift.metadata, area_keys::elevatorSchedulingPointDist, 0.5);
    // Copied before the id is set, so the two areas differ in nothing but the id. Whatever is
    // drawn below therefore comes from the named one.
    RectangleArea unnamed = lift;
    lift.metadata[area_keys::elevatorId] = "Passenger lift 12";
    changeAreas({unnamed, lift});
    // The resource icon is built into the plug-in's library only, so here it is 0 × 0.
    EXPECT_THAT(paint(layer), ElementsAre("text 218 168 Passenger lift  ...", "image 50 200 0 0",
                                          "text 52 200 Front-1st"));
    EXPECT_TRUE(painter_.texts()[0].font);
    EXPECT_EQ(painter_.texts()[0].backgroundColor, 0x66999999u);
    // Unlike the restricted overlay, this one disappears together with its layer.
    layer.setVisible(false);
    EXPECT_THAT(paint(layer), IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
