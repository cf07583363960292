// One frame of the layer manager (updateLayers, then collectObjects) over the
// thirteen host layers on the null device, with robot data whose changed flags
// are all down, against thirteen layers that do nothing, in the same run.
#include "layers/layer_manager_service.h"
#include "main/host_composition.h"
#include "support/app/null_view.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using Object3DPtr = ILayer::Object3DPtr;
using FrontEnd = ILayer::FrontEnd;

class NoopLayer : public ILayer {
public:
    explicit NoopLayer(std::string id) : id_(std::move(id)) {}
    std::string id() const override { return id_; }
    std::string name() const override { return id_; }
    bool isVisible() const override { return true; }
    void setVisible(bool) override {}
    void attachRobot(IRobotData*, FrontEnd*) override {}
    __attribute__((noinline)) void update(IRobotData*, FrontEnd*) override { benchmark::ClobberMemory(); }
    __attribute__((noinline)) std::vector<Object3DPtr> objects(FrontEnd*) override { return {}; }
    void removeRobotObjects(FrontEnd*) override {}
    void clearObjects() override {}

private:
    const std::string id_;
};

// The host layers are made for the application context, where the layer
// manager and the workspace are registered while the frame runs.
struct LayersFrame {
    explicit LayersFrame(bool host)
    {
        const auto context = vemo::context::getApplicationContext();
        context->addService(layers);
        context->addService(workspace.workspace);
        for (const HostLayerRow& row : hostLayers())
            layers->addLayer(host ? row.make() : boost::make_shared<NoopLayer>(row.idSuffix));
        layers->attachRobot(&data(), view.frontEnd());
        frame();
    }
    ~LayersFrame()
    {
        layers->detachRobot(view.frontEnd());
        const auto context = vemo::context::getApplicationContext();
        context->removeService(workspace.workspace);
        context->removeService(layers);
    }
    test::FakeRobotData& data() { return workspace.robots->robotData(); }
    void frame()
    {
        layers->updateLayers(&data(), view.frontEnd());
        std::vector<Object3DPtr> collected = layers->collectObjects(view.frontEnd());
        benchmark::DoNotOptimize(collected.data());
    }

    test::WorkspaceHost workspace;
    test::NullView view{&workspace.robots->robotData()};
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
};

void host_layers_frame(benchmark::State& state)
{
    LayersFrame frame(true);
    for (auto _ : state) frame.frame();
}

void noop_layers_frame(benchmark::State& state)
{
    LayersFrame frame(false);
    for (auto _ : state) frame.frame();
}

BENCHMARK(noop_layers_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(host_layers_frame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The workspace's view and cursor are widgets.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"host_layers_frame", "noop_layers_frame"}});
}
