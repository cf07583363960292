// pilotdeck_fake_device: the simulated configurable device on 127.0.0.1 for
// trying the device configuration tool without one. Prints its address once it
// listens, then serves until SIGTERM/SIGINT arrives; exit code 0, 1 when the
// port cannot be had, 2 for a bad command line.
#include "support/simulated_device/simulated_device.h"
#include "support/simulated_robot/command_line_numbers.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <pthread.h>

namespace {

const char* const usage = "usage: pilotdeck_fake_device --port N [--delay-ms MS] [--close-after-taking]\n"
                          "Serves the simulated configurable device on 127.0.0.1 port N until interrupted,\n"
                          "answering each request MS milliseconds after it has done what it asks (default 0),\n"
                          "or, with --close-after-taking, closing the connection after it without an answer.\n";

struct Options {
    uint16_t port = 0;
    long delayMs = 0;
    bool closeAfterTaking = false;
};

Options optionsOf(int argc, char** argv)
{
    Options options;
    bool hasPort = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--close-after-taking") {
            options.closeAfterTaking = true;
            --i;  // a flag without a value
            continue;
        }
        if (i + 1 >= argc)
            throw std::invalid_argument(name + " needs a value");
        if (name == "--port") {
            options.port = static_cast<uint16_t>(pilotdeck::test::wholeNumberOf(name, argv[i + 1], 1, 65535));
            hasPort = true;
        } else if (name == "--delay-ms") {
            options.delayMs = pilotdeck::test::wholeNumberOf(name, argv[i + 1], 0, 3600000);
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    if (!hasPort)
        throw std::invalid_argument("--port N is needed");
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    Options options;
    try {
        options = optionsOf(argc, argv);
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
        device = std::make_unique<pilotdeck::test::FakeRestRobot>(options.port);
    } catch (const std::exception& e) {
        std::cerr << "pilotdeck_fake_device: cannot listen on 127.0.0.1:" << options.port << ": " << e.what() << "\n";
        return 1;
    }
    const auto presence = pilotdeck::test::serveSimulatedDevice(*device);
    presence->answerAfter(std::chrono::milliseconds(options.delayMs));
    if (options.closeAfterTaking)
        presence->closeAfterTaking();
    std::cout << "fake device at http://127.0.0.1:" << device->port() << std::endl;
    int taken = 0;
    sigwait(&signals, &taken);
    return 0;
}
