// The revolution hand-off of a lidar's status task: grabScanData of a
// completed 8192-sample revolution from the driver's double buffer into the
// task's buffer, and the lidar's conversion to scan points (signal, locks,
// point list), against a plain loop converting the same 8192 records from an
// array into the same points. Publishing each revolution is not timed.
#include "framegrabber/lidar/i_lidar_task_host.h"
#include "framegrabber/lidar/tcp_lidar.h"

#include "lidar/applet/scan_decoder.h"

#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <vector>

namespace {

namespace drv = kx::applet::kxlidar::drv;
using drv::ScanDecoder;
using drv::ScanSample;
using vemo::kairon::pilot_deck::LidarScanPoint;

constexpr uint32_t samples = ScanDecoder::capacity;

std::vector<ScanSample> revolution()
{
    std::vector<ScanSample> all(samples);
    for (uint32_t i = 0; i < samples; ++i) {
        all[i].angle = static_cast<uint16_t>(i * 65536 / samples);
        all[i].distance = i % 8 == 7 ? 0 : 4000 + 4 * (i % 1000);
        all[i].quality = 0x3C;
        all[i].flag = i == 0;
    }
    return all;
}

// Never asked: the lidar is not connected.
class NoHost : public vemo::kairon::pilot_deck::ILidarTaskHost {
public:
    std::future<void> runTask(std::function<void()>) override { return {}; }
    void lidarLinkLost(const vemo::kairon::pilot_deck::LidarPtr&) override {}
};

void lidar_revolution_handoff(benchmark::State& state)
{
    kx::sync::BinaryLock driverLock;
    kx::sync::Event scanData;
    kx::net::MessageEvents events;
    ScanDecoder decoder(driverLock, scanData, events);
    auto lidar =
        boost::make_shared<vemo::kairon::pilot_deck::TCPLidar>(20108, "127.0.0.1", boost::make_shared<NoHost>());
    const std::vector<ScanSample> published = revolution();
    // The first revolution after a start is withheld, so two fill the buffer.
    decoder.pushSamples(published.data(), samples);
    decoder.pushSamples(published.data(), samples);
    std::vector<ScanSample> buffer(samples);
    for (auto _ : state) {
        state.PauseTiming();
        // The next revolution's first sample completes this one.
        decoder.pushSamples(published.data(), samples);
        state.ResumeTiming();
        uint32_t count = samples;
        if (decoder.grabScanData(buffer.data(), count) != kx::ResultOk) state.SkipWithError("no revolution");
        emit lidar->scanDataChanged(buffer.data(), count);
    }
    benchmark::DoNotOptimize(lidar->getScanPoints());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samples));
}

void reference_conversion(benchmark::State& state)
{
    const std::vector<ScanSample> records = revolution();
    std::vector<LidarScanPoint> points;
    points.reserve(samples);
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::ClobberMemory();
        state.ResumeTiming();
        points.clear();
        for (const ScanSample& sample : records) {
            if (sample.distance == 0) continue;
            points.push_back({sample.quality, sample.angle * 90.0f / 16384.0f, sample.distance * 0.25f});
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samples));
}

} // namespace

BENCHMARK(lidar_revolution_handoff)->Unit(benchmark::kMicrosecond);
BENCHMARK(reference_conversion)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"lidar_revolution_handoff", "reference_conversion"}});
}
