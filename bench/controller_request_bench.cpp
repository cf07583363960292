// Robot requests through the controller against the fake robot on loopback,
// each beside the same requests sent straight through a TCP client: the ratio is
// what the controller's completion objects and futures cost per request.
#include "controller/kdk_controller_impl.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "support/connected_client.h"
#include "support/fake_robot.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pilotdeck::test::FakeRobot;
using vemo::robot_platforms::detail::KaironTcpClient;
using vemo::robot_platforms::detail::objects::KaironKdkVersionInfo;
using vemo::robot_platforms::kairon::ctrl::Controller;

// The one robot that both benchmarks talk to, made on first use and never deleted, so it outlasts
// every controller and client.
FakeRobot& robot()
{
    static FakeRobot* instance = [] {
        auto* r = new FakeRobot();
        r->setRecording(false);
        Json::Value version;
        version["timestamp"] = 1;
        version["kdk_version"] = "3.1.0";
        Json::Value device;
        device["deviceID"] = "SN-BENCH";
        // The answer for requests without a reply of their own; the two requests below get fixed
        // ones.
        r->onOther(FakeRobot::unsupported());
        r->on("getkdkversion", FakeRobot::reply(version));
        r->on("getdeviceinfo", FakeRobot::reply(device));
        return r;
    }();
    return *instance;
}

// Holds a controller that is connected for as long as the object lives, so connecting and
// disconnecting stay outside the timed loop.
class ConnectedController {
public:
    ConnectedController() : controller_(Controller::create())
    {
        const auto result = controller_->asyncConnect("127.0.0.1", robot().port());
        // The result is fetched only once the future is ready, as get would otherwise block past
        // the ten seconds. Code 0 means connected.
        if (result.wait_for(boost::chrono::seconds(10)) != boost::future_status::ready || result.get().code != 0)
            throw std::runtime_error("controller cannot connect to the fake robot");
        controller_->setPollIntervals();
    }
    ~ConnectedController() { controller_->disconnect(); }
    Controller& operator*() { return *controller_; }

private:
    std::shared_ptr<Controller> controller_;
};

// Waits for one reply and returns its version text. The time limit turns a lost reply into an
// exception instead of an endless wait.
std::string read(const boost::shared_future<KaironKdkVersionInfo>& future)
{
    if (future.wait_for(boost::chrono::seconds(10)) != boost::future_status::ready)
        throw std::runtime_error("no reply");
    return future.get().kdk_version;
}

void BM_ControllerRequests(benchmark::State& state)
{
    ConnectedController controller;
    std::vector<boost::shared_future<KaironKdkVersionInfo>> futures(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // All requests are started before the first is read, so with an argument of 64 up to 64
        // are under way together. Reading inside this loop would turn them into single round
        // trips.
        for (auto& future : futures)
            future = (*controller).getKdkVersion();
        for (const auto& future : futures)
            benchmark::DoNotOptimize(read(future));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same requests on a bare client, each completion counted down.
void BM_ClientRequests(benchmark::State& state)
{
    const auto client = pilotdeck::test::connectedClient(robot());
    const int inFlight = static_cast<int>(state.range(0));
    std::mutex mutex;
    std::condition_variable done;
    for (auto _ : state) {
        // Set without the lock, as no request of this iteration is out yet. The callbacks hold
        // references to it, so the wait below must see every reply before the iteration ends.
        int left = inFlight;
        for (int i = 0; i < inFlight; ++i)
            client->getKdkVersion([&](const boost::system::error_code&, const KaironKdkVersionInfo& info) {
                benchmark::DoNotOptimize(info.kdk_version);
                // Guards the count, which the completions and the waiting thread share.
                std::lock_guard<std::mutex> lock(mutex);
                if (--left == 0)
                    done.notify_one();
            });
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested under the lock before any waiting, so replies that came in
        // earlier are not missed: with the count already at 0 this returns at once.
        if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return left == 0; }))
            throw std::runtime_error("no reply");
    }
    client->disconnect();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Wall time, because the replies are awaited here and the CPU time of this thread would not show
// the wait.
BENCHMARK(BM_ControllerRequests)->Arg(1)->Arg(64)->UseRealTime();
BENCHMARK(BM_ClientRequests)->Arg(1)->Arg(64)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    std::vector<pilotdeck::bench::Ratio> ratios;
    // The same numbers as the Arg calls above, since they are part of the benchmark names.
    for (const char* n : {"1", "64"})
        ratios.push_back({std::string("BM_ControllerRequests/") + n + "/real_time",
                          std::string("BM_ClientRequests/") + n + "/real_time"});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
