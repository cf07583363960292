// The map editor loading a composite map file of a 4000 × 4000-cell explore
// grid (read, taken into the edited model, the canvas image rebuilt), against
// the composite map reader alone on the same file. On a loaded machine a load
// now and then spends most of a second faulting in fresh pages: run with
// --benchmark_repetitions=3, as the fastest repetition counts.
#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/composite_grid_file.h"
#include "support/ratio_report.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "views/nrvn_map_editor_map_view.h"
#include "workspace/map_editor_view_service.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using vemo::kairon::pilot_deck::MapEditorViewService;
using vemo::kairon::pilot_deck::NrvnMapEditorForm;
using vemo::kairon::pilot_deck::NrvnRobotClientDataModel;

constexpr int side = 4000;  // 200 m at 5 cm

struct Scene {
    Scene()
    {
        context->addService(service);
        context->startAllServices();
        form = std::make_unique<NrvnMapEditorForm>(nullptr, nullptr, context);
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->resize(1265, 600);
        form->open(*NrvnRobotClientDataModel::create(), false);
    }
    ~Scene()
    {
        form.reset();
        context->stopAllServices();
    }

    pilotdeck::bench::CompositeGridFile file{side};
    boost::shared_ptr<vemo::context::ApplicationContext> context =
        boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<MapEditorViewService> service = MapEditorViewService::create();
    std::unique_ptr<NrvnMapEditorForm> form;
};

// Made on first use, gone before the QApplication.
std::unique_ptr<Scene> sceneHolder;

Scene& scene()
{
    if (!sceneHolder) sceneHolder = std::make_unique<Scene>();
    return *sceneHolder;
}

void BM_EditorLoadCompositeMap(benchmark::State& state)
{
    auto& form = *scene().form;
    const QString path = QString::fromStdString(scene().file.path());
    for (auto _ : state) {
        QString error;
        if (!form.loadCompositeMapFile(path, error)) state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(form.ui().nrvnMapView->mapImage());
    }
}

void BM_CompositeMapReaderOnly(benchmark::State& state)
{
    const std::string path = scene().file.path();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(vemo::robot_platforms::objects::CompositeMapReader().tryLoadFile(error, path));
    }
}

BENCHMARK(BM_EditorLoadCompositeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositeMapReaderOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int result = pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_EditorLoadCompositeMap", "BM_CompositeMapReaderOnly",
          "BM_EditorLoadCompositeMap vs BM_CompositeMapReaderOnly (goal >= 0.5)"}});
    sceneHolder.reset();
    return result;
}
