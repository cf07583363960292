// The GUI thread's work per new eyeshot grid of the sensor map: clear the grid
// store, merge the grid, redraw the six layers' objects from it; against one
// memcpy of the grid and six single-pass table colourings into RGBA buffers.
#include "context/application_context.h"
#include "layers/layer_manager_service.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/null_view.h"
#include "support/ratio_report.h"
#include "tools/sensor_map/eye_shot_map_data.h"
#include "tools/sensor_map/eyeshot_map_layers.h"
#include "tools/sensor_map/sensor_map_plugin.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using vemo::features::location_provider::BitmapMap;

// A grid whose cells cycle through every kind and their mixes.
BitmapMap grid(int side)
{
    // The cast comes before the multiplication so that the product is computed in size_t rather
    // than int.
    std::vector<uint8_t> cells(static_cast<std::size_t>(side) * side);
    // Seven neighbouring cells share a value and the pattern repeats every 448 cells: cells 0 to 6
    // hold 0, cells 441 to 447 hold 63, cell 448 holds 0 again. The values 0 to 63 are all
    // combinations of the low six bits.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>((i / 7) % 64);
    BitmapMap map;
    map.setMapData({-side * 0.025f, -side * 0.025f}, {side, side}, 0.05f, cells, 0);
    return map;
}

// Holds the services, the plugin and its layers for one benchmark run. Members are destroyed in
// reverse order, so the store and the layer references go before the view, the plugin and the
// context.
struct SensorMapFrame {
    SensorMapFrame()
    {
        // Both services are registered before the plugin is initialised, so the context its host
        // carries already has them.
        context->addService(layers);
        context->addService(main);
        plugin->initialize(boost::make_shared<test::FakePluginHost>(context));
        // Each kind's id has to resolve to a layer by now, as the result is used at once.
        for (const EyeshotKind& kind : eyeshotKinds) {
            const auto layer = layers->layerById(kind.id);
            layer->attachRobot(nullptr, view.frontEnd());
            sensorLayers.push_back(layer);
        }
        store = plugin->getEyeShotMapData()->getMapManager();
    }
    ~SensorMapFrame()
    {
        plugin->finalize();
        context->removeAllServices();
    }
    // What the frame does for a new grid: the data's update, the layers', the update end.
    void frame(const BitmapMap& map)
    {
        // Clearing first makes every iteration start from an empty store; otherwise the same map
        // would be merged into the cells left by the previous iteration.
        store->clear();
        store->mergeMap(map);
        for (const auto& layer : sensorLayers) layer->update(nullptr, view.frontEnd());
        // The changes are reset only after the last layer's update, so that no layer finds them
        // already gone.
        store->resetChanges();
    }

    boost::shared_ptr<vemo::context::ApplicationContext> context =
        boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<test::FakePilotDeckMain> main = boost::make_shared<test::FakePilotDeckMain>();
    boost::shared_ptr<SensorMapPlugin> plugin = boost::make_shared<SensorMapPlugin>();
    test::NullView view;
    std::vector<boost::shared_ptr<ILayer>> sensorLayers;
    boost::shared_ptr<IMapManager> store;
};

void sensor_map_frame(benchmark::State& state)
{
    SensorMapFrame frame;
    const BitmapMap map = grid(static_cast<int>(state.range(0)));
    for (auto _ : state) frame.frame(map);
}

void memcpy_and_lut(benchmark::State& state)
{
    const BitmapMap map = grid(static_cast<int>(state.range(0)));
    const std::vector<uint8_t>& cells = map.getMapData();
    std::vector<uint8_t> copy(cells.size());
    // Each table answers the bit test in advance for all 256 byte values: for a kind whose bit is
    // 4, value 6 maps to its colour and value 8 to 0.
    std::array<std::array<uint32_t, 256>, eyeshotKinds.size()> tables{};
    for (std::size_t k = 0; k < eyeshotKinds.size(); ++k)
        for (int v = 0; v < 256; ++v) tables[k][v] = (v & eyeshotKinds[k].bit) ? eyeshotKinds[k].argb : 0;
    std::vector<std::vector<uint32_t>> rgba(eyeshotKinds.size(), std::vector<uint32_t>(cells.size()));
    for (auto _ : state) {
        std::memcpy(copy.data(), cells.data(), cells.size());
        for (std::size_t k = 0; k < tables.size(); ++k) {
            uint32_t* out = rgba[k].data();
            for (std::size_t i = 0; i < copy.size(); ++i) out[i] = tables[k][copy[i]];
            benchmark::DoNotOptimize(out);
        }
        // Makes the compiler treat the written buffers as observed, so the copy and the colourings
        // are not dropped.
        benchmark::ClobberMemory();
    }
}

BENCHMARK(memcpy_and_lut)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(sensor_map_frame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which picks its platform on construction. The final 0 keeps a
    // value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"sensor_map_frame/200", "memcpy_and_lut/200", "sensor_map_frame/200 vs memcpy_and_lut/200"},
         {"sensor_map_frame/1000", "memcpy_and_lut/1000", "sensor_map_frame vs memcpy_and_lut"}});
}
