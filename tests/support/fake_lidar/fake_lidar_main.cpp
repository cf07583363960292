// pilotdeck_fake_lidar: a simulated lidar on 127.0.0.1 for trying the frame
// grabber without one. Prints each link's address once it listens, and
// "<name> not scanning" then, and "<name> scanning" or "<name> not scanning"
// each time its TCP link's scan starts or ends; it serves until the time is up or SIGTERM/SIGINT arrives; exit code 0, 1 when
// a port cannot be had, 2 for a bad command line.
#include "support/fake_lidar/fake_lidar_models.h"
#include "support/fake_lidar/fake_lidar_options.h"
#include "support/fake_lidar/simulated_lidar.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <memory>
#include <stdexcept>

#include <pthread.h>

namespace {

using pilotdeck::test::FakeLidarOptions;

// Blocked before the lidar's threads start, which inherit the mask, so the
// main thread alone takes them, and a script that stops the lidar as soon
// as it has read its addresses ends it cleanly.
sigset_t endingSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void waitForTheEnd(const sigset_t& signals, const FakeLidarOptions& options)
{
    if (!options.seconds) {
        int taken = 0;
        sigwait(&signals, &taken);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(*options.seconds));
    // A stop and continue of the process interrupts the wait, which goes on.
    for (auto left = end - Clock::now(); left > Clock::duration::zero(); left = end - Clock::now()) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{static_cast<time_t>(seconds.count()),
                            static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        if (sigtimedwait(&signals, nullptr, &wait) >= 0 || errno != EINTR) return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    FakeLidarOptions options;
    try {
        options = pilotdeck::test::parseFakeLidarOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "pilotdeck_fake_lidar: " << e.what() << "\n" << pilotdeck::test::fakeLidarUsage();
        return 2;
    }
    if (options.help) {
        std::cout << pilotdeck::test::fakeLidarUsage();
        return 0;
    }
    const sigset_t signals = endingSignals();
    std::unique_ptr<pilotdeck::test::SimulatedLidar> lidar;
    try {
        lidar = std::make_unique<pilotdeck::test::SimulatedLidar>(*pilotdeck::test::fakeLidarModel(options.model),
                                                                   options.tcpPort, options.udpPort);
    } catch (const std::runtime_error& e) {
        std::cerr << "pilotdeck_fake_lidar: " << e.what() << "\n";
        return 1;
    }
    const std::string name = "fake lidar " + options.model;
    lidar->tcp().onScanning(
        [name](bool scanning) { std::cout << name << (scanning ? " scanning" : " not scanning") << std::endl; });
    std::cout << name << " on TCP at 127.0.0.1:" << lidar->tcpPort() << std::endl;
    if (const auto udp = lidar->udpPort()) std::cout << name << " on UDP at 127.0.0.1:" << *udp << std::endl;
    std::cout << name << " not scanning" << std::endl;
    waitForTheEnd(signals, options);
    return 0;
}
