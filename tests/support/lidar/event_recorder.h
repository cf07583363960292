// Records the events a driver-stack dispatcher raises (id and message, in
// order) for tests; waits have deadlines. Subscribes on construction and
// unsubscribes on destruction, so it must not outlive the dispatcher. The
// handler runs on the raising thread.
#pragma once

#include "lidar/net/message.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace pilotdeck::test {

class EventRecorder {
public:
    struct Event {
        uint32_t id;
        kx::net::MessagePtr message;
    };

    EventRecorder(kx::net::MessageEvents& source, std::initializer_list<uint32_t> ids) : source_(source)
    {
        for (uint32_t id : ids) {
            handlers_.push_back(new Handler(id, this, &EventRecorder::record));
            source_.subscribe(handlers_.back());
        }
    }
    ~EventRecorder()
    {
        for (auto* handler : handlers_) source_.unsubscribe(handler);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<Event> events() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return events_;
    }
    std::vector<uint32_t> ids() const
    {
        std::vector<uint32_t> ids;
        for (const Event& event : events()) ids.push_back(event.id);
        return ids;
    }
    // False when fewer than count events came within the deadline.
    bool waitFor(size_t count, std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> guard(mutex_);
        return arrived_.wait_for(guard, deadline, [&] { return events_.size() >= count; });
    }

private:
    using Handler = kx::ev::EventHandler<EventRecorder, kx::net::MessagePtr&>;

    int record(uint32_t id, kx::net::MessageEvents&, kx::net::MessagePtr& message)
    {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            events_.push_back({id, message});
        }
        arrived_.notify_all();
        return 0;
    }

    kx::net::MessageEvents& source_;
    std::vector<Handler*> handlers_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Event> events_;
};

} // namespace pilotdeck::test
