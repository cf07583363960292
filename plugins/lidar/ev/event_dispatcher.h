// The publish/subscribe mechanism that holds the driver stack together:
// protocols, channels, endpoints and devices dispatch numbered events, and the
// objects above them subscribe handlers. A dispatcher owns its handlers unless
// they are borrowed. Handlers run on the dispatching thread with the
// dispatcher's lock held, so a handler must not subscribe, unsubscribe or
// dispatch on the same dispatcher. Any thread.
#pragma once

#include "lidar/sync/binary_lock.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <type_traits>
#include <vector>

namespace kx::ev {

template <class A>
class EventDispatcher;

template <class A>
class AbsEventHandler {
public:
    explicit AbsEventHandler(uint32_t eventId, bool borrowed = false) : eventId_(eventId), borrowed_(borrowed) {}
    virtual ~AbsEventHandler() = default;
    AbsEventHandler(const AbsEventHandler&) = delete;
    AbsEventHandler& operator=(const AbsEventHandler&) = delete;

    virtual int invoke(EventDispatcher<A>& source, A argument) = 0;
    uint32_t eventId() const { return eventId_; }
    // A borrowed handler is never deleted by the dispatcher.
    bool borrowed() const { return borrowed_; }

private:
    const uint32_t eventId_;
    const bool borrowed_;
};

// Calls target->member(event id, source, argument).
template <class T, class A>
class EventHandler : public AbsEventHandler<A> {
public:
    using Member = int (T::*)(uint32_t, EventDispatcher<A>&, A);

    EventHandler(uint32_t eventId, T* target, Member member)
        : AbsEventHandler<A>(eventId), target_(target), member_(member)
    {
    }

    int invoke(EventDispatcher<A>& source, A argument) override
    {
        return (target_->*member_)(this->eventId(), source, argument);
    }

private:
    T* const target_;
    const Member member_;
};

template <class A>
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher()
    {
        for (const auto& entry : handlers_) {
            if (!entry.second->borrowed()) delete entry.second;
        }
    }

    // After the handlers already subscribed for its id. The dispatcher owns it
    // from here on.
    bool subscribe(AbsEventHandler<A>* handler)
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        handlers_.emplace(handler->eventId(), handler);
        return true;
    }

    // Removes and deletes (unless borrowed) the handler; true also when it was
    // never subscribed, in which case nothing is deleted.
    bool unsubscribe(AbsEventHandler<A>* handler)
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        for (auto it = handlers_.lower_bound(handler->eventId()); it != handlers_.end(); ++it) {
            if (it->second == handler) {
                if (!handler->borrowed()) delete handler;
                handlers_.erase(it);
                break;
            }
        }
        return true;
    }

    // Every handler of the id, in subscription order.
    void dispatch(uint32_t eventId, A argument)
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        const auto range = handlers_.equal_range(eventId);
        for (auto it = range.first; it != range.second; ++it) {
            it->second->invoke(*this, argument);
        }
    }

    // As dispatch for each argument next() points to, in order, until it gives
    // null, under one taking of the lock: a stream of small events pays for
    // the lock once. next runs with the lock held, between the dispatches.
    template <class Next>
    void dispatchEach(uint32_t eventId, Next next)
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        // Read out of the map once: stepping through it costs more than a small event.
        std::vector<AbsEventHandler<A>*> targets;
        const auto range = handlers_.equal_range(eventId);
        for (auto it = range.first; it != range.second; ++it) targets.push_back(it->second);
        while (std::remove_reference_t<A>* argument = next()) {
            for (AbsEventHandler<A>* target : targets) target->invoke(*this, *argument);
        }
    }

    size_t handlerCount(uint32_t eventId)
    {
        std::lock_guard<sync::BinaryLock> guard(lock_);
        return handlers_.count(eventId);
    }

private:
    std::multimap<uint32_t, AbsEventHandler<A>*> handlers_;
    sync::BinaryLock lock_;
};

} // namespace kx::ev
