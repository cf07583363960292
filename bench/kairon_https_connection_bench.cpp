// Robot HTTP connection against an HTTP peer in its own process: small GETs,
// 1 or 8 kept in flight, beside the same GETs one after the other through a
// single reused libcurl easy handle, and 8 in flight through libcurl's own multi
// interface on one thread (what the approach can reach at best). Each run
// reports p50/p99 latency per request.
#include "robot_platforms/detail/kairon_https_connection.h"
#include "support/loopback_peer.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using vemo::robot_platforms::detail::KaironHttpsConnection;
using vemo::robot_platforms::detail::KaironHttpsRequest;
using vemo::robot_platforms::detail::KaironHttpsResponse;
using Clock = std::chrono::steady_clock;

const char* const target = "/api/core/locationprovider/pose";
pilotdeck::bench::LoopbackPeer* peer = nullptr;

std::string url()
{
    return "http://127.0.0.1:" + std::to_string(peer->port()) + target;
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

// Keeps a number of GETs in flight: each completion, on the worker, issues the
// next. Latencies are recorded on the worker; the benchmark thread waits for a
// count and is woken only once it is reached, as the references never wake anyone.
class Window {
public:
    explicit Window(KaironHttpsConnection& connection)
        : connection_(connection), request_(boost::make_shared<KaironHttpsRequest>("GET", target))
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
    bool waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        awaited_ = count;
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return latencies_.size() >= count; });
    }
    std::size_t failures() const { return failures_; }
    std::vector<Clock::duration> latencies()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return latencies_;
    }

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
                bool reached = false;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    latencies_.push_back(Clock::now() - sent);
                    reached = latencies_.size() == awaited_;
                }
                if (reached)
                    changed_.notify_one();
                issue();
            },
            false);
    }

    KaironHttpsConnection& connection_;
    boost::shared_ptr<KaironHttpsRequest> request_;
    std::atomic<bool> refill_{true};
    std::atomic<std::size_t> failures_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Clock::duration> latencies_;
    std::size_t awaited_ = 0;
};

// An iteration is 64 completed GETs, as in the references, whatever the number in
// flight: the waiting benchmark thread is woken once per 64, so it rarely takes
// the worker's turn on a busy machine.
constexpr std::size_t getsPerIteration = 64;
constexpr std::size_t multiInFlight = 8;

void connectionGets(benchmark::State& state, std::size_t inFlight)
{
    auto connection = vemo::robot_platforms::detail::makeKaironHttpsConnection();
    if (!connection->setServer("127.0.0.1", peer->port()))
        throw std::runtime_error("server refused");
    connection->start();
    Window window(*connection);
    window.open(inFlight);
    std::size_t done = 0;
    for (auto _ : state) {
        done += getsPerIteration;
        if (!window.waitFor(done))
            throw std::runtime_error("requests did not complete");
    }
    window.close();
    connection->stop();
    if (window.failures() != 0)
        state.SkipWithError("requests failed");
    state.SetItemsProcessed(static_cast<int64_t>(done));
    reportLatency(state, window.latencies());
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

// A GET handle as the references use it: connection kept, body dropped.
CURL* makeGetHandle(const std::string& address, curl_slist* headers)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    return easy;
}

// The floor: one easy handle, its connection kept, one GET after the other.
void curlEasySequential(benchmark::State& state)
{
    const std::string address = url();
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    CURL* easy = makeGetHandle(address, headers);
    std::vector<Clock::duration> latencies;
    for (auto _ : state) {
        for (std::size_t i = 0; i < getsPerIteration; ++i) {
            const auto sent = Clock::now();
            if (curl_easy_perform(easy) != CURLE_OK)
                throw std::runtime_error("request failed");
            latencies.push_back(Clock::now() - sent);
        }
    }
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    state.SetItemsProcessed(static_cast<int64_t>(latencies.size()));
    reportLatency(state, std::move(latencies));
}

// The ceiling: 8 handles kept in flight by libcurl's multi interface on this thread.
void curlMulti8InFlight(benchmark::State& state)
{
    const std::string address = url();
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    CURLM* multi = curl_multi_init();
    std::vector<CURL*> handles;
    std::vector<Clock::time_point> sent(multiInFlight);
    for (std::size_t i = 0; i < multiInFlight; ++i) {
        handles.push_back(makeGetHandle(address, headers));
        curl_easy_setopt(handles.back(), CURLOPT_PRIVATE, reinterpret_cast<char*>(&sent[i]));
        sent[i] = Clock::now();
        curl_multi_add_handle(multi, handles.back());
    }
    std::vector<Clock::duration> latencies;
    for (auto _ : state) {
        std::size_t completed = 0;
        while (completed < getsPerIteration) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                if (message->data.result != CURLE_OK)
                    throw std::runtime_error("request failed");
                CURL* easy = message->easy_handle;
                char* at = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &at);
                auto& since = *reinterpret_cast<Clock::time_point*>(at);
                latencies.push_back(Clock::now() - since);
                curl_multi_remove_handle(multi, easy);
                since = Clock::now();
                curl_multi_add_handle(multi, easy);
                ++completed;
            }
            if (completed < getsPerIteration)
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
    for (CURL* easy : handles) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    state.SetItemsProcessed(static_cast<int64_t>(latencies.size()));
    reportLatency(state, std::move(latencies));
}

} // namespace

int main(int argc, char** argv)
{
    pilotdeck::bench::LoopbackPeer loopbackPeer(pilotdeck::bench::LoopbackPeer::Protocol::http);  // forks: first
    peer = &loopbackPeer;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::RegisterBenchmark("https_1_in_flight", connectionGets, 1)->UseRealTime();
    benchmark::RegisterBenchmark("https_8_in_flight", connectionGets, 8)->UseRealTime();
    benchmark::RegisterBenchmark("curl_easy_sequential", curlEasySequential)->UseRealTime();
    benchmark::RegisterBenchmark("curl_multi_8_in_flight", curlMulti8InFlight)->UseRealTime();
    const std::string reference = "curl_easy_sequential";
    std::vector<pilotdeck::bench::Ratio> ratios;
    const std::pair<const char*, const char*> subjects[] = {
        {"https_1_in_flight", " (goal >= 0.8)"}, {"https_8_in_flight", " (goal >= 1.3)"}, {"curl_multi_8_in_flight", ""}};
    for (const auto& [subject, goal] : subjects)
        ratios.push_back({std::string(subject) + "/real_time", reference + "/real_time",
                          std::string(subject) + " vs " + reference + goal});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
