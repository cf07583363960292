// The map editor canvas on a 4000 × 4000-cell map with 200 walls, tracks and
// areas: reload (grey image, lines, areas) against building the same Indexed8
// image with a lookup pass and a row memcpy; one paint at zoom levels 0 (1 x) and 31
// against a bare QPainter drawing the same image, lines and polygons with the
// same transform into an image of the canvas's size. Paint times stand beside
// the 16 ms frame budget.
#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/ratio_report.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "controller/grid_map/cell_value_tables.h"
#include "support/app/editor_scene.h"
#include "views/nrvn_map_editor_map_view.h"
#include "workspace/map_editor_view_service.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::CellValueTables;
using vemo::kairon::pilot_deck::MapEditorViewService;
using vemo::kairon::pilot_deck::NrvnRobotClientDataModel;
using View = vemo::robot_platforms::kairon::gui::NrvnMapEditorMapView;

constexpr int cells = 4000;

// The model is filled and its walls added before the view is initialized on it, so the canvas
// starts with the complete scene. All four benchmarks share this one instance, which keeps the
// image and the transform the same on both sides of a ratio.
struct Scene {
    Scene()
    {
        context.addService(service);
        context.startAllServices();
        vemo::kairon::pilot_deck::test::fillEditorScene(model->data(), cells);
        auto& walls = model->data().virtualWalls;
        // Wall 0 runs from x = -10.0 to -9.5 and each next one starts 0.1 further right, so wall
        // 199 runs from 9.9 to 10.4. All of them span y = -8 to 8, and their last value goes from
        // 100 to 299.
        for (int i = 0; i < 200; ++i)
            walls.push_back(vemo::core::Line{-10.0f + i * 0.1f, -8, -9.5f + i * 0.1f, 8, 100 + i});
        view = std::make_unique<View>(nullptr, service);
        // Both paint benchmarks size their target image from this, so changing it changes the
        // pixel count for both alike.
        view->resize(891, 479);
        view->initialize(model.get());
    }
    // The view is shut down while the services and the model still exist; only then does the
    // context stop the services.
    ~Scene()
    {
        view->shutdown();
        context.stopAllServices();
    }

    // Members are destroyed in reverse order: the view goes first, then the model and service it
    // was given, then the context. Keep the view declared last.
    vemo::context::ApplicationContext context;
    boost::shared_ptr<MapEditorViewService> service = MapEditorViewService::create();
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    std::unique_ptr<View> view;
};

// Made on first use, gone before the QApplication.
std::unique_ptr<Scene> sceneHolder;

// The view is a widget, which Qt allows only after the QApplication exists, so the scene can't be
// a plain global. The first benchmark to ask for it pays the set-up outside its timed loop.
Scene& scene()
{
    if (!sceneHolder) sceneHolder = std::make_unique<Scene>();
    return *sceneHolder;
}

void BM_EditorReload(benchmark::State& state)
{
    auto& view = *scene().view;
    for (auto _ : state) {
        view.reload();
        benchmark::DoNotOptimize(view.mapImage());
    }
}

