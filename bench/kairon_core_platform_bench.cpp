// One blocking request through the TCP robot platform (handle, facade, feature,
// blocking call) beside the same request as one blocking call on the platform's
// own client: what the platform's layers add to a round trip. The client's
// cost against a raw socket is kairon_tcp_connection_bench's.
#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/kairon_core_platform.h"
#include "support/loopback_peer.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using vemo::robot_platforms::KaironCorePlatform;
using vemo::robot_platforms::detail::invokeSync;

pilotdeck::bench::LoopbackPeer* peer = nullptr;

// The peer answers every request with the string "pong".
void BM_PlatformRoundTrip(benchmark::State& state)
{
    const KaironCorePlatform platform = KaironCorePlatform::connect("127.0.0.1", peer->port(), 5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform.getSystemParameter("led"));
}

void BM_ClientRoundTrip(benchmark::State& state)
{
    const KaironCorePlatform platform = KaironCorePlatform::connect("127.0.0.1", peer->port(), 5000);
    const auto client = platform.getClient();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            invokeSync<std::string>([&](auto done) { client->getSystemParameter("led", done); }));
}

BENCHMARK(BM_PlatformRoundTrip)->UseRealTime();
BENCHMARK(BM_ClientRoundTrip)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    pilotdeck::bench::LoopbackPeer loopbackPeer;  // forks: before any thread
    peer = &loopbackPeer;
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_PlatformRoundTrip/real_time", "BM_ClientRoundTrip/real_time"}});
}
