// The simple track and wall layers: loaded through the real plug-in host in
// dependency order they stand in for the layers they replace and give them
// back at the end of the list; their objects on the engine's null device keep
// their bar sizes and colours and redraw only what changed.
#include "tools/simple_layers/simple_layer_plugin.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "app/scene/objects/mesh_checks.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "layers/layer_manager_service.h"
#include "layers/virtual_wall_layer.h"
#include "host_api/plugin_host/plugin_loader.h"
#include "scene/objects/line3d_object.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/null_view.h"
#include "support/app/workspace_host.h"
#include "tools/virtualtrack/virtual_track_plugin.h"

#include <irrlicht/irrlicht.h>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Ids = std::vector<std::string>;
namespace obj = robot_platforms::kairon::gui::obj;

// Each id is the plug-in's id followed by the layer's own name. The simple track layer keeps the
// name layer_virtualtrack and differs only in the plug-in part, so the list can tell the two
// apart.
constexpr const char* trackLayer = "pilotdeck.plugin.virtualtrack.layer_virtualtrack";
constexpr const char* simpleTrackLayer = "pilotdeck.plugin.simple_virtual_track.layer_virtualtrack";
constexpr const char* simpleWallLayer = "pilotdeck.plugin.simple_virtual_wall.layer_virtualwall";

// Keeps the order of the list, so a comparison with an expected Ids checks the position of each
// layer as well as its presence.
Ids layerIds(LayerManagerService& layers)
{
    Ids ids;
    for (const auto& layer : layers.layers()) ids.push_back(layer->id());
    return ids;
}

// Opens each library once per negotiation row, with a fresh host each time, and expects a plug-in
// exactly where the row says one is created.
TEST(SimpleLayers, the_three_libraries_name_their_plugins_and_create_them_only_for_6913)
{
    struct Library {
        std::string id;
        std::string name;
        Ids dependencies;
    };
    // Only the simple track names a dependency, since the layer it replaces comes from another
    // plug-in. The wall layer it would replace is added by the tests themselves, so the simple
    // wall depends on nothing.
    const std::vector<Library> libraries{
        {"pilotdeck.plugin.virtualtrack", "Kairon Virtual Track", {}},
        {"pilotdeck.plugin.simple_virtual_track", "Kairon Simple Virtual Track", {"pilotdeck.plugin.virtualtrack"}},
        {"pilotdeck.plugin.simple_virtual_wall", "Kairon Simple Virtual Wall", {}},
    };
    for (const Library& library : libraries) {
        SCOPED_TRACE(library.id);
        const std::string folder = pilotdeck::test::fixtureRoot() + "/" + library.id;
        for (const pilotdeck::test::NegotiationCase& row : pilotdeck::test::negotiationCases) {
            SCOPED_TRACE(row.label);
            pilotdeck::test::PluginHostHarness harness;
            harness.host->setApiVersion(row.hostMin, row.hostMax);
            PluginLoader loader(harness.host, folder, library.id);
            // Checked before the plug-in is asked for and on every row, so the id and name must be
            // readable even when the host's version range rules the plug-in out.
            EXPECT_EQ(loader.getIdentifier(), library.id);
            EXPECT_EQ(loader.getName(), library.name);
            const auto plugin = loader.getOrCreatePlugin();
            ASSERT_EQ(plugin != nullptr, row.created);
            if (plugin) {
                EXPECT_EQ(plugin->getDependencies(), library.dependencies);
            }
        }
    }
}

// Follows the layer list through loading, initialising, stopping the two simple plug-ins and
// stopping the rest.
TEST(SimpleLayers, loaded_through_the_host_they_replace_both_layers_and_give_them_back_at_the_end)
{
    pilotdeck::test::PluginHostHarness harness;
    const auto layers = LayerManagerService::create();
    harness.context->addService(layers);
    layers->addLayer(boost::make_shared<VirtualWallLayer>(harness.context));
    layers->addLayer(boost::make_shared<VirtualWallLayer>(harness.context));  // a second is ignored
    // The simple track is listed before the plug-in it depends on, so the host has to order the
    // initialisation by dependencies and not by this list.
    harness.load({"pilotdeck.plugin.simple_virtual_track", "pilotdeck.plugin.simple_virtual_wall",
                  "pilotdeck.plugin.virtualtrack"});
    // One id shows that the second wall layer was ignored, and that loading alone leaves the list
    // as it was: the layers change at initialisation.
    EXPECT_EQ(layerIds(*layers), (Ids{VirtualWallLayer::layerId}));
    harness.host->initializeAllPlugins();
    for (const char* id : {"pilotdeck.plugin.simple_virtual_track", "pilotdeck.plugin.simple_virtual_wall",
                           "pilotdeck.plugin.virtualtrack"})
        EXPECT_EQ(harness.stateOf(id), plugin::PluginState::running) << id;
    EXPECT_EQ(layerIds(*layers), (Ids{simpleTrackLayer, simpleWallLayer}));
    // The order of these two stops decides the order expected below. Stopping the wall leaves
    // simple track, wall; stopping the track then removes the simple track and appends the
    // original, which gives wall, track.
    harness.host->stopPlugin("pilotdeck.plugin.simple_virtual_wall");
    harness.host->stopPlugin("pilotdeck.plugin.simple_virtual_track");
    EXPECT_EQ(layerIds(*layers), (Ids{VirtualWallLayer::layerId, trackLayer}));
    harness.host->stopAllPlugins();
    // The track layer goes with its plug-in. The wall layer stays because the test added it and no
    // plug-in owns it.
    EXPECT_EQ(layerIds(*layers), (Ids{VirtualWallLayer::layerId}));
    harness.context->removeService(layers);
}

