// The audit form's fill and save of 100 000 records against JsonCpp alone
// building and writing the same styled array.
#include "support/ratio_report.h"
#include "system/util/json_text.h"
#include "tools/audit_log/audit_log_file.h"
#include "tools/audit_log/audit_log_plugin.h"
#include "tools/audit_log/nrvn_audit_log_form.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <json/json.h>

#include <cstdlib>
#include <string>

namespace {

using vemo::kairon::pilot_deck::log_view::AuditRecords;

AuditRecords records()
{
    AuditRecords out(100000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].timestamp = 1700000000 + i;
        out[i].peer_ip = "192.168.11." + std::to_string(i % 250);
        out[i].level = static_cast<int>(i % 4);
        out[i].source = "rest.api";
        out[i].content = "map \"office-3F\" uploaded by admin " + std::to_string(i);
        out[i].timestampstr = "2026-03-05 07:08:09";
    }
    return out;
}

void BM_AuditFillAndSave(benchmark::State& state)
{
    const AuditRecords all = records();
    const auto plugin = boost::make_shared<vemo::kairon::pilot_deck::log_view::AuditLogPlugin>();
    // Plugin, form and records are made before the loop, so their construction stays out of the
    // timing.
    vemo::kairon::pilot_deck::log_view::NrvnAuditLogForm form(plugin);
    for (auto _ : state) {
        // Each pass has to start from zero rows, as the first one does. Removing the rows of the
        // previous pass is timed too.
        form.localTable()->setRowCount(0);
        form.fill(*form.localTable(), all);
        benchmark::DoNotOptimize(vemo::kairon::pilot_deck::log_view::auditLogFileText(all).size());
    }
}

void BM_JsoncppAlone(benchmark::State& state)
{
    const AuditRecords all = records();
    for (auto _ : state) {
        Json::Value list(Json::arrayValue);
        for (const auto& record : all) {
            Json::Value one(Json::objectValue);
            // The mask keeps the low 32 bits, which is what Json::UInt holds. The largest
            // timestamp here, 1700099999, is below 4294967295, so no value changes.
            one["timestamp"] = static_cast<Json::UInt>(record.timestamp & 0xffffffffu);
            one["peer_ip"] = record.peer_ip;
            one["level"] = record.level;
            one["source"] = record.source;
            one["content"] = record.content;
            one["timestampstr"] = record.timestampstr;
            list.append(one);
        }
        benchmark::DoNotOptimize(vemo::system::util::styledJsonText(list).size());
    }
}

// Name() replaces the function's name in the results, and main pairs the two benchmarks by these
// strings, so both places must change together.
BENCHMARK(BM_AuditFillAndSave)->Name("audit_fill_and_save")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppAlone)->Name("jsoncpp_alone")->Unit(benchmark::kMillisecond);

} // namespace

// Qt's offscreen platform plug-in never frees its screen objects.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    // This must come before the QApplication, which picks its platform plug-in while it is
    // constructed. The last argument 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"audit_fill_and_save", "jsoncpp_alone"}});
}
