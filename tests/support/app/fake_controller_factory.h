// Hands the robot manager fake controllers and scripts their connect attempts:
// each asyncConnect takes the next script in line (none left: code 1, "no
// script"), and every attempt is recorded as "address:port". Controllers are
// made on the connect thread; scripts and queries from the test thread.
#pragma once

#include "robots/robot_manager_options.h"
#include "support/app/fake_controller.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakeControllerFactory : public std::enable_shared_from_this<FakeControllerFactory> {
public:
    static std::shared_ptr<FakeControllerFactory> create();

    // Makes controllers that answer from this factory's scripts.
    ControllerFactory factory();

    void script(ConnectScript script);
    // Every disconnect of every controller waits until it returns.
    void setDisconnectHook(FakeController::DisconnectHook hook);

    std::vector<std::string> attempts() const;
    // In order of making; null past the end.
    std::shared_ptr<FakeController> controller(std::size_t index) const;

private:
    FakeControllerFactory() = default;
    ConnectScript nextAttempt(const std::string& address, int port);
    void runDisconnectHook();

    mutable std::mutex mutex_;
    std::deque<ConnectScript> scripts_;
    std::vector<std::string> attempts_;
    std::vector<std::shared_ptr<FakeController>> controllers_;
    FakeController::DisconnectHook disconnectHook_;
};

} // namespace vemo::kairon::pilot_deck::test