// At exit the host drops the track plug-in's loader before the simple track's:
// the simple plug-in, finalised first, must have let go of the track layer,
// which holds the track plug-in and with it the track library.
TEST(SimpleLayers, once_both_are_finalised_only_its_loader_holds_the_track_plugin)
{
    pilotdeck::test::PluginHostHarness harness;
    const auto layers = LayerManagerService::create();
    harness.context->addService(layers);
    const auto folder = [](const std::string& id) { return pilotdeck::test::fixtureRoot() + "/" + id; };
    // Both loaders live outside the block below, so they still hold their plug-ins when the
    // references are counted.
    PluginLoader trackLoader(harness.host, folder(VirtualTrackPlugin::pluginId), VirtualTrackPlugin::pluginId);
    PluginLoader simpleLoader(harness.host, folder(simpleVirtualTrackTable.pluginId), simpleVirtualTrackTable.pluginId);
    // Weak, so that watching the plug-in does not add to the count being checked.
    boost::weak_ptr<plugin::IPlugin> track;
    {
        // These shared pointers end with the block. Kept any longer, trackPlugin would itself be a
        // second holder and the count would read 2.
        const auto trackPlugin = trackLoader.getOrCreatePlugin();
        const auto simplePlugin = simpleLoader.getOrCreatePlugin();
        ASSERT_NE(trackPlugin, nullptr);
        ASSERT_NE(simplePlugin, nullptr);
        // No host sorts the dependencies here, so the track plug-in is initialised first by hand:
        // its layer must be in the list before the simple one can take its place.
        ASSERT_TRUE(trackPlugin->initialize(harness.host));
        ASSERT_TRUE(simplePlugin->initialize(harness.host));
        EXPECT_EQ(layerIds(*layers), (Ids{simpleTrackLayer}));
        // The simple plug-in puts the track layer back, and the track plug-in then removes it, so
        // the list ends empty. The other way round, the track layer would not be in the list when
        // its own plug-in finalises.
        simplePlugin->finalize();
        trackPlugin->finalize();
        track = trackPlugin;
    }
    EXPECT_TRUE(layerIds(*layers).empty());
    EXPECT_EQ(track.use_count(), 1) << "held beside its loader, the track library stays loaded";
    // Its count lives in the library: let go before the loader unloads it.
    track.reset();
    harness.context->removeService(layers);
}

// Builds both simple plug-ins directly in the test program, without their libraries, so that their
// layers and drawn objects can be reached by type.
class SimpleLayerObjects : public ::testing::Test {
protected:
    // The wall layer is listed before the plug-ins initialise, so the wall plug-in finds one to
    // replace; no track layer is listed. The robot is connected before the layers are attached to
    // its data.
    SimpleLayerObjects()
    {
        host.context->addService(layers);
        host.robots->connectRobot();
        layers->addLayer(wallLayer);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(walls->initialize(pluginHost));
        EXPECT_TRUE(tracks->initialize(pluginHost));
        for (const auto& layer : {walls->layer(), tracks->layer()}) layer->attachRobot(&data(), view.frontEnd());
    }
    // The plug-ins finalise in reverse order while the layer service is still registered, since
    // finalising changes the layer list.
    ~SimpleLayerObjects() override
    {
        tracks->finalize();
        walls->finalize();
        host.context->removeService(layers);
    }

    FakeRobotData& data() { return host.robots->robotData(); }
    void frame()
    {
        // Updates both layers and then lowers the change flags, so a flag raised by a test counts
        // for one frame only.
        for (const auto& layer : {walls->layer(), tracks->layer()}) layer->update(&data(), view.frontEnd());
        data().wallsChanged = false;
        data().tracksChanged = false;
    }
    // role 0: the robot's lines, 1: the selection.
    boost::shared_ptr<obj::Line3DObject> object(RobotLinesLayer& layer, int role)
    {
        // A hidden layer lists no objects, which gives null here. The size check also keeps the
        // index within the two roles.
        const auto objects = layer.objects(view.frontEnd());
        return objects.size() == 2 ? boost::dynamic_pointer_cast<obj::Line3DObject>(objects[size_t(role)]) : nullptr;
    }
    // Bars and start markers, one box after another; empty while nothing is drawn.
    const irr::scene::IMeshBuffer& drawn(RobotLinesLayer& layer, int role) { return object(layer, role)->drawn(); }
    // Each line is drawn as a bar and a start marker, so one line gives 2 boxes and two lines give
    // 4. The layer must be visible, as object() gives null for a hidden one.
    irr::u32 boxes(RobotLinesLayer& layer, int role) { return drawn(layer, role).getVertexCount() / obj::test::boxVertices; }
    // Counts up on every rebuild.
    irr::u32 builds(RobotLinesLayer& layer, int role) { return drawn(layer, role).getChangedID_Vertex(); }

