// One overlay paint of the POI layer with 1000 POIs, 50 of them selected,
// against QPainter drawing the same 1000 icons and label boxes directly, in the
// same run, onto a map-view-sized image.
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/layer2d_painter.h"
#include "layers/layer_manager_service.h"
#include "poi/layer/poi_layer.h"
#include "poi/plugin/poi_plugin.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/null_view.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"
#include "support/test_executable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <set>
#include <string>

namespace {

using namespace vemo::kairon::pilot_deck;

// Sets the cost of painting the POI layer beside a hand-written QPainter loop that draws icons and
// labels of the same kind. PoiScene registers the layer service, initializes the plug-in, fills
// the robot's POI map, selects some entries and attaches the layers, after which each iteration
// paints the plug-in's layer once. poseOf and nameOf feed both benchmarks, so positions and names
// agree. The selection exists only on the layer's side.
const int poiCount = 1000;
const int selectedCount = 50;
const std::string pluginFolder = pilotdeck::test::besideTestExecutable("../plugins/pilotdeck.plugin.poi");

// POI i on a 40 × 25 grid over the 800 × 600 view (100 pixels per metre).
vemo::core::Pose poseOf(int i)
{
    vemo::core::Pose pose;
    // The remainder gives the column and the quotient the row. POI 41 is in column 1, row 1, at x
    // 0.3 and y 0.59 metres, which is pixel (30, 59).
    pose.x = 0.1 + 0.2 * (i % 40);
    pose.y = 0.35 + 0.24 * (i / 40);
    return pose;
}

std::string nameOf(int i)
{
    // Every fourth name has at least 20 characters and passes the 15-character limit in
    // qpainter_direct, while the Table names stay below it, so both shortened and whole labels are
    // drawn.
    return i % 4 == 0 ? "Disinfection point " + std::to_string(i) : "Table " + std::to_string(i);
}

struct PoiScene {
    PoiScene()
    {
        host.context->addService(layers);
        host.robots->connectRobot();
        plugin->setPluginDirectory(pluginFolder);
        plugin->initialize(boost::make_shared<test::FakePluginHost>(host.context));
        auto& data = host.robots->robotData();
        std::set<std::string> selected;
        for (int i = 0; i < poiCount; ++i) {
            vemo::core::PoseEntry entry;
            // Starting at 1000 keeps every id four digits long, so the text order of the keys is
            // also their numeric order.
            entry.name = "poi-" + std::to_string(1000 + i);
            entry.pose = poseOf(i);
            entry.metadata["display_name"] = nameOf(i);
            data.pois[entry.name] = entry;
            // 1000 / 50 is 20, so POIs 0, 20, 40 up to 980 are selected, 50 in all. The division
            // must not come out as zero, so selectedCount may not exceed poiCount.
            if (i % (poiCount / selectedCount) == 0) selected.insert(entry.name);
        }
        plugin->selectPois(selected, false);
        layers->attachRobot(&data, view.frontEnd());
        image.fill(Qt::transparent);
    }
    ~PoiScene()
    {
        // Teardown runs backwards: the layers let go of the view first, then the plug-in finishes,
        // and the layer service leaves the context last.
        layers->detachRobot(view.frontEnd());
        plugin->finalize();
        host.context->removeService(layers);
    }

    test::WorkspaceHost host;
    // Takes the address of the robot data inside host, so host has to be declared first and is
    // destroyed after the view.
    test::NullView view{&host.robots->robotData()};
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<PoiPlugin> plugin = boost::make_shared<PoiPlugin>();
    QImage image{800, 600, QImage::Format_ARGB32_Premultiplied};
};

void poi_layer_paint(benchmark::State& state)
{
    PoiScene scene;
    for (auto _ : state) {
        // The painter is made and ended within each iteration, so both costs are timed, as in the
        // direct version. The image is cleared only once, so later passes paint over earlier ones.
        QPainter painter(&scene.image);
        Layer2dPainter kit(&painter, scene.image.rect());
        scene.plugin->getLayer()->paintOverlay(&scene.host.robots->robotData(), &kit);
    }
}

void qpainter_direct(benchmark::State& state)
{
    const QImage icon(QString::fromStdString(pluginFolder + "/res/images/icons/landmark.png"));
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font("Segoe UI");
    font.setPointSizeF(9.0);
    QStringList labels;
    for (int i = 0; i < poiCount; ++i) {
        const QString name = QString::fromStdString(nameOf(i));
        // Long names keep 15 characters plus the dots: "Disinfection point 4" becomes
        // "Disinfection po ...". This happens before the timed loop.
        labels << (name.size() > 15 ? name.left(15) + " ..." : name);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        for (int i = 0; i < poiCount; ++i) {
            const vemo::core::Pose pose = poseOf(i);
            // The icon is centred on the point horizontally and stands on it with its lower edge.
            // Adding 0.5 before the cast rounds to the nearest pixel, which works because the
            // coordinates are positive.
            const int x = int(pose.x * 100 + 0.5) - icon.width() / 2;
            const int y = int(pose.y * 100 + 0.5) - icon.height();
            painter.drawImage(QRect(x, y, icon.width(), icon.height()), icon);
            // An empty rectangle as input yields the text's own size, anchored at the top left.
            // The text starts 4 pixels inside the box and 2 below its top, which is why the box is
            // 8 wider and 4 higher than the text.
            const QRect text = painter.fontMetrics().boundingRect(QRect(x + icon.width() + 6, y + 2, 0, 0),
                                                                 Qt::AlignLeft | Qt::AlignTop, labels[i]);
            const QRect box(x + icon.width() + 2, y, text.width() + 8, text.height() + 4);
            painter.fillRect(box, QColor(0x99, 0x99, 0x99, 0x66));
            painter.setPen(Qt::black);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, labels[i]);
            // The painter has no brush set, so this draws only the outline and leaves the text
            // visible.
            painter.drawRect(box);
        }
    }
}

BENCHMARK(qpainter_direct)->Unit(benchmark::kMillisecond);
BENCHMARK(poi_layer_paint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The workspace's view is a widget.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"poi_layer_paint", "qpainter_direct"}});
}
