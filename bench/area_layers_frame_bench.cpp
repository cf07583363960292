// One frame of the six area layers' update with 1000 areas per usage, each
// with six metadata keys: unchanged (the areas are not fetched) and changed,
// against copying those areas once per usage in the same run. Then one button
// refresh of every area command against six copies of the areas.
#include "areas/coverage_area/coverage_area_plugin.h"
#include "areas/dangerous_area/dangerous_area_plugin.h"
#include "areas/elevator_area/elevator_area_plugin.h"
#include "areas/forbidden_area/forbidden_area_plugin.h"
#include "areas/maintenance_area/maintenance_area_plugin.h"
#include "areas/schedule_area/schedule_area_plugin.h"
#include "features/location_provider/rectangle_area_map.h"
#include "layers/layer_manager_service.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/null_view.h"
#include "support/app/recording_command_manager.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using vemo::features::artifact_provider::ArtifactUsage;
using vemo::features::artifact_provider::RectangleArea;

// Builds a scene with six area plugins running on a fake robot, fills it with 6000 areas and times
// layer updates and command checks in it. Each benchmark makes its own AreaScene, whose
// constructor already runs one update, so the timed loops start from layers that have seen the
// areas. The data model's areasChanged flag is what separates the unchanged frame from the changed
// one. main relates three of the timings to the plain copying of the areas.
const int areasPerUsage = 1000;
const ArtifactUsage usages[] = {ArtifactUsage::RestrictedArea, ArtifactUsage::ElevatorArea,
                                ArtifactUsage::ForbiddenArea,  ArtifactUsage::DangerousArea,
                                ArtifactUsage::CoverageArea,   ArtifactUsage::MaintenanceArea};

// Returns the areas usage by usage. Ids run from 1 to 1000 within a usage and start again for the
// next, so an id identifies an area just together with its usage.
std::vector<RectangleArea> floorAreas()
{
    std::vector<RectangleArea> areas;
    for (const ArtifactUsage usage : usages) {
        for (int i = 0; i < areasPerUsage; ++i) {
            // Lays each usage out as 40 columns by 25 rows, with integer division giving the row:
            // i = 999 lands at x = 39, y = 24 plus the usage's offset. The offset of 30 per usage
            // value exceeds the 25 rows, which keeps the usages' grids apart.
            const float x = float(i % 40), y = float(i / 40) + float(usage) * 30;
            RectangleArea area({x, y}, {x + 0.8f, y}, 0.3f, usage);
            area.id = uint32_t(i + 1);
            area.metadata = {{"elevator_id", "Lift " + std::to_string(i)},
                             {"elevator_sill_width", "0.1\n"},
                             {"elevator_door_type", "2\n"},
                             {"escape_distance", "0.05\n"},
                             {"restricted_robots_number_limit", "2\n"},
                             {"max_line_speed", "0.5\n"}};
            areas.push_back(std::move(area));
        }
    }
    return areas;
}

struct AreaScene {
    // The order matters: both services are in the context before a plugin is initialised with a
    // host made from it, and the areas are in the data model before the robot is attached. The one
    // update with areasChanged raised lets the layers take the areas in, and lowering the flag
    // afterwards leaves the scene settled.
    AreaScene()
    {
        host.context->addService(layers);
        host.context->addService(commands);
        host.robots->connectRobot();
        const auto pluginHost = boost::make_shared<test::FakePluginHost>(host.context);
        start<ScheduleAreaPlugin>(pluginHost);
        start<ElevatorAreaPlugin>(pluginHost);
        start<ForbiddenAreaPlugin>(pluginHost);
        start<DangerousAreaPlugin>(pluginHost);
        start<CoverageAreaPlugin>(pluginHost);
        start<MaintenanceAreaPlugin>(pluginHost);
        data().areas = floorAreas();
        // The data model holds the areas in its map too, where the enabled rules look.
        data().areaMap = vemo::features::location_provider::RectangleAreaMap(1);
        data().areaMap.appendAreas(data().areas);
        data().areasChanged = true;
        layers->attachRobot(&data(), view.frontEnd());
        layers->updateLayers(&data(), view.frontEnd());
        data().areasChanged = false;
    }
    // Undoes the constructor from the far end: the robot is detached while the plugins are still
    // running, and the plugins are finalized while both services are still in the context.
    ~AreaScene()
    {
        layers->detachRobot(view.frontEnd());
        for (const auto& finalize : finalizers) finalize();
        host.context->removeService(commands);
        host.context->removeService(layers);
    }
    // Starts one plugin and gathers its commands for area_commands_refresh. The lambda captures
    // the shared pointer by value, so the plugin lives at least until finalizers is destroyed,
    // after the destructor body has called it.
    template <class Plugin>
    void start(const boost::shared_ptr<test::FakePluginHost>& pluginHost)
    {
        const auto plugin = boost::make_shared<Plugin>();
        plugin->initialize(pluginHost);
        for (const auto& made : plugin->commands()) areaCommands.push_back(made.command);
        finalizers.push_back([plugin] { plugin->finalize(); });
    }
    test::FakeRobotData& data() { return host.robots->robotData(); }

    // Declared first and so destroyed last: view is built with a pointer to the robot data reached
    // through host.
    test::WorkspaceHost host;
    test::NullView view{&host.robots->robotData()};
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<test::RecordingCommandManager> commands = boost::make_shared<test::RecordingCommandManager>();
    std::vector<boost::shared_ptr<ICommand>> areaCommands;
    std::vector<std::function<void()>> finalizers;
};

// The yardstick for the other three: one iteration asks for all six usages, 6 × 1000 areas with
// their metadata.
void copy_areas_per_usage(benchmark::State& state)
{
    AreaScene areas;
    for (auto _ : state) {
        for (const ArtifactUsage usage : usages) benchmark::DoNotOptimize(areas.data().getRectangleAreas(int(usage)));
    }
}

void unchanged_frame(benchmark::State& state)
{
    AreaScene areas;
    // The scene's constructor already leaves the flag down; setting it here states the condition
    // this benchmark depends on.
    areas.data().areasChanged = false;
    for (auto _ : state) areas.layers->updateLayers(&areas.data(), areas.view.frontEnd());
}

void changed_frame(benchmark::State& state)
{
    AreaScene areas;
    // Raised once for the whole run and not touched inside the loop, then lowered before the scene
    // is torn down.
    areas.data().areasChanged = true;
    for (auto _ : state) areas.layers->updateLayers(&areas.data(), areas.view.frontEnd());
    areas.data().areasChanged = false;
}

// One iteration asks every command collected from the six plugins whether it is enabled. Those
// rules look in areaMap, so the constructor has to fill it as well as the plain list.
void area_commands_refresh(benchmark::State& state)
{
    AreaScene areas;
    for (auto _ : state) {
        for (const auto& command : areas.areaCommands) benchmark::DoNotOptimize(command->isEnabled());
    }
}

BENCHMARK(copy_areas_per_usage)->Unit(benchmark::kMicrosecond);
BENCHMARK(unchanged_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(changed_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(area_commands_refresh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The workspace's view is a widget.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Has to exist before the first scene, which the benchmarks create inside runWithRatios.
    QApplication application(argc, argv);
    // The strings must equal the registered function names, with the measured one first and its
    // yardstick second.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"unchanged_frame", "copy_areas_per_usage"},
                                            {"changed_frame", "copy_areas_per_usage"},
                                            {"area_commands_refresh", "copy_areas_per_usage"}});
}
