// One rebuild of the POI manager's list (an item per POI sorted by display
// name, a row widget per visible row, the two row icons loaded once) and the
// event-loop turn after it, against a shown QListView over a model of the
// same rows sharing one cached pixmap, in the same run, for 100, 500 and 2000
// POIs.
#include "layers/layer_manager_service.h"
#include "poi/manager/poi_manager_widget.h"
#include "poi/plugin/poi_plugin.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"
#include "support/test_executable.h"

#include <QApplication>
#include <QListView>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;

// Times a complete refresh of the POI manager widget at three list sizes, next to a plain Qt list
// view showing as many rows. ManagerScene brings up the services and the plug-in, fills the
// robot's POI map and shows the widget; the benchmark then refreshes it and drains the events that
// follow. The reference refills a QStandardItemModel, sorts by name and lays the view out again.
// Both take their names from nameOf, so they sort the same texts.
const std::string pluginFolder = pilotdeck::test::besideTestExecutable("../plugins/pilotdeck.plugin.poi");

std::string nameOf(int i)
{
    // Multiplying by 7919 modulo the prime 10007 scatters the numbers without repeating one for i
    // below 10007. POIs 1, 2 and 3 become Table 7919, Table 5831 and Room 3743, so the input does
    // not arrive already sorted.
    return (i % 3 == 0 ? "Room " : "Table ") + std::to_string((i * 7919) % 10007);
}

struct ManagerScene {
    explicit ManagerScene(int count)
    {
        host.context->addService(layers);
        host.context->addService(main);
        host.robots->connectRobot();
        plugin->setPluginDirectory(pluginFolder);
        plugin->initialize(boost::make_shared<test::FakePluginHost>(host.context));
        auto& data = host.robots->robotData();
        for (int i = 0; i < count; ++i) {
            vemo::core::PoseEntry entry;
            // Six-digit numbers keep the ids equally long, so text order follows creation order
            // and differs from the display-name order.
            entry.name = "poi-" + std::to_string(100000 + i);
            entry.metadata["display_name"] = nameOf(i);
            data.pois[entry.name] = entry;
        }
        // Made only after the plug-in is initialized and the POIs are in place, so the widget is
        // built over the full data set.
        widget = std::make_unique<PoiManagerWidget>(plugin);
        widget->resize(240, 600);
        widget->show();
    }
    ~ManagerScene()
    {
        // The widget was given the plug-in, so it goes first, before the plug-in is finalized; the
        // services then leave in the reverse of the order they were added.
        widget.reset();
        plugin->finalize();
        host.context->removeService(main);
        host.context->removeService(layers);
    }

    test::WorkspaceHost host;
    boost::shared_ptr<LayerManagerService> layers = LayerManagerService::create();
    boost::shared_ptr<test::FakePilotDeckMain> main = boost::make_shared<test::FakePilotDeckMain>();
    boost::shared_ptr<PoiPlugin> plugin = boost::make_shared<PoiPlugin>();
    std::unique_ptr<PoiManagerWidget> widget;
};

void poi_manager_refresh(benchmark::State& state)
{
    ManagerScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.widget->refreshNow();
        // The turn of the GUI thread's loop that follows every refresh: layouts, and the rows dropped.
        QCoreApplication::processEvents();
        // processEvents does not deliver deferred deletions here, so they are sent explicitly.
        // Otherwise widgets released with deleteLater would pile up from one iteration to the
        // next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void list_view_model(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Loaded and scaled once, outside the timed loop, to fit within 20 by 20 pixels with its
    // proportions kept.
    const QPixmap icon = QPixmap(QString::fromStdString(pluginFolder + "/res/images/icons/landmark.png"))
                             .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    std::vector<std::pair<std::string, std::string>> pois;
    for (int i = 0; i < count; ++i) pois.emplace_back("poi-" + std::to_string(100000 + i), nameOf(i));
    QStandardItemModel model;
    QListView view;
    view.setModel(&model);
    view.resize(240, 600);
    view.show();
    for (auto _ : state) {
        model.clear();
        // Sorting a copy leaves pois in its original order, so every iteration sorts the same
        // unsorted input. The copy is part of the measured time.
        auto sorted = pois;
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& poi : sorted) {
            // appendRow passes ownership to the model, and the clear at the top of the next
            // iteration deletes the items.
            auto* item = new QStandardItem(QIcon(icon), QString::fromStdString(poi.second));
            item->setData(QString::fromStdString(poi.first), Qt::UserRole);
            // With an explicit size hint the view's default delegate uses this size and does not
            // measure the text.
            item->setSizeHint(QSize(150, 25));
            model.appendRow(item);
        }
        // Lays the items out at once, so the work falls inside this iteration and is not left to a
        // later event.
        view.doItemsLayout();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(list_view_model)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(poi_manager_refresh)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // Each pair has the same row count on both sides; pairing different sizes would measure growth
    // in the list, not the widget's overhead.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"poi_manager_refresh/100", "list_view_model/100"},
                                            {"poi_manager_refresh/500", "list_view_model/500",
                                             "poi_manager_refresh vs list_view_model"},
                                            {"poi_manager_refresh/2000", "list_view_model/2000"}});
}
