// pilotdeck_fake_device: the simulated configurable device on 127.0.0.1 for
// trying the device configuration tool without one. Prints its address once it
// listens, then serves until SIGTERM/SIGINT arrives; exit code 0, 1 when the
// port cannot be had, 2 for a bad command line.
#include "support/simulated_device/simulated_device.h"
#include "support/simulated_robot/command_line_numbers.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <pthread.h>

namespace {

const char* const usage = "usage: pilotdeck_fake_device --port N\n"
                          "Serves the simulated configurable device on 127.0.0.1 port N until interrupted.\n";

uint16_t portOf(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--port")
        throw std::invalid_argument("--port N is needed, and nothing else");
    return static_cast<uint16_t>(pilotdeck::test::wholeNumberOf("--port", argv[2], 1, 65535));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    uint16_t port = 0;
    try {
        port = portOf(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "pilotdeck_fake_device: " << e.what() << "\n" << usage;
        return 2;
    }
    // Blocked before the device's thread starts, which inherits the mask, so
    // the main thread alone takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::unique_ptr<pilotdeck::test::FakeRestRobot> device;
    try {
        device = std::make_unique<pilotdeck::test::FakeRestRobot>(port);
    } catch (const std::exception& e) {
        std::cerr << "pilotdeck_fake_device: cannot listen on 127.0.0.1:" << port << ": " << e.what() << "\n";
        return 1;
    }
    pilotdeck::test::serveSimulatedDevice(*device);
    std::cout << "fake device at http://127.0.0.1:" << device->port() << std::endl;
    int taken = 0;
    sigwait(&signals, &taken);
    return 0;
}
