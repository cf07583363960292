// The built library pilotdeck.plugin.poi as the host meets it: opened by the
// host's own loader, initialised on the fake host, reached only through host
// interfaces (the layer manager, the context, the robot events) and, from a
// library of its own, through IPoiPluginVisitor.
#include "host_api/plugin_host/plugin_loader.h"
#include "host_api/services/i_poi_plugin_visitor.h"
#include "plugins/poi/poi_plugin_fixture.h"
#include "support/app/fake_view.h"
#include "support/app/plugin_library_fixture.h"

#include <boost/filesystem.hpp>
#include <boost/pointer_cast.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace vemo::kairon::pilot_deck::test {
namespace {

using vemo::plugin::PluginState;

const std::string pluginId = "pilotdeck.plugin.poi";
const std::string layerId = "pilotdeck.plugin.poi.layer_poi";

// The probe library's two calls, looked up by name.
class VisitorProbe {
public:
    // RTLD_NOW resolves all the probe's symbols here, so a missing one fails at the load and not
    // at a later call. RTLD_LOCAL keeps its symbols from serving other libraries, so the probe
    // stays a library of its own.
    VisitorProbe() : library_(dlopen(pilotdeck::test::besideTestExecutable(POI_VISITOR_PROBE).c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!library_) throw std::runtime_error(dlerror());
        poiAt_ = reinterpret_cast<PoiAt>(dlsym(library_, "poiProbePoiAt"));
        clearPois_ = reinterpret_cast<ClearPois>(dlsym(library_, "poiProbeClearPois"));
        if (!poiAt_ || !clearPois_) throw std::runtime_error("probe exports missing");
    }
    ~VisitorProbe() { dlclose(library_); }
    // A copy would close the same handle a second time.
    VisitorProbe(const VisitorProbe&) = delete;
    VisitorProbe& operator=(const VisitorProbe&) = delete;

    // The probe answers 1 for a hit, 0 for no POI at the point and -1 when the context has no
    // visitor. On a miss the id is left as it was.
    int poiAt(context::IContext& context, QPoint at, std::string* id) { return poiAt_(&context, at.x(), at.y(), id); }
    int clearPois(context::IContext& context) { return clearPois_(&context); }

private:
    using PoiAt = int (*)(context::IContext*, int, int, std::string*);
    using ClearPois = int (*)(context::IContext*);
    void* library_;
    PoiAt poiAt_ = nullptr;
    ClearPois clearPois_ = nullptr;
};

class PoiLibraryTest : public PoiHostFixture {
protected:
    // Finalises while the host objects of the base still exist, then drops the plug-in before the
    // loader, whose library holds the plug-in's code. The member order, loader_ before plugin_,
    // gives the same order of release.
    ~PoiLibraryTest() override
    {
        if (plugin_) plugin_->finalize();
        plugin_.reset();
    }
    std::unique_ptr<PluginLoader> loader() { return std::make_unique<PluginLoader>(range_, poiPluginFolder, pluginId); }
    // ASSERT_NE needs a function returning void, which is why the plug-in is left in a member
    // instead of being returned.
    void createPlugin()
    {
        loader_ = loader();
        plugin_ = loader_->getOrCreatePlugin();
        ASSERT_NE(plugin_, nullptr);
        plugin_->setPluginDirectory(poiPluginFolder);
    }
    // Null when no such service is registered, as after finalize; the cast passes a null pointer
    // through.
    boost::shared_ptr<IPoiPluginVisitor> visitor()
    {
        return boost::dynamic_pointer_cast<IPoiPluginVisitor>(host_.context->findServiceByType(typeid(IPoiPluginVisitor)));
    }
    // Counts instead of looking for one layer, so that a second registration by a repeated
    // initialise would show.
    size_t poiLayers() const
    {
        size_t count = 0;
        for (const auto& layer : layers_->layers()) count += layer->id() == layerId ? 1 : 0;
        return count;
    }