void BM_IndexedImageMemcpy(benchmark::State& state)
{
    const auto& grid = scene().model->data().exploreMap;
    const int width = grid.getDimension().x();
    const int height = grid.getDimension().y();
    std::array<uchar, 256> lookup{};
    // Cells are signed but the table is indexed by the raw byte: cell 5 sits at index 5, cell -1
    // at 255 and cell -128 at 128. All 256 entries get filled.
    for (int v = -128; v < 128; ++v)
        lookup[static_cast<uint8_t>(v)] =
            CellValueTables::instance().greyLevels()[CellValueTables::indexOf(static_cast<int8_t>(v))];
    QVector<QRgb> greys(256);
    // An identity palette: a pixel byte of 90 shows as grey 90, so the lookup can store grey
    // levels directly as pixel indices.
    for (int i = 0; i < 256; ++i) greys[i] = qRgb(i, i, i);
    std::vector<uchar> bytes(static_cast<size_t>(width) * height);
    for (auto _ : state) {
        QImage image(width, height, QImage::Format_Indexed8);
        image.setColorTable(greys);
        // Reading the cells as unsigned bytes matches the way the table was filled; a signed index
        // would go below zero for negative cells.
        const auto* in = reinterpret_cast<const uint8_t*>(grid.getData());
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = lookup[in[i]];
        // The copy goes row by row because QImage pads each scan line to a multiple of 4 bytes, so
        // the lines aren't contiguous for every width.
        for (int row = 0; row < height; ++row)
            std::memcpy(image.scanLine(row), bytes.data() + static_cast<size_t>(row) * width, width);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The view is shared and keeps the zoom of the benchmark before it. Resetting first makes the
// level count from the start view instead of adding to whatever was left.
void zoomTo(View& view, int level)
{
    view.resetView();
    view.zoomBy(level);
}

void BM_EditorPaint(benchmark::State& state)
{
    auto& view = *scene().view;
    zoomTo(view, static_cast<int>(state.range(0)));
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::white);
        // DrawChildren alone leaves out the window background that render draws by default, which
        // is why the target is filled white beforehand, as in the direct version.
        view.render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["budget_ms"] = 16;
}

void BM_DirectPaint(benchmark::State& state)
{
    auto& s = scene();
    auto& view = *s.view;
    zoomTo(view, static_cast<int>(state.range(0)));
    const auto& data = s.model->data();
    const double scale = view.baseScale();
    const auto area = data.exploreMap.getBufferArea();
    // The grid's area is turned into canvas units by the base scale only; zoom and offset come
    // later from the view's transform. The lines below are scaled the same way, and all this
    // conversion stays outside the timed loop.
    const QRectF imageRect(area.x * scale, area.y * scale, area.width * scale, area.height * scale);
    QVector<QLineF> lines;
    for (const auto& line : data.virtualWalls)
        lines.push_back(QLineF(line.startX * scale, line.startY * scale, line.endX * scale, line.endY * scale));
    QVector<QPolygonF> polygons;
    for (size_t i = 0; i < data.rectangleAreaMap.getAreaCount(); ++i)
        polygons.push_back(s.service->areaToPolygon(&data.rectangleAreaMap.areaAt(i).rect));
    // Borrowed from the view, not copied, so both sides draw the same pixels.
    const QImage& image = *view.mapImage();
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    const QPen pen(QColor(245, 86, 86), 5);
    for (auto _ : state) {
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setTransform(view.viewTransform());
        painter.drawImage(imageRect, image);
        painter.setPen(pen);
        painter.drawLines(lines);
        painter.setBrush(QColor(112, 146, 190, 100));
        // The pen set for the lines stays active, so each polygon gets an outline as well as its
        // fill. An alpha of 100 out of 255 forces real blending over the map.
        for (const auto& polygon : polygons) painter.drawPolygon(polygon, Qt::OddEvenFill);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["budget_ms"] = 16;
}

BENCHMARK(BM_EditorReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexedImageMemcpy)->Unit(benchmark::kMillisecond);
// The arguments become part of the benchmark names, as /0 and /31, and main's pairs have to spell
// them that way.
BENCHMARK(BM_EditorPaint)->Arg(0)->Arg(31)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectPaint)->Arg(0)->Arg(31)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform has to be set before the QApplication is built, since it is read then. The last
    // argument, 0, keeps a value already present in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const int result = pilotdeck::bench::runWithRatios(argc, argv,
                                                       {{"BM_EditorReload", "BM_IndexedImageMemcpy"},
                                                        {"BM_EditorPaint/0", "BM_DirectPaint/0"},
                                                        {"BM_EditorPaint/31", "BM_DirectPaint/31"}});
    // The holder is a global and would otherwise outlive the application, leaving a widget to be
    // destroyed without one.
    sceneHolder.reset();
    return result;
}
