// The object storage client against the loopback fake store: a 50 MB file sent
// as fifty signed parts of 1,000,000 bytes, each streamed from its byte range
// of the file, beside the same file sent by one whole-file PUT through the
// same client and store. Both read the file as they send it; the parts add a
// request, a signature and a round trip each. Also reports each run's peak
// resident growth (the store lives in this process and holds a request's body
// while it reads it, so the whole-file run's figure includes its 50 MB).
#include "cloud/ali_oss_manager_service.h"
#include "context/application_context.h"
#include "support/app/fake_config_manager.h"
#include "support/fake_object_store.h"
#include "support/ratio_report.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using namespace vemo::kairon::pilot_deck;

constexpr std::size_t fileSize = 50 * 1000 * 1000;

// The process's peak resident size since the last reset, in MB.
double peakResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Setup {
    Setup()
    {
        store.server().setRecording(false);
        store.setKeepingBytes(false);
        std::ofstream out(path, std::ios::binary);
        const std::string block(1 << 20, 'm');
        for (std::size_t left = fileSize; left > 0; left -= std::min(left, block.size()))
            out.write(block.data(), static_cast<std::streamsize>(std::min(left, block.size())));
        config->setValue(CloudSettingKeys::caBundlePath, QString::fromStdString(store.caFile()));
        context->addService(config);
        AliOssOptions options;
        options.cloud = {context, {store.resolveEntry()}};
        // The wait after a completion passes at once.
        options.nowMs = [this] { return clock; };
        options.sleepMs = [this](int64_t ms) { clock += ms; };
        oss = AliOssManagerService::create(std::move(options));
        context->addService(oss);
        context->startAllServices();
        token.endpoint = store.endpoint();
        token.bucket = "maps";
        token.accessKeyId = "STS.bench";
        token.accessKeySecret = "bench-secret";
        token.filename = "jobs/bench/map.bin";
        token.securityToken = "bench-token";
    }

    pilotdeck::test::FakeObjectStore store{"maps", "STS.bench", "bench-secret", "bench-token"};
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("map.bin");
    boost::shared_ptr<vemo::context::ApplicationContext> context =
        boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<test::FakeConfigManager> config = boost::make_shared<test::FakeConfigManager>();
    int64_t clock = 0;
    boost::shared_ptr<AliOssManagerService> oss;
    OssToken token;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void upload(benchmark::State& state, bool multipart)
{
    Setup& s = setup();
    resetPeakResident();
    const double before = peakResidentMb();
    for (auto _ : state)
        if (!s.oss->uploadFile(s.token, s.path, multipart))
            state.SkipWithError("the store refused the upload");
    state.counters["peak_resident_growth_MB"] = peakResidentMb() - before;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fileSize));
}

void BM_MultipartUpload(benchmark::State& state)
{
    upload(state, true);
}
BENCHMARK(BM_MultipartUpload)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_WholeFilePut(benchmark::State& state)
{
    upload(state, false);
}
BENCHMARK(BM_WholeFilePut)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

// Under AddressSanitizer freed part buffers would wait in its quarantine and
// count as resident; a small one keeps the peak figures about this code.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=1";
}

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_MultipartUpload/iterations:1/repeats:5",
                                             "BM_WholeFilePut/iterations:1/repeats:5",
                                             "multipart_upload vs whole_file_put"}});
}
