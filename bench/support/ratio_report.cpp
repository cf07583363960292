#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace pilotdeck::bench {
namespace {

// Console output as usual, plus the time per iteration of every run by name. With
// repetitions the fastest one counts: on a shared machine the others measure the
// neighbours' load as much as the code.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double seconds = run.GetAdjustedRealTime();
            auto recorded = seconds_.emplace(run.benchmark_name(), seconds).first;
            recorded->second = std::min(recorded->second, seconds);
        }
    }

    const std::map<std::string, double>& seconds() const { return seconds_; }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) {
        auto subject = reporter.seconds().find(ratio.subject);
        auto reference = reporter.seconds().find(ratio.reference);
        if (subject == reporter.seconds().end() || reference == reporter.seconds().end())
            continue;
        const std::string shown = ratio.shownAs.empty() ? ratio.subject + " vs " + ratio.reference : ratio.shownAs;
        std::printf("ratio %s: %.2fx (above 1: faster than the reference)\n", shown.c_str(),
                    reference->second / subject->second);
    }
    // Out before anything at exit can end the process without flushing.
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

} // namespace pilotdeck::bench
