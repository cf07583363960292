// One map eraser sample on a 4000 × 4000-cell map: the window paints a short
// stroke into its grid, reloads the canvas and paints it once, against the
// same disc set in the cells by a plain loop, the changed rows turned into the
// Indexed8 image by a lookup and memcpy, and one bare QPainter draw of the
// image. The sample time stands beside the 16 ms frame budget.
#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/ratio_report.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "controller/grid_map/cell_value_tables.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "support/app/editor_scene.h"
#include "views/nrvn_map_editor_map_view.h"
#include "workspace/map_editor_view_service.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::CellValueTables;
using vemo::kairon::pilot_deck::MapEditorViewService;
using vemo::kairon::pilot_deck::NrvnMapEditorForm;
using vemo::kairon::pilot_deck::NrvnRobotClientDataModel;

constexpr int cells = 4000;
// The brush of the 32-pixel eraser cursor at zoom 1 x (50 pixels per metre).
constexpr float radius = 0.32f;

// The form is opened on the source model, but the benchmarks reach the map through the form's own
// data model and view. The source stays a member, so it outlives the form.
struct Scene {
    Scene()
    {
        context->addService(service);
        context->startAllServices();
        vemo::kairon::pilot_deck::test::fillEditorScene(source->data(), cells);
        form = std::make_unique<NrvnMapEditorForm>(nullptr, nullptr, context);
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->resize(1265, 600);
        form->open(*source, false);
    }
    // The form is destroyed before the services of the context it was built with are stopped.
    ~Scene()
    {
        form.reset();
        context->stopAllServices();
    }

    boost::shared_ptr<vemo::context::ApplicationContext> context =
        boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<MapEditorViewService> service = MapEditorViewService::create();
    std::shared_ptr<NrvnRobotClientDataModel> source = NrvnRobotClientDataModel::create();
    std::unique_ptr<NrvnMapEditorForm> form;
};

// Made on first use, gone before the QApplication.
std::unique_ptr<Scene> sceneHolder;

// Built by the first benchmark that runs and reused by the other, so marks painted by one stay in
// the form's map for the next.
Scene& scene()
{
    if (!sceneHolder) sceneHolder = std::make_unique<Scene>();
    return *sceneHolder;
}

// Strokes of 0.1 m (5 pixels) walking to and fro across the map's middle.
QPointF sampleAt(int64_t i)
{
    // Sample 0 is at x = -3.0, sample 59 at 2.9, and sample 60 is back at -3.0; y stays at 0.5.
    // However many iterations run, the samples stay within this strip.
    return QPointF(-3.0 + 0.1 * static_cast<double>(i % 60), 0.5);
}

void BM_EraserSample(benchmark::State& state)
{
    auto& form = *scene().form;
    auto& view = *form.ui().nrvnMapView;
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    int64_t i = 0;
    for (auto _ : state) {
        // The value flips on every iteration. Samples lie 0.1 apart and the brush radius is 0.32,
        // so each stroke overlaps the one before and really changes cells instead of writing the
        // same value again.
        form.paintEraserStroke({sampleAt(i), sampleAt(i + 1)}, (i & 1) != 0 ? -128 : 127, radius);
        ++i;
        // The render is part of the sample: it draws the canvas at once into the target, without
        // waiting for a paint event.
        view.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["budget_ms"] = 16;
}

void BM_EraserSampleDirect(benchmark::State& state)
{
    auto& form = *scene().form;
    auto& view = *form.ui().nrvnMapView;
    auto& grid = form.dataModel()->data().exploreMap;
    const int width = grid.getDimension().x();
    const int height = grid.getDimension().y();
    const auto area = grid.getBufferArea();
    const float cell = grid.getResolution().x();
    // The direct loop works on its own copy, so the form's map isn't changed behind its canvas.
    std::vector<int8_t> cellsCopy(grid.getData(), grid.getData() + static_cast<size_t>(width) * height);
    std::array<uchar, 256> lookup{};
    // The index is the cell's raw byte, so cell -128 is found at 128 and cell 127 at 127.
    for (int v = -128; v < 128; ++v)
        lookup[static_cast<uint8_t>(v)] =
            CellValueTables::instance().greyLevels()[CellValueTables::indexOf(static_cast<int8_t>(v))];
    QVector<QRgb> greys(256);
    for (int g = 0; g < 256; ++g) greys[g] = qRgb(g, g, g);
    // Allocated once and reused; each iteration rewrites only the lines under the brush, while the
    // draw still covers the whole image rectangle.
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(greys);
    const double scale = view.baseScale();
    const QRectF imageRect(area.x * scale, area.y * scale, area.width * scale, area.height * scale);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    // The radius in whole cells, rounded up. With cells of 0.05, 0.32 / 0.05 = 6.4 becomes 7, so
    // the brush touches 2 * 7 + 1 = 15 rows.
    const int reach = static_cast<int>(std::ceil(radius / cell));
    std::vector<uchar> converted(static_cast<size_t>(width));
    int64_t i = 0;
    for (auto _ : state) {
        // Incrementing first makes the centre sampleAt(1) on the first pass, the end point of the
        // first stroke in the form's benchmark.
        const QPointF centre = sampleAt(++i);
        const int8_t value = (i & 1) != 0 ? -128 : 127;
        // Map position to cell index: distance from the grid's origin divided by the cell size.
        // The cast cuts towards zero, which is rounding down only for positions inside the grid.
        // Nothing below checks bounds, so the whole disc has to lie within the grid.
        const int cx = static_cast<int>((centre.x() - area.x) / cell);
        const int cy = static_cast<int>((centre.y() - area.y) / cell);
        for (int row = cy - reach; row <= cy + reach; ++row) {
            for (int column = cx - reach; column <= cx + reach; ++column) {
                const int dx = column - cx;
                const int dy = row - cy;
                // A disc test in whole cells, without floating point. With a reach of 7, the
                // offset (7, 0) gives 49 and is in, while (5, 5) gives 50 and is out.
                if (dx * dx + dy * dy <= reach * reach)
                    cellsCopy[static_cast<size_t>(row) * width + column] = value;
            }
            uchar* line = image.scanLine(height - 1 - row);
            for (int column = 0; column < width; ++column)
                converted[static_cast<size_t>(column)] =
                    lookup[static_cast<uint8_t>(cellsCopy[static_cast<size_t>(row) * width + column])];
            std::memcpy(line, converted.data(), static_cast<size_t>(width));
        }
        QPainter painter(&target);
        painter.setTransform(view.viewTransform());
        painter.drawImage(imageRect, image);
        // Ending the painter finishes the drawing before the pixels are handed to the benchmark
        // library.
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["budget_ms"] = 16;
}

BENCHMARK(BM_EraserSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EraserSampleDirect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // The pair is looked up by benchmark name, so renaming either function means changing it here
    // too.
    const int result =
        pilotdeck::bench::runWithRatios(argc, argv, {{"BM_EraserSample", "BM_EraserSampleDirect"}});
    // The form is a widget and has to go while the application still exists.
    sceneHolder.reset();
    return result;
}
