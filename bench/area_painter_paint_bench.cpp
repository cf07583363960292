// One paint of the forbidden-area painter with 1000 areas, 100 of them
// selected, into a 2000 × 2000 image, against QPainter drawing the same
// polygons with the same pens directly, in the same run.
#include "areas/forbidden_area/forbidden_area_painter.h"
#include "support/app/fake_robot_data.h"
#include "support/ratio_report.h"
#include "workspace/map_editor_view_service.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using vemo::features::artifact_provider::ArtifactUsage;
using vemo::features::artifact_provider::RectangleArea;

// Times the forbidden-area painter on a prepared set of areas, then the same picture drawn by bare
// QPainter calls. Both sides take their areas from areas() and their geometry from a fresh
// MapEditorViewService, so they draw at the same scale. Making the areas and handing them to the
// painter happens before the timed loops.
const int areaCount = 1000;

std::vector<RectangleArea> areas()
{
    std::vector<RectangleArea> made;
    for (int i = 0; i < areaCount; ++i) {
        // Fills rows of 32: i = 999 is column 7 of row 31, so x = 7.5 and y = 31.5.
        const float x = 0.5f + float(i % 32), y = 0.5f + float(i / 32);
        made.emplace_back(vemo::core::Vector2f(x, y), vemo::core::Vector2f(x + 0.8f, y + 0.3f), 0.25f,
                          ArtifactUsage::ForbiddenArea);
    }
    return made;
}

void painter_paint(benchmark::State& state)
{
    const auto view = MapEditorViewService::create();
    ForbiddenAreaPainter painter(view);
    vemo::kairon::pilot_deck::test::FakeRobotData data;
    data.areas = areas();
    painter.update(&data);
    // The first 100 areas are the selected ones, and qpainter_direct must outline the same range
    // for the comparison to hold.
    painter.setSelectedAreas(std::vector<RectangleArea>(data.areas.begin(), data.areas.begin() + 100));
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter canvas(&image);
        painter.paint(&canvas);
    }
}

void qpainter_direct(benchmark::State& state)
{
    const auto view = MapEditorViewService::create();
    std::vector<QPolygonF> polygons;
    // The conversion to view coordinates is done here, outside the timed loop.
    for (const RectangleArea& area : areas()) polygons.push_back(view->areaToPolygon(&area.rect));
    // The pen width follows the view's scale: a scale of 20 gives a width of 1.
    const double width = 0.05 * view->scale();
    const QPen pen(QBrush(QColor(255, 0, 0)), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPen selection(QBrush(QColor(170, 50, 170)), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QBrush brush(QColor(179, 77, 97, 100));
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter canvas(&image);
        canvas.setBrush(brush);
        for (const QPolygonF& polygon : polygons) {
            canvas.setPen(pen);
            canvas.drawPolygon(polygon, Qt::OddEvenFill);
        }
        // The selected polygons are drawn a second time over the first pass, making 1100 polygons
        // per frame. The brush is still set, so their translucent fill is applied twice.
        for (size_t i = 0; i < 100; ++i) {
            canvas.setPen(selection);
            canvas.drawPolygon(polygons[i], Qt::OddEvenFill);
        }
    }
}

BENCHMARK(qpainter_direct)->Unit(benchmark::kMillisecond);
BENCHMARK(painter_paint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment. This has to precede
    // QApplication, which picks its platform plugin when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"painter_paint", "qpainter_direct"}});
}