    // The order of these members matters: the wall layer and the fake plug-in host are built from
    // host.context, so host has to come first.
    WorkspaceHost host;
    NullView view;
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<VirtualWallLayer> wallLayer = boost::make_shared<VirtualWallLayer>(host.context);
    boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(host.context);
    boost::shared_ptr<SimpleVirtualWallPlugin> walls = boost::make_shared<SimpleVirtualWallPlugin>();
    boost::shared_ptr<SimpleVirtualTrackPlugin> tracks = boost::make_shared<SimpleVirtualTrackPlugin>();
};

TEST_F(SimpleLayerObjects, bars_have_their_sizes_and_colours)
{
    EXPECT_EQ(walls->replacedLayer(), wallLayer);
    EXPECT_EQ(tracks->replacedLayer(), nullptr) << "no track layer was listed";
    data().walls = {{0, 0, 1, 0, 1}};
    data().tracks = {{0, 1, 1, 1, 2}};
    // Selected in white, while the rows below expect other colours: the layer draws a selection in
    // its own colour and not in the one passed here.
    host.workspace->addSelection(data().walls[0], 1, 0xFFFFFFFF, false);
    host.workspace->addSelection(data().tracks[0], 2, 0xFFFFFFFF, false);
    frame();
    struct Row {
        RobotLinesLayer* layer;
        float width;
        float height;
        uint32_t robotColour;
        uint32_t selectedColour;
    };
    // One row per layer: width, height, colour of the robot's lines, colour of the selection. The
    // two differ in height as well as colour.
    for (const Row& row : {Row{walls->layer().get(), 0.05f, 0.04f, 0xfff55656, 0xffa60909},
                           Row{tracks->layer().get(), 0.05f, 0.015f, 0xff00ff00, 0xff3cb371}}) {
        SCOPED_TRACE(row.layer->id());
        for (int role : {0, 1}) {
            const auto bars = object(*row.layer, role);
            ASSERT_NE(bars, nullptr);
            EXPECT_FLOAT_EQ(bars->width(), row.width);
            EXPECT_FLOAT_EQ(bars->height(), row.height);
            ASSERT_EQ(boxes(*row.layer, role), 2u);
            EXPECT_EQ(obj::test::vertexAt(drawn(*row.layer, role), 0).Color.color,
                      role == 0 ? row.robotColour : row.selectedColour);
        }
    }
}

TEST_F(SimpleLayerObjects, a_frame_redraws_only_what_changed)
{
    data().walls = {{0, 0, 1, 0, 1}};
    data().tracks = {{0, 1, 1, 1, 2}};
    host.workspace->addSelection(data().tracks[0], 2, 0xFFFFFFFF, false);
    frame();
    // Taken after the first frame, so any later rise means that a mesh was rebuilt without need.
    const irr::u32 track = builds(*tracks->layer(), 0);
    const irr::u32 selected = builds(*tracks->layer(), 1);
    ASSERT_EQ(boxes(*tracks->layer(), 0), 2u);
    data().walls.push_back({0, 2, 1, 2, 3});
    data().wallsChanged = true;
    frame();
    EXPECT_EQ(boxes(*walls->layer(), 0), 4u) << "two bars, two markers";
    EXPECT_EQ(builds(*tracks->layer(), 0), track) << "tracks untouched";
    EXPECT_EQ(builds(*tracks->layer(), 1), selected) << "the unchanged selection is not rebuilt";
    // No change flag is raised for this: the layer has to notice the emptied selection by itself
    // at the next frame.
    host.workspace->clearSelection();
    frame();
    EXPECT_EQ(boxes(*tracks->layer(), 1), 0u);
    // Hidden, the layer shows nothing yet keeps following the data.
    tracks->layer()->setVisible(false);
    EXPECT_TRUE(tracks->layer()->objects(view.frontEnd()).empty());
    data().tracks.push_back({0, 3, 1, 3, 4});
    data().tracksChanged = true;
    frame();
    // No frame runs between showing the layer and counting, so the 4 boxes for two tracks must
    // have been built while it was hidden.
    tracks->layer()->setVisible(true);
    EXPECT_EQ(boxes(*tracks->layer(), 0), 4u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
