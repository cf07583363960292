// Lookup by interface in the registry against a bare mutex-guarded map lookup of
// an already known key: the price of the type-name key and the registry lock.
#include "context/application_context.h"
#include "context/base_service.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <map>
#include <mutex>

namespace {

// Registers thirty services, one of which provides the wanted interface, and times finding it by
// type, then times a string lookup among thirty entries under a mutex. Both run with 1, 2 and 4
// threads on one shared container, so lock contention is part of the result. main pairs the two by
// name at 1 and 4 threads.
struct IWanted {
    virtual ~IWanted() = default;
};

class BenchService : public vemo::context::BaseService<BenchService>, public IWanted {
public:
    explicit BenchService(bool wanted)
    {
        if (wanted) {
            addProvide(typeid(IWanted));
        }
    }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

void BM_FindServiceByType(benchmark::State& state)
{
    // The static is initialised once even when several threads enter together, and before the
    // timed loop, so building the registry is not measured.
    static auto context = [] {
        auto registry = boost::make_shared<vemo::context::ApplicationContext>();
        // The service made at i == 29, the last one added, is the one that provides IWanted.
        for (int i = 0; i < 30; ++i) {
            registry->addService(boost::make_shared<BenchService>(i == 29));
        }
        return registry;
    }();
    for (auto _ : state) {
        benchmark::DoNotOptimize(context->findServiceByType(typeid(IWanted)));
    }
}
BENCHMARK(BM_FindServiceByType)->ThreadRange(1, 4)->UseRealTime();

void BM_LockedMapLookup(benchmark::State& state)
{
    static std::mutex mutex;
    static auto map = [] {
        std::multimap<std::string, boost::shared_ptr<BenchService>> services;
        for (int i = 0; i < 30; ++i) {
            services.emplace("vemo.bench.Service" + std::to_string(i), boost::make_shared<BenchService>(false));
        }
        return services;
    }();
    // This key is made at i == 29 above, so find cannot return end() and the dereference is valid.
    const std::string key = "vemo.bench.Service29";
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        benchmark::DoNotOptimize(map.find(key)->second);
    }
}
BENCHMARK(BM_LockedMapLookup)->ThreadRange(1, 4)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Google Benchmark builds these names from the function, UseRealTime and the thread count, so
    // changing a registration means changing them here.
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_FindServiceByType/real_time/threads:1", "BM_LockedMapLookup/real_time/threads:1"},
         {"BM_FindServiceByType/real_time/threads:4", "BM_LockedMapLookup/real_time/threads:4"}});
}
