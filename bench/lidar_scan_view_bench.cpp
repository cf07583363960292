// The scan view's per-tick work on 8192 points: the notifier's dot string
// plus the painted item parsing it, against std::to_chars plus a hand parser
// of the same points; and the painted item drawing them into an image,
// against a bare QPainter::drawPoints of the same positions.
#include "core/pi.h"
#include "framegrabber/scan/lidar_dot_string.h"
#include "framegrabber/scan/scan_view_painted_item.h"

#include "support/qt_main/offscreen_sanitizer_options.h"
#include "support/ratio_report.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QVector>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::LidarScanPoint;

constexpr int pointCount = 8192;
using vemo::core::pi;

// Builds the same points on every call, in rising angle from 0 to just under 360 in steps of 360 /
// 8192, about 0.044 degrees. Quality cycles through 0 to 63, so its text is one or two digits
// long. The benchmarks here all draw on it, so a change moves both sides of each ratio.
std::vector<LidarScanPoint> revolution()
{
    std::vector<LidarScanPoint> points;
    for (int i = 0; i < pointCount; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / pointCount;
        // The sine argument runs from 0 to 18 radians, nearly three waves, which keeps the
        // distance between 500 and 3500.
        points.push_back({static_cast<uint8_t>(i % 64), angle, 2000.0f + 1500.0f * std::sin(angle * 0.05f)});
    }
    return points;
}

// Times both halves of one tick together: the points become text, then the item parses that text
// back.
void lidar_dot_string(benchmark::State& state)
{
    const auto points = revolution();
    vemo::kairon::pilot_deck::ScanViewPaintedItem item;
    for (auto _ : state) {
        const QString dots = vemo::kairon::pilot_deck::formatDots(points);
        benchmark::DoNotOptimize(item.paintDots(dots, false, 0, 0));
    }
    // Only the last iteration's result is checked, and only by count, so a wrong value in a point
    // would not show here.
    if (item.points().size() != points.size()) state.SkipWithError("points lost");
}

// The same text by hand: to_chars into one buffer, read back field by field.
void reference_to_chars(benchmark::State& state)
{
    const auto points = revolution();
    // The separators are written without a bounds check, so the room per point has to be generous.
    // The longest point here takes about 21 characters: 9 for an angle such as 0.0439453, 7 for
    // the distance, 2 for the quality and 3 separators.
    std::vector<char> text(points.size() * 40);
    std::vector<LidarScanPoint> parsed;
    for (auto _ : state) {
        char* out = text.data();
        char* const end = out + text.size();
        for (size_t i = 0; i < points.size(); ++i) {
            if (i) *out++ = ';';
            // General format with precision 6 writes what %g would, without trailing zeros: point
            // 1024 has the angle 45 and gives "45".
            out = std::to_chars(out, end, double(points[i].angle), std::chars_format::general, 6).ptr;
            *out++ = ',';
            out = std::to_chars(out, end, double(points[i].distance), std::chars_format::general, 6).ptr;
            *out++ = ',';
            out = std::to_chars(out, end, unsigned(points[i].quality)).ptr;
        }
        // Going to QString and back to Latin-1 stays inside the timed loop, because the text under
        // test is passed as a QString too.
        const QString dots = QString::fromLatin1(text.data(), int(out - text.data()));
        const QByteArray bytes = dots.toLatin1();
        // clear() keeps the capacity, so after the first iteration the push_backs no longer
        // allocate.
        parsed.clear();
        const char* p = bytes.constData();
        const char* const stop = p + bytes.size();
        while (p < stop) {
            LidarScanPoint point;
            // from_chars stops at the separator and the + 1 steps over it. After the last field p
            // lands one past stop, which ends the loop. Error codes are not looked at, so the text
            // must be exactly what the loop above wrote.
            p = std::from_chars(p, stop, point.angle).ptr + 1;
            p = std::from_chars(p, stop, point.distance).ptr + 1;
            unsigned quality = 0;
            p = std::from_chars(p, stop, quality).ptr + 1;
            point.quality = static_cast<uint8_t>(quality);
            parsed.push_back(point);
        }
        benchmark::DoNotOptimize(parsed.data());
    }
    if (parsed.size() != points.size()) state.SkipWithError("points lost");
}

void scan_paint(benchmark::State& state)
{
    vemo::kairon::pilot_deck::ScanViewPaintedItem item;
    // The numbers -90, 380, 5000 and 400 come back in the arithmetic of reference_draw_points.
    // Change them in both places, or the two benchmarks draw different positions.
    item.setParams(-90, 380, 5000, false, false, 400, 400);
    // Formatting and parsing happen once before the loop, so only the painting is timed.
    item.paintDots(vemo::kairon::pilot_deck::formatDots(revolution()), false, 0, 0);
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing the image and setting up the painter are timed here and in the reference alike,
        // so they weigh on both sides of the ratio.
        image.fill(Qt::black);
        QPainter painter(&image);
        item.paint(&painter);
    }
}

void reference_draw_points(benchmark::State& state)
{
    QVector<QPointF> dots;
    for (const LidarScanPoint& point : revolution()) {
        // The first point has angle 0 and distance 2000: r = 2000 * 380 / 5000 = 152 and a = -90
        // degrees, which puts it at (400, 248), straight above the centre. The largest r is about
        // 266, so no dot leaves the 800 x 800 image.
        const double r = point.distance * 380.0 / 5000.0;
        const double a = (point.angle - 90) * pi / 180.0;
        dots.push_back(QPointF(std::cos(a) * r + 400, std::sin(a) * r + 400));
    }
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // With a round cap each point is drawn as a disc 3 wide; a flat or square cap would give
        // squares.
        painter.setPen(QPen(QBrush(QColor(204, 0, 0)), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPoints(dots.constData(), dots.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin while it is
    // constructed. The last argument 0 leaves a value already set in the environment alone.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt is shown only the program name, so the benchmark flags stay in argv for runWithRatios.
    // QGuiApplication keeps a reference to this variable, so it must outlive the application.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    // The names given here are the ones the ratio pairs below look up, so rename them together.
    benchmark::RegisterBenchmark("lidar_dot_string", lidar_dot_string)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reference_to_chars", reference_to_chars)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scan_paint", scan_paint)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reference_draw_points", reference_draw_points)->Unit(benchmark::kMillisecond);
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"lidar_dot_string", "reference_to_chars", "lidar_dot_string vs to_chars"},
                                            {"scan_paint", "reference_draw_points", "scan_paint vs draw_points"}});
}