    // Shared with each loader made here, so a test can change the host's API range before the
    // plug-in is created.
    boost::shared_ptr<pilotdeck::test::ApiRange> range_ = boost::make_shared<pilotdeck::test::ApiRange>();
    std::unique_ptr<PluginLoader> loader_;
    boost::shared_ptr<vemo::plugin::IPlugin> plugin_;
};

TEST_F(PoiLibraryTest, folder_holds_the_library_its_description_and_the_three_icons)
{
    EXPECT_TRUE(boost::filesystem::is_regular_file(poiPluginFolder + "/bin/" + pluginId + ".so"));
    EXPECT_TRUE(boost::filesystem::is_regular_file(poiPluginFolder + "/plugin.json"));
    for (const char* icon : {"landmark.png", "landmark_tmp.png", "landmark_hover.png"}) {
        EXPECT_TRUE(boost::filesystem::is_regular_file(poiPluginFolder + "/res/images/icons/" + icon)) << icon;
    }
}

TEST_F(PoiLibraryTest, exports_name_the_plugin_and_create_it_only_for_6913)
{
    for (const pilotdeck::test::NegotiationCase& row : pilotdeck::test::negotiationCases) {
        SCOPED_TRACE(row.label);
        // Set before the plug-in is asked for, since the range decides whether it gets created.
        range_->setApiVersion(row.hostMin, row.hostMax);
        auto plugins = loader();
        // Identifier and name are read before any plug-in exists, so they must be available for
        // the refused ranges too.
        EXPECT_EQ(plugins->getIdentifier(), pluginId);
        EXPECT_EQ(plugins->getName(), "Kairon POI");
        const auto plugin = plugins->getOrCreatePlugin();
        EXPECT_EQ(plugin != nullptr, row.created);
        EXPECT_EQ(plugins->getStatus(), row.created ? PluginState::created : PluginState::negotiationFailed);
        if (plugin) {
            EXPECT_EQ(plugin->getIdentifier(), pluginId);
            EXPECT_EQ(plugin->getName(), "Kairon POI");
            EXPECT_TRUE(plugin->getDependencies().empty());
        }
    }
}

TEST_F(PoiLibraryTest, initialise_needs_a_host_with_a_context_and_registers_once)
{
    createPlugin();
    // Neither a null host nor one without a context may leave anything behind: the state stays at
    // created, no layer is added, and the proper host below can still initialise the same object.
    EXPECT_FALSE(plugin_->initialize(nullptr));
    EXPECT_FALSE(plugin_->initialize(boost::make_shared<FakePluginHost>(nullptr)));
    EXPECT_EQ(plugin_->getState(), PluginState::created);
    EXPECT_EQ(poiLayers(), 0u);

    // No map-editor view in this host: the plug-in still starts.
    ASSERT_TRUE(plugin_->initialize(pluginHost_));
    // The repeated call succeeds but changes nothing: there is still one layer and one visitor
    // service.
    ASSERT_TRUE(plugin_->initialize(pluginHost_));
    EXPECT_EQ(static_cast<int>(plugin_->getState()), 3);
    EXPECT_EQ(poiLayers(), 1u);
    EXPECT_EQ(host_.context->findServicesOfType(typeid(IPoiPluginVisitor)).size(), 1u);
    ASSERT_NE(visitor(), nullptr);
    EXPECT_EQ(visitor()->getPluginIdentifier(), pluginId);

    // Takes back both registrations. The fixture's destructor calls finalize once more, so a
    // second call has to be harmless.
    plugin_->finalize();
    EXPECT_EQ(static_cast<int>(plugin_->getState()), 5);
    EXPECT_EQ(poiLayers(), 0u);
    EXPECT_EQ(visitor(), nullptr);
}

TEST_F(PoiLibraryTest, the_same_robot_reconnecting_keeps_local_pois_and_another_robot_empties_them)
{
    createPlugin();
    ASSERT_TRUE(plugin_->initialize(pluginHost_));
    auto& robots = *host_.robots;
    // The first connect comes before "p1" is added, so the plug-in already knows this robot when
    // it disconnects and returns.
    robots.robotConnectedEvent().fire(robots.getSelectedRobot());
    robots.robotData().pois["p1"] = poiEntry("p1");

    robots.robotDisconnectedEvent().fire(robots.getSelectedRobot());
    robots.robotConnectedEvent().fire(robots.getSelectedRobot());
    EXPECT_EQ(robots.robotData().pois.size(), 1u);
    EXPECT_THAT(robots.controller()->journalOf({"clearPois"}), ::testing::IsEmpty());

    // The new robot is given the same data object, so an empty cache afterwards means the plug-in
    // cleared it. The journal stays empty because this is a local matter: the robot is not asked
    // to delete its POIs.
    robots.setSelectedRobot(boost::make_shared<StandInRobot>("SN-2", &robots.robotData()));
    robots.robotConnectedEvent().fire(robots.getSelectedRobot());
    EXPECT_TRUE(robots.robotData().pois.empty());
    EXPECT_THAT(robots.controller()->journalOf({"clearPois"}), ::testing::IsEmpty());

    // Finalised, the plug-in no longer follows the robots.
    robots.robotData().pois["p2"] = poiEntry("p2");
    plugin_->finalize();
    robots.setSelectedRobot(robots.connectRobot());
    robots.robotConnectedEvent().fire(robots.getSelectedRobot());
    EXPECT_EQ(robots.robotData().pois.size(), 1u);
}

TEST_F(PoiLibraryTest, another_library_finds_the_visitor_by_type_until_finalize)
{
    createPlugin();
    ASSERT_TRUE(plugin_->initialize(pluginHost_));
    FakeView view;
    // Hit tests work on what the layers show in a view, so they are attached to one before the
    // probe asks.
    for (const auto& layer : layers_->layers()) layer->attachRobot(&host_.robots->robotData(), view.frontEnd());
    // Overlapping icons at (200, 200) and (205, 200): the smaller id wins.
    host_.robots->robotData().pois["b"] = poiEntry("b", 2, 2);
    // At 100 pixels per metre 2.05 m is pixel 205, so the two icons overlap. "a" is added second
    // and still wins, so the order of insertion does not decide.
    host_.robots->robotData().pois["a"] = poiEntry("a", 2.05, 2);
    VisitorProbe probe;

    std::string id = "untouched";
    EXPECT_EQ(probe.poiAt(*host_.context, QPoint(10, 10), &id), 0);
    EXPECT_EQ(id, "untouched");
    EXPECT_EQ(probe.poiAt(*host_.context, QPoint(200, 190), &id), 1);
    EXPECT_EQ(id, "a");

    // A clear asked for through the visitor does go to the robot, unlike the one on a change of
    // robot.
    EXPECT_EQ(probe.clearPois(*host_.context), 1);
    EXPECT_THAT(host_.robots->controller()->journalOf({"clearPois"}), ::testing::ElementsAre("clearPois"));
    EXPECT_TRUE(host_.robots->robotData().pois.empty());

    // Done before finalize, which takes the POI layer out of the manager: after that this loop
    // would no longer reach it, and its objects would still be in the view.
    for (const auto& layer : layers_->layers()) layer->removeRobotObjects(view.frontEnd());
    plugin_->finalize();
    EXPECT_EQ(probe.poiAt(*host_.context, QPoint(200, 190), &id), -1);
    EXPECT_EQ(probe.clearPois(*host_.context), -1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
