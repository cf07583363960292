// A list of callbacks over the same arguments (none or more) that may change while it is being
// called: connects and disconnects made during a fire take effect with the next
// fire. The robot manager's robot events and the topic subscriber lists are
// instances; services connect handlers that hold a strong pointer to themselves.
//
// Threads: connect, disconnect and fire from any thread; callbacks run on the
// thread that fires, one fire at a time. A disconnect from another thread
// returns only after a running call of that callback has finished, and that
// callback is then no longer called, not even later in the running fire; so do
// not disconnect while holding a lock that the callback takes. A disconnect on
// the firing thread (from inside a callback) returns at once, and a callback it
// names whose turn has not yet come is still called in this fire.
#pragma once

#include <boost/function.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

namespace vemo::kairon::pilot_deck {

template <typename... Args>
class CallbackEvent {
public:
    using Callback = boost::function<void(Args...)>;

    // Does not own the event: whoever keeps a handle keeps the event alive by other means.
    struct Handle {
        CallbackEvent* event = nullptr;
        int32_t id = -1;
    };

    CallbackEvent() = default;
    CallbackEvent(const CallbackEvent&) = delete;
    CallbackEvent& operator=(const CallbackEvent&) = delete;

    // Ids count up from 0. An empty callback is stored and throws
    // boost::bad_function_call when its turn comes.
    Handle connect(Callback callback)
    {
        boost::unique_lock<boost::mutex> lock(mutex_);
        const int32_t id = nextId_.fetch_add(1);
        if (firing_)
            pending_.push_back({Change::add, std::move(callback), id});
        else
            callbacks_.try_emplace(id, std::move(callback));
        return {this, id};
    }

    // An id that is not registered changes nothing.
    void disconnect(int32_t id)
    {
        boost::unique_lock<boost::mutex> lock(mutex_);
        if (!firing_) {
            callbacks_.erase(id);
            return;
        }
        pending_.push_back({Change::remove, Callback(), id});
        if (firingThread_ == std::this_thread::get_id())
            return;
        const auto found = callbacks_.find(id);
        if (found == callbacks_.end())
            return;
        // Paired with fire's store of runningId_ and load of skipped.
        found->second.skipped.store(true);
        ++waiters_;
        finished_.wait(lock, [&] { return runningId_.load() != id; });
        --waiters_;
    }

    // Callbacks in ascending id order. An exception of a callback ends the fire
    // (later callbacks are not called), the changes asked for meanwhile are
    // applied, and the exception reaches the caller. std::logic_error when called
    // from one of this event's own callbacks.
    void fire(Args... args)
    {
        if (firingThread_.load() == std::this_thread::get_id())
            throw std::logic_error("CallbackEvent::fire() from one of its own callbacks");
        boost::unique_lock<boost::mutex> fireLock(fireMutex_);
        {
            boost::unique_lock<boost::mutex> lock(mutex_);
            firing_ = true;
            firingThread_.store(std::this_thread::get_id());
        }
        FireEnd end{*this};
        for (auto& [id, entry] : callbacks_) {
            // Paired with disconnect's store of skipped and load of runningId_:
            // either this sees the mark, or the disconnect sees the call running.
            // The store also ends the previous callback's turn.
            runningId_.store(id);
            if (waiters_.load() > 0)
                wakeWaiters();
            if (!entry.skipped.load())
                entry.callback(args...);
        }
    }

private:
    enum class Change { add, remove };

    struct Entry {
        explicit Entry(Callback callback) : callback(std::move(callback)) {}
        Callback callback;
        // Disconnected from another thread during the running fire.
        std::atomic<bool> skipped{false};
    };

    struct PendingChange {
        Change change;
        Callback callback;
        int32_t id;
    };

    void wakeWaiters()
    {
        boost::unique_lock<boost::mutex> lock(mutex_);
        finished_.notify_all();
    }

    // Ends the fire and the last callback's turn, also when a callback throws.
    struct FireEnd {
        CallbackEvent& event;
        ~FireEnd()
        {
            boost::unique_lock<boost::mutex> lock(event.mutex_);
            event.runningId_.store(noId);
            event.finished_.notify_all();
            event.firing_ = false;
            event.firingThread_.store(std::thread::id());
            for (PendingChange& pending : event.pending_) {
                if (pending.change == Change::add)
                    event.callbacks_.try_emplace(pending.id, std::move(pending.callback));
                else
                    event.callbacks_.erase(pending.id);
            }
            event.pending_.clear();
        }
    };

    static constexpr int32_t noId = -1;

    // Not changed while firing_: the fire walks it without the lock.
    std::map<int32_t, Entry> callbacks_;
    std::atomic<int32_t> nextId_{0};
    // Guards callbacks_, firing_ and pending_.
    boost::mutex mutex_;
    bool firing_ = false;
    // Held for a whole fire, so one fire runs at a time.
    boost::mutex fireMutex_;
    std::list<PendingChange> pending_;

    std::atomic<std::thread::id> firingThread_{};
    std::atomic<int32_t> runningId_{noId};
    std::atomic<int32_t> waiters_{0};
    boost::condition_variable finished_;
};

} // namespace vemo::kairon::pilot_deck
