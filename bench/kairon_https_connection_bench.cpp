// Robot HTTP connection against the fake REST robot on loopback: small GETs,
// 1 or 8 kept in flight, beside the same GETs one after the other through a
// single reused libcurl easy handle. Each run reports p50/p99 latency per request.
#include "robot_platforms/detail/kairon_https_connection.h"
#include "support/fake_rest_robot.h"
#include "support/outcome_recorder.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::OutcomeRecorder;
using vemo::robot_platforms::detail::KaironHttpsConnection;
using vemo::robot_platforms::detail::KaironHttpsRequest;
using vemo::robot_platforms::detail::KaironHttpsResponse;
using Clock = std::chrono::steady_clock;

const char* const target = "/api/core/locationprovider/pose";

FakeRestRobot& robot()
{
    static FakeRestRobot* instance = [] {
        auto* r = new FakeRestRobot();
        r->setRecording(false);
        r->on("GET", target, FakeRestRobot::reply(200, "{\"x\":1.5,\"y\":-2.25,\"theta\":0.5}"));
        return r;
    }();
    return *instance;
}

// p50 and p99 of the recorded latencies, in microseconds.
void reportLatency(benchmark::State& state, std::vector<Clock::duration> latencies)
{
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double share) {
        const auto index = static_cast<std::size_t>(share * static_cast<double>(latencies.size() - 1));
        return std::chrono::duration<double, std::micro>(latencies[index]).count();
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

// Keeps a number of GETs in flight: each completion, on the worker, issues the next.
class Window {
public:
    Window(KaironHttpsConnection& connection, OutcomeRecorder<Clock::duration>& latencies)
        : connection_(connection), latencies_(latencies), request_(boost::make_shared<KaironHttpsRequest>("GET", target))
    {
        request_->headers["Accept"] = "application/json";
    }

    void open(std::size_t inFlight)
    {
        for (std::size_t i = 0; i < inFlight; ++i)
            issue();
    }
    // Issues nothing more; those still in flight end with the connection's stop.
    void close() { refill_ = false; }
    std::size_t failures() const { return failures_; }

private:
    void issue()
    {
        const auto sent = Clock::now();
        connection_.asyncRequest(
            request_,
            [this, sent](const boost::system::error_code& error, const KaironHttpsRequest&, const KaironHttpsResponse&) {
                if (!refill_)
                    return;
                if (error)
                    ++failures_;
                latencies_.add(Clock::now() - sent);
                issue();
            },
            false);
    }

    KaironHttpsConnection& connection_;
    OutcomeRecorder<Clock::duration>& latencies_;
    boost::shared_ptr<KaironHttpsRequest> request_;
    std::atomic<bool> refill_{true};
    std::atomic<std::size_t> failures_{0};
};

// An iteration is 8 completed GETs, as in the reference, whatever the number in flight.
constexpr std::size_t getsPerIteration = 8;

void BM_ConnectionGets(benchmark::State& state)
{
    auto connection = vemo::robot_platforms::detail::makeKaironHttpsConnection();
    if (!connection->setServer("127.0.0.1", robot().port()))
        throw std::runtime_error("server refused");
    connection->start();
    OutcomeRecorder<Clock::duration> latencies;
    Window window(*connection, latencies);
    window.open(static_cast<std::size_t>(state.range(0)));
    std::size_t done = 0;
    for (auto _ : state) {
        done += getsPerIteration;
        if (!latencies.waitFor(done))
            throw std::runtime_error("requests did not complete");
    }
    window.close();
    connection->stop();
    if (window.failures() != 0)
        state.SkipWithError("requests failed");
    state.SetItemsProcessed(static_cast<int64_t>(done));
    reportLatency(state, latencies.all());
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// The floor: one easy handle, its connection kept, one GET after the other.
void BM_SingleHandleGets(benchmark::State& state)
{
    CURL* easy = curl_easy_init();
    const std::string url = "http://127.0.0.1:" + std::to_string(robot().port()) + target;
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    std::vector<Clock::duration> latencies;
    for (auto _ : state) {
        for (std::size_t i = 0; i < getsPerIteration; ++i) {
            const auto sent = Clock::now();
            if (curl_easy_perform(easy) != CURLE_OK)
                throw std::runtime_error("request failed");
            latencies.push_back(Clock::now() - sent);
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(static_cast<int64_t>(latencies.size()));
    reportLatency(state, std::move(latencies));
}

BENCHMARK(BM_ConnectionGets)->ArgName("inflight")->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_SingleHandleGets)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    std::vector<pilotdeck::bench::Ratio> ratios;
    for (const char* n : {"1", "8"})
        ratios.push_back({std::string("BM_ConnectionGets/inflight:") + n + "/real_time", "BM_SingleHandleGets/real_time"});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
