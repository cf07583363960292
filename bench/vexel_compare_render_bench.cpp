// The compare form's whole refresh for two device documents of about 1 MB that
// differ in a few leaves: compare them, render both sides as HTML and show
// both in text browsers, against showing the same two HTML texts, made
// beforehand, in the same browsers (the display alone).
#include "vexel_cfg_tool/compare/config_compare.h"
#include "vexel_cfg_tool/compare/config_compare_html.h"

#include "support/ratio_report.h"

#include <QApplication>
#include <QTextBrowser>

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Sections of sensor-like records: numbers, reals, texts, booleans and lists.
Json::Value deviceDocument()
{
    Json::Value document(Json::objectValue);
    for (int s = 0; s < 100; ++s) {
        Json::Value& section = document["section_" + std::to_string(s)];
        for (int r = 0; r < 90; ++r) {
            Json::Value& record = section["record_" + std::to_string(r)];
            record["type"] = r;
            record["yaw"] = r * 1.5;
            record["name"] = "sensor " + std::to_string(s) + "." + std::to_string(r);
            record["enabled"] = (r % 2) == 0;
            for (int p = 0; p < 8; ++p)
                record["points"].append(p * 100 + r);
        }
    }
    return document;
}

struct Documents {
    Documents() : left(deviceDocument()), right(left)
    {
        right["section_3"]["record_7"]["yaw"] = 99.0;
        right["section_20"]["record_1"]["name"] = "renamed";
        right["section_99"]["record_89"]["points"][3] = -1;
        Json::StreamWriterBuilder compact;
        compact["indentation"] = "";
        if (Json::writeString(compact, left).size() < 1000000)
            std::abort();
        Json::Value comparison;
        vemo::kairon::pilot_deck::compareConfigValues(left, right, comparison);
        leftHtml = vemo::kairon::pilot_deck::renderComparedSide(comparison, left, true);
        rightHtml = vemo::kairon::pilot_deck::renderComparedSide(comparison, right, false);
    }
    Json::Value left;
    Json::Value right;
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
        vemo::kairon::pilot_deck::compareConfigValues(docs.left, docs.right, comparison);
        browsers().left.setHtml(vemo::kairon::pilot_deck::renderComparedSide(comparison, docs.left, true));
        browsers().right.setHtml(vemo::kairon::pilot_deck::renderComparedSide(comparison, docs.right, false));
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
