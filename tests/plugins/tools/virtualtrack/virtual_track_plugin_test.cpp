// The virtual-track plug-in object and its layer on the fake host: what it
// registers and takes down again, and the layer's two objects per view on
// the engine's null device.
#include "virtual_track_fixture.h"

#include "host_api/commands/i_command.h"
#include "framework/robot_lines_layer.h"
#include "scene/objects/virtual_wall_list3d_object.h"
#include "support/app/null_view.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Checks what the virtual-track plug-in puts into the host and that finalize() takes it out again.
// Commands are counted as the context's ICommand services, whoever registered them, so the
// fixture's context must hold no others; the layer is looked up by its identifier. One test goes
// without the fixture to see initialize() fail, and the last drives the layer on two views through
// attach, update, hiding and removal.
std::vector<std::string> trackCommandIds(context::IContext& context)
{
    std::vector<std::string> ids;
    for (const auto& service : context.getAllServices()) {
        if (const auto command = boost::dynamic_pointer_cast<ICommand>(service)) ids.push_back(command->getId());
    }
    return ids;
}

TEST_F(VirtualTrackFixture, registers_once_and_takes_everything_down_at_finalize)
{
    EXPECT_EQ(plugin->getIdentifier(), "pilotdeck.plugin.virtualtrack");
    EXPECT_EQ(plugin->getName(), "Kairon Virtual Track");
    EXPECT_TRUE(plugin->getDependencies().empty());
    EXPECT_EQ(trackCommandIds(*host.context).size(), 8u);
    // The repeated call still returns true, and the count below has to stay at eight.
    EXPECT_TRUE(plugin->initialize(pluginHost)) << "a second initialise is a no-op";
    EXPECT_EQ(trackCommandIds(*host.context).size(), 8u);
    ASSERT_NE(layers->layerById(VirtualTrackPlugin::layerId), nullptr);
    EXPECT_EQ(layers->layerById(VirtualTrackPlugin::layerId)->name(), "Virtual Track");
    plugin->finalize();
    EXPECT_EQ(plugin->getState(), plugin::PluginState::finalized);
    EXPECT_TRUE(trackCommandIds(*host.context).empty());
    EXPECT_EQ(layers->layerById(VirtualTrackPlugin::layerId), nullptr);
    const auto& journal = commands->journal();
    // rfind with position 0 matches the prefix alone. The journal outlives finalize(), so it shows
    // one removal for each of the eight commands.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& line) { return line.rfind("removeCommand pilotdeck.plugin.virtualtrack.", 0) == 0; }),
              8);
}

TEST(VirtualTrackPlugin, a_host_without_a_context_fails_and_leaves_the_state)
{
    const auto plugin = boost::make_shared<VirtualTrackPlugin>();
    // A failed initialize() must not move the state on from created. The plug-in is made here
    // because the fixture's own is already initialised.
    EXPECT_FALSE(plugin->initialize(boost::make_shared<FakePluginHost>(nullptr)));
    EXPECT_EQ(plugin->getState(), plugin::PluginState::created);
}

TEST_F(VirtualTrackFixture, the_layer_keeps_two_style_line_objects_per_view)
{
    NullView first(&data());
    NullView second(&data());
    RobotLinesLayer& layer = *plugin->layer();
    data().tracks = {{0, 0, 1, 0, 1}, {0, 1, 1, 1, 2}};
    data().tracksChanged = true;
    // tracksChanged stays raised through the loop, so the second view gets the tracks as well as
    // the first.
    for (NullView* view : {&first, &second}) {
        layer.attachRobot(&data(), view->frontEnd());
        layer.update(&data(), view->frontEnd());
    }
    const auto objects = layer.objects(first.frontEnd());
    // Two objects for the view, not one for each track: the tracks are children of the first
    // object, whose childCount is checked below.
    ASSERT_EQ(objects.size(), 2u);
    const auto tracks = boost::dynamic_pointer_cast<robot_platforms::kairon::gui::obj::VirtualWallList3DObject>(objects[0]);
    ASSERT_NE(tracks, nullptr) << "joined style lines";
    EXPECT_EQ(tracks->childCount(), 2u);
    layer.setVisible(false);
    // Hiding hands out no objects. The layer is shown again before the removal, so the next empty
    // list can only come from removeRobotObjects().
    EXPECT_TRUE(layer.objects(first.frontEnd()).empty());
    layer.setVisible(true);
    layer.removeRobotObjects(first.frontEnd());
    EXPECT_TRUE(layer.objects(first.frontEnd()).empty());
    // Objects are kept by front end, so removing the first view's leaves the second's two in
    // place.
    EXPECT_EQ(layer.objects(second.frontEnd()).size(), 2u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
