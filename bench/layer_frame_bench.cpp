// One frame of the layer manager as the 3D view drives it (updateLayers, then
// collectObjects) over 13 and 40 layers holding 10 and 1,000 objects in all,
// against the same virtual calls made in a plain loop into a reserved vector,
// in the same run.
#include "layers/layer_manager_service.h"
#include "support/app/fake_robot_data.h"
#include "support/app/null_engine.h"
#include "support/app/stand_in_objects.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using Object3DPtr = ILayer::Object3DPtr;
using FrontEnd = ILayer::FrontEnd;

// A layer that does nothing on update and hands out what it holds. Its calls
// stay out of line, so the plain loop, which sees this class, makes the same
// calls as the manager in its library.
class HoldingLayer : public ILayer {
public:
    explicit HoldingLayer(std::string id) : id_(std::move(id)) {}
    std::string id() const override { return id_; }
    std::string name() const override { return id_; }
    __attribute__((noinline)) bool isVisible() const override { return true; }
    void setVisible(bool) override {}
    void attachRobot(IRobotData*, FrontEnd*) override {}
    __attribute__((noinline)) void update(IRobotData*, FrontEnd*) override { benchmark::ClobberMemory(); }
    __attribute__((noinline)) std::vector<Object3DPtr> objects(FrontEnd*) override { return objects_; }
    void removeRobotObjects(FrontEnd*) override {}
    void clearObjects() override {}

    std::vector<Object3DPtr> objects_;

private:
    const std::string id_;
};

// The layers of one size, their objects dealt round the layers.
struct Frame {
    Frame(int layerCount, int objectCount)
    {
        for (int i = 0; i < layerCount; ++i) {
            layers.push_back(boost::make_shared<HoldingLayer>("bench.layer." + std::to_string(i)));
            manager->addLayer(layers.back());
        }
        for (int i = 0; i < objectCount; ++i)
            layers[size_t(i % layerCount)]->objects_.push_back(pilotdeck::test::BoxObject3D::make(&engine));
        manager->attachRobot(&data, view());
    }
    // The manager and the layers only compare the key.
    FrontEnd* view() { return reinterpret_cast<FrontEnd*>(&key); }

    pilotdeck::test::NullEngine engine;
    vemo::kairon::pilot_deck::test::FakeRobotData data;
    boost::shared_ptr<LayerManagerService> manager = LayerManagerService::create();
    std::vector<boost::shared_ptr<HoldingLayer>> layers;
    char key = 0;
};

void layer_frame(benchmark::State& state)
{
    Frame frame(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        frame.manager->updateLayers(&frame.data, frame.view());
        std::vector<Object3DPtr> collected = frame.manager->collectObjects(frame.view());
        benchmark::DoNotOptimize(collected.data());
    }
}

void plain_loop(benchmark::State& state)
{
    Frame frame(int(state.range(0)), int(state.range(1)));
    const std::vector<boost::shared_ptr<ILayer>> layers(frame.layers.begin(), frame.layers.end());
    for (auto _ : state) {
        for (const auto& layer : layers) layer->update(&frame.data, frame.view());
        std::vector<Object3DPtr> collected;
        collected.reserve(size_t(state.range(1)));
        for (const auto& layer : layers) {
            if (!layer->isVisible()) continue;
            std::vector<Object3DPtr> objects = layer->objects(frame.view());
            collected.insert(collected.end(), std::make_move_iterator(objects.begin()),
                             std::make_move_iterator(objects.end()));
        }
        benchmark::DoNotOptimize(collected.data());
    }
}

void sizes(benchmark::internal::Benchmark* bench)
{
    bench->Args({13, 10})->Args({13, 1000})->Args({40, 10})->Args({40, 1000})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(plain_loop)->Apply(sizes);
BENCHMARK(layer_frame)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    std::vector<pilotdeck::bench::Ratio> ratios;
    for (const char* size : {"13/10", "13/1000", "40/10", "40/1000"})
        ratios.push_back({std::string("layer_frame/") + size, std::string("plain_loop/") + size});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
