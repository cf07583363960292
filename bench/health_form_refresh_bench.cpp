// The base health form's per-frame refresh with 50 unchanged errors against
// rebuilding the same table in full, as every frame did before, in the same run.
#include "main/nrvn_base_health_info_form.h"
#include "support/ratio_report.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using vemo::features::system_resource::BaseError;
using vemo::kairon::pilot_deck::NrvnBaseHealthInfoForm;

std::vector<BaseError> errors()
{
    std::vector<BaseError> list;
    for (int i = 0; i < 50; ++i) {
        BaseError error;
        error.id = 100 + i;
        error.errorCode = 0x4000u + uint32_t(i);
        error.level = i % 5;
        error.component = i % 6;
        error.componentErrorCode = i;
        error.message = "motor " + std::to_string(i % 4) + " over current";
        list.push_back(error);
    }
    return list;
}

void BM_Refresh(benchmark::State& state)
{
    NrvnBaseHealthInfoForm form(nullptr);
    const std::vector<BaseError> list = errors();
    form.updateBaseErrors(list);
    for (auto _ : state) form.updateBaseErrors(list);
}

void BM_FullRebuild(benchmark::State& state)
{
    NrvnBaseHealthInfoForm form(nullptr);
    form.updateBaseErrors(errors());
    for (auto _ : state) form.rebuildTable();
}

BENCHMARK(BM_Refresh)->Name("health_form_refresh")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRebuild)->Name("full_rebuild")->Unit(benchmark::kMicrosecond);

} // namespace

// Qt's offscreen platform plug-in never frees its screen objects.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(argc, argv, {{"health_form_refresh", "full_rebuild"}});
}
