// The compare form's whole refresh for two device documents of about 1 MB that
// differ in a few leaves: compare them, render both sides as HTML and show
// both in text browsers, against showing the same two HTML texts, made
// beforehand, in the same browsers (the display alone).
#include "vexel_cfg_tool/compare/config_compare.h"
#include "vexel_cfg_tool/compare/config_compare_html.h"

#include "support/ratio_report.h"
#include "support/vexel_device_documents.h"

#include <QApplication>
#include <QTextBrowser>

#include <benchmark/benchmark.h>
#include <json/json.h>


namespace {

struct Documents {
    Documents()
    {
        Json::Value comparison;
        vemo::kairon::pilot_deck::compareConfigValues(device.left, device.right, comparison);
        leftHtml = vemo::kairon::pilot_deck::renderComparedSide(comparison, device.left, true);
        rightHtml = vemo::kairon::pilot_deck::renderComparedSide(comparison, device.right, false);
    }
    pilotdeck::bench::VexelDeviceDocuments device;
    QString leftHtml;
    QString rightHtml;
};

const Documents& documents()
{
    static const Documents instance;
    return instance;
}

struct Browsers {
    QTextBrowser left;
    QTextBrowser right;
};

Browsers& browsers()
{
    static Browsers instance;
    return instance;
}

void compareRender(benchmark::State& state)
{
    const Documents& docs = documents();
    for (auto _ : state) {
        Json::Value comparison;
        vemo::kairon::pilot_deck::compareConfigValues(docs.device.left, docs.device.right, comparison);
        browsers().left.setHtml(vemo::kairon::pilot_deck::renderComparedSide(comparison, docs.device.left, true));
        browsers().right.setHtml(vemo::kairon::pilot_deck::renderComparedSide(comparison, docs.device.right, false));
    }
}

void setHtml(benchmark::State& state)
{
    const Documents& docs = documents();
    for (auto _ : state) {
        browsers().left.setHtml(docs.leftHtml);
        browsers().right.setHtml(docs.rightHtml);
    }
}

} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    documents();  // made before any timing starts
    benchmark::RegisterBenchmark("vexel_compare_render", compareRender)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("set_html", setHtml)->Unit(benchmark::kMillisecond);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"vexel_compare_render", "set_html"}});
}
