// The cloud HTTP client against the loopback fake server: 500 sequential GETs
// through CloudHttpClient (one client per exchange, as its callers use it),
// beside the same 500 as bare blocking transfers of the SDK engine with the
// same options, over plain HTTP and over TLS. The facade adds options and a
// log line per request, not work; the TLS pair shows the handshake's cost.
#include "cloud/cloud_http_client.h"
#include "support/fake_rest_robot.h"
#include "support/ratio_report.h"
#include "support/test_certificate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using pilotdeck::test::FakeRestRobot;
using vemo::kairon::pilot_deck::CloudHttpClient;
using vemo::kairon::pilot_deck::CloudHttpOptions;
using vemo::kairon::pilot_deck::CloudTlsSettings;

// One benchmark iteration makes all of these exchanges, so a reported time is for 500 requests,
// not for one.
constexpr int exchanges = 500;

// The certificate is declared before the robot because the robot's initialiser reads the
// certificate's file names. Members are destroyed in reverse, so the server also goes before its
// certificate. For plain HTTP the certificate stays null, and it is touched only where tls is
// true.
struct Peer {
    explicit Peer(bool tls)
        : certificate(tls ? std::make_unique<pilotdeck::test::TestCertificate>() : nullptr),
          robot(tls ? std::make_unique<FakeRestRobot>(certificate->certificateFile(), certificate->keyFile())
                    : std::make_unique<FakeRestRobot>())
    {
        robot->setRecording(false);
        robot->on("GET", "/api/users", FakeRestRobot::reply(200, "{\"account\":\"user@example.com\"}"));
        settings.caBundlePath = tls ? certificate->caFile() : std::string();
        options.useTls = tls;
        // The port is asked from the running server, so the address can only be put together once
        // the robot exists.
        url = robot->baseAddress() + ":" + std::to_string(robot->port()) + "/api/users";
    }

    std::unique_ptr<pilotdeck::test::TestCertificate> certificate;
    std::unique_ptr<FakeRestRobot> robot;
    CloudTlsSettings settings;
    CloudHttpOptions options;
    std::string url;
    const std::vector<std::string> headers{"Accept: application/vnd.norvane.user-v1.0+json",
                                           "Authorization: Bearer benchmark-token"};
};

// Both servers start on the first call, whichever is asked for, and stay until the program ends.
// The two benchmarks and their repetitions thus share them, and the start falls outside the timed
// loops, as each benchmark calls this first.
Peer& peer(bool tls)
{
    static Peer plain(false);
    static Peer secure(true);
    return tls ? secure : plain;
}

// Argument 0 selects plain HTTP and 1 selects TLS. The client is a temporary, so its construction
// and destruction are timed with each exchange.
void BM_CloudHttpClient(benchmark::State& state)
{
    Peer& p = peer(state.range(0) != 0);
    for (auto _ : state) {
        for (int i = 0; i < exchanges; ++i) {
            std::string response;
            long status = 0;
            // The status is looked at only if get returned 0. A failed exchange throws, and
            // nothing here catches it, so failed requests cannot pass as fast ones.
            if (CloudHttpClient(p.settings).get(p.url, response, p.headers, p.options, &status) != 0 || status != 200)
                throw std::runtime_error("the fake did not answer");
            benchmark::DoNotOptimize(response);
        }
    }
}
// One iteration repeated seven times gives seven samples of 500 exchanges, 3,500 per argument.
// Both settings become part of the reported name ("/iterations:1/repeats:7"), so the pairs in main
// must change with them.
BENCHMARK(BM_CloudHttpClient)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_EnginePerform(benchmark::State& state)
{
    Peer& p = peer(state.range(0) != 0);
    // The facade itself builds the transfer, so both benchmarks use the same options. This is done
    // once before the loop, which leaves the cost of building it to the facade's side alone.
    const vemo::system::util::HttpsTransfer transfer =
        CloudHttpClient(p.settings).transferOf("GET", p.url, std::string(), p.headers, p.options);
    for (auto _ : state) {
        for (int i = 0; i < exchanges; ++i) {
            // A new engine for each transfer matches the new client for each exchange in
            // BM_CloudHttpClient; reusing one would compare different work.
            vemo::system::util::HttpsClient<vemo::system::util::BlockingTransfersOnly> engine;
            const auto result = engine.perform(transfer);
            if (result.curlCode != 0 || result.status != 200)
                throw std::runtime_error("the fake did not answer");
            benchmark::DoNotOptimize(result.body);
        }
    }
}
BENCHMARK(BM_EnginePerform)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_CloudHttpClient/0/iterations:1/repeats:7", "BM_EnginePerform/0/iterations:1/repeats:7",
          "cloud_http_client vs engine_perform (http)"},
         {"BM_CloudHttpClient/1/iterations:1/repeats:7", "BM_EnginePerform/1/iterations:1/repeats:7",
          "cloud_http_client vs engine_perform (tls)"}});
}
