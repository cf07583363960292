// A fleet of controllers polling the fake robot executable at the default
// intervals, 1 robot and 20: this process's CPU per robot per second over a
// fixed wall window (the iteration's time, CPU ms per robot per second), with
// the robots' answers, the threads and the memory per robot. The ratio is one
// robot's CPU against each robot's in the fleet. The robots run in their own
// process on the last CPU this one may use, so their work is not counted.
#include "host_api/controller/controller.h"
#include "support/child_process.h"
#include "support/fake_robot.h"
#include "support/ratio_report.h"
#include "support/test_executable.h"
#include "support/thread_count.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using pilotdeck::test::ChildProcess;
using vemo::robot_platforms::kairon::ctrl::Controller;
using Clock = std::chrono::steady_clock;

constexpr int fleetSize = 20;
// Past the connection's full map synchronisation, before the window opens.
constexpr std::chrono::seconds settle{3};
constexpr std::chrono::seconds window{10};

// The fake robot executable serving the whole fleet on consecutive ports.
class RobotFleet {
public:
    RobotFleet()
    {
        // Another program may hold one of the ports: a few bases are tried.
        for (int attempt = 0; attempt < 5 && !process_; ++attempt) {
            port_ = pilotdeck::test::FakeRobot::unusedPort();
            auto process = std::make_unique<ChildProcess>(
                pilotdeck::test::besideTestExecutable("../tests/pilotdeck_fake_robot"),
                std::vector<std::string>{"--port", std::to_string(port_), "--robots", std::to_string(fleetSize)});
            std::string line;
            int listening = 0;
            while (listening < fleetSize && process->readLine(line))
                ++listening;
            if (listening == fleetSize)
                process_ = std::move(process);
        }
        if (!process_)
            throw std::runtime_error("the fake robot executable did not start its fleet");
    }

    uint16_t port(int robot) const { return static_cast<uint16_t>(port_ + robot); }

    // Requests all robots have taken so far.
    std::size_t answered()
    {
        process_->signal(SIGUSR1);
        std::string line;
        if (!process_->readLine(line) || line.compare(0, 9, "answered ") != 0)
            throw std::runtime_error("the fake robot executable did not count its requests");
        return std::stoull(line.substr(9));
    }

private:
    uint16_t port_ = 0;
    std::unique_ptr<ChildProcess> process_;
};

RobotFleet* fleet = nullptr;

// Starts the fleet on the last CPU of this process's set and keeps the others
// for this thread and every thread it starts later; with one CPU both share it.
std::unique_ptr<RobotFleet> startFleetBesideUs()
{
    cpu_set_t ours;
    CPU_ZERO(&ours);
    sched_getaffinity(0, sizeof ours, &ours);
    int last = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &ours))
            last = cpu;
    cpu_set_t robots;
    CPU_ZERO(&robots);
    CPU_SET(last, &robots);
    sched_setaffinity(0, sizeof robots, &robots);
    auto started = std::make_unique<RobotFleet>();
    if (CPU_COUNT(&ours) > 1)
        CPU_CLR(last, &ours);
    sched_setaffinity(0, sizeof ours, &ours);
    return started;
}

struct CpuSeconds {
    double user = 0;
    double system = 0;
};

CpuSeconds processCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// Resident bytes now: the second field of statm, in pages.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    statm >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE));
}

std::shared_ptr<Controller> connectedController(uint16_t port)
{
    auto controller = Controller::create();
    const auto result = controller->asyncConnect("127.0.0.1", port);
    if (result.wait_for(boost::chrono::seconds(10)) != boost::future_status::ready || result.get().code != 0)
        throw std::runtime_error("a controller cannot connect to the fake robot");
    controller->setPollIntervals();
    return controller;
}

void BM_Fleet(benchmark::State& state)
{
    const int robots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double threadsBefore = static_cast<double>(pilotdeck::test::threadCount());
        const double memoryBefore = residentBytes();
        std::vector<std::shared_ptr<Controller>> controllers;
        for (int i = 0; i < robots; ++i)
            controllers.push_back(connectedController(fleet->port(i)));
        std::this_thread::sleep_for(settle);

        const std::size_t answersBefore = fleet->answered();
        const CpuSeconds cpuBefore = processCpu();
        const auto start = Clock::now();
        std::this_thread::sleep_for(window);
        const CpuSeconds cpuAfter = processCpu();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double answers = static_cast<double>(fleet->answered() - answersBefore);
        const double threads = static_cast<double>(pilotdeck::test::threadCount()) - threadsBefore;
        const double memory = residentBytes() - memoryBefore;
        for (const auto& controller : controllers)
            controller->disconnect();

        const double user = cpuAfter.user - cpuBefore.user;
        const double system = cpuAfter.system - cpuBefore.system;
        state.SetIterationTime((user + system) / wall / robots);
        state.counters["kernel_share"] = system / (user + system);
        state.counters["answers_per_robot_s"] = answers / wall / robots;
        state.counters["threads_per_robot"] = threads / robots;
        state.counters["MiB_per_robot"] = memory / robots / (1 << 20);
    }
}

BENCHMARK(BM_Fleet)
    ->ArgName("robots")
    ->Arg(1)
    ->Arg(fleetSize)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Its end stops the robots' process.
    const std::unique_ptr<RobotFleet> robots = startFleetBesideUs();
    fleet = robots.get();
    const std::string one = "BM_Fleet/robots:1/iterations:1/manual_time";
    const std::string all = "BM_Fleet/robots:" + std::to_string(fleetSize) + "/iterations:1/manual_time";
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{all, one, "CPU per robot: 1 robot vs each of " + std::to_string(fleetSize) + " (goal >= 0.8)"}});
}
