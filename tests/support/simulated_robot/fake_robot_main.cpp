// pilotdeck_fake_robot: simulated robots on 127.0.0.1 for trying the program
// without one. Prints each robot's address once all listen, then serves until
// the time is up or SIGTERM/SIGINT arrives; exit code 0, 1 when a port cannot
// be had, 2 for a bad command line. SIGUSR1 prints how many requests all its
// robots have taken so far ("answered 1234 requests"), for a benchmark that
// counts what a fleet of controllers asks.
#include "support/simulated_robot/fake_robot_options.h"
#include "support/simulated_robot/simulated_robot.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using pilotdeck::test::FakeRobotOptions;
using pilotdeck::test::SimulatedRobot;

std::vector<std::unique_ptr<SimulatedRobot>> startRobots(const FakeRobotOptions& options)
{
    std::vector<std::unique_ptr<SimulatedRobot>> robots;
    for (int i = 0; i < options.robots; ++i) {
        const auto port = static_cast<uint16_t>(options.port + i);
        try {
            robots.push_back(std::make_unique<SimulatedRobot>(port, "FAKE-ROBOT-" + std::to_string(i + 1),
                                                              SimulatedRobot::steadyClock(), options.healthError));
        } catch (const boost::system::system_error& e) {
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + e.code().message());
        }
    }
    return robots;
}

void reportRequestsOnSignal(boost::asio::signal_set& signal, const std::vector<std::unique_ptr<SimulatedRobot>>& robots)
{
    signal.async_wait([&signal, &robots](const boost::system::error_code& error, int) {
        if (error)
            return;
        std::size_t requests = 0;
        for (const auto& robot : robots)
            requests += robot->requestCount();
        std::cout << "answered " << requests << " requests" << std::endl;
        reportRequestsOnSignal(signal, robots);
    });
}

} // namespace

int main(int argc, char** argv)
{
    FakeRobotOptions options;
    try {
        options = pilotdeck::test::parseFakeRobotOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "pilotdeck_fake_robot: " << e.what() << "\n" << pilotdeck::test::fakeRobotUsage;
        return 2;
    }
    if (options.help) {
        std::cout << pilotdeck::test::fakeRobotUsage;
        return 0;
    }
    boost::asio::io_context io;
    // Caught before the addresses are printed: a script that stops the robots as
    // soon as it has read them ends them cleanly.
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });
    boost::asio::steady_timer deadline(io);
    if (options.seconds) {
        deadline.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(*options.seconds)));
        deadline.async_wait([&](const boost::system::error_code&) { io.stop(); });
    }
    std::vector<std::unique_ptr<SimulatedRobot>> robots;
    try {
        robots = startRobots(options);
    } catch (const std::runtime_error& e) {
        std::cerr << "pilotdeck_fake_robot: " << e.what() << "\n";
        return 1;
    }
    boost::asio::signal_set report(io, SIGUSR1);
    reportRequestsOnSignal(report, robots);
    for (size_t i = 0; i < robots.size(); ++i)
        std::cout << "fake robot " << i + 1 << " at 127.0.0.1:" << robots[i]->port() << std::endl;
    io.run();
    return 0;
}
