// The main service for tests of the services that ask it for message boxes:
// records each request and shows nothing. The answer is always the empty
// future of a main service that has a box open already. Any thread.
#pragma once

#include "context/base_service.h"
#include "workspace/i_pilot_deck_main.h"

#include <mutex>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakePilotDeckMain : public context::BaseService<FakePilotDeckMain>, public IPilotDeckMain {
public:
    FakePilotDeckMain() { addProvide(typeid(IPilotDeckMain)); }

    boost::shared_future<int> popUpMessageBox(const MessageBoxRequest& request) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        boxes_.push_back(request);
        return {};
    }

    std::vector<MessageBoxRequest> boxes() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return boxes_;
    }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    mutable std::mutex mutex_;
    std::vector<MessageBoxRequest> boxes_;
};

} // namespace vemo::kairon::pilot_deck::test
