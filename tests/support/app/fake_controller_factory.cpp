/*
 * Builds controllers for the code under test and feeds each connect attempt from one shared queue
 * of scripts. The callbacks given to a controller come back here through a weak pointer, so the
 * factory keeps its controllers alive but they never keep it alive. Scripts, attempts, controllers
 * and the hook share one mutex.
 */
#include "support/app/fake_controller_factory.h"

#include <utility>

namespace vemo::kairon::pilot_deck::test {

std::shared_ptr<FakeControllerFactory> FakeControllerFactory::create()
{
    // The constructor is private, which std::make_shared cannot reach, hence the plain new. The
    // shared_ptr must exist before factory() runs, because shared_from_this() needs an owner.
    return std::shared_ptr<FakeControllerFactory>(new FakeControllerFactory);
}

ControllerFactory FakeControllerFactory::factory()
{
    // Weak: the controllers outlive a test's factory in the manager's threads.
    std::weak_ptr<FakeControllerFactory> weak = shared_from_this();
    return [weak]() -> std::shared_ptr<robot_platforms::kairon::ctrl::Controller> {
        // Once the factory is gone a controller is still made, but it isn't recorded, and its
        // attempts answer code 1, "no factory".
        const auto self = weak.lock();
        auto controller = std::make_shared<FakeController>(
            [weak](const std::string& address, int port) {
                const auto owner = weak.lock();
                return owner ? owner->nextAttempt(address, port) : ConnectScript{1, "no factory"};
            },
            [weak] {
                if (const auto owner = weak.lock())
                    owner->runDisconnectHook();
            });
        if (self) {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->controllers_.push_back(controller);
        }
        return controller;
    };
}

void FakeControllerFactory::script(ConnectScript script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_.push_back(std::move(script));
}

void FakeControllerFactory::setDisconnectHook(FakeController::DisconnectHook hook)
{
    std::lock_guard<std::mutex> lock(mutex_);
    disconnectHook_ = std::move(hook);
}

void FakeControllerFactory::runDisconnectHook()
{
    // Copied under the lock and run after its release, so a hook that blocks doesn't stop other
    // threads from using the factory.
    FakeController::DisconnectHook hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = disconnectHook_;
    }
    if (hook)
        hook();
}

ConnectScript FakeControllerFactory::nextAttempt(const std::string& address, int port)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the queue is checked, so an attempt without a script is listed too: "robot"
    // and 80 give "robot:80".
    attempts_.push_back(address + ":" + std::to_string(port));
    if (scripts_.empty())
        return {1, "no script"};
    ConnectScript next = std::move(scripts_.front());
    scripts_.pop_front();
    return next;
}

std::vector<std::string> FakeControllerFactory::attempts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return attempts_;
}

std::shared_ptr<FakeController> FakeControllerFactory::controller(std::size_t index) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return index < controllers_.size() ? controllers_[index] : nullptr;
}

} // namespace vemo::kairon::pilot_deck::test
