// An in-process topic of messages of payload type T: publishers append numbered entries,
// subscribers read them with their quality of service. Publishing runs on the log
// worker thread, reads on the diagnosis server's threads; one mutex guards the topic
// and the state of all its subscribers.
#pragma once

#include "system/message/subscription_uuid.h"
#include "system/message/topic_subscriber.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <set>
#include <string>

namespace vemo::message {

// Keeps one deque of consecutively numbered entries for all subscribers; each subscriber has only
// a cursor, lastSeqNum_. Publishing appends and wakes waiters; reads and acks advance a cursor and
// then trim from the front what no cursor needs. The set holds raw pointers, which stay valid
// because a subscriber keeps its topic alive through a shared_ptr and unregisters in its
// destructor. The topic itself must be owned by a shared_ptr before subscribe is called, or
// shared_from_this fails.
template <typename T>
class Topic : public std::enable_shared_from_this<Topic<T>> {
public:
    using Subscriber = TopicSubscriber<T>;
    using Qos = vemo::system::util::diagnosis::Qos;
    using SeqNumRange = vemo::system::util::diagnosis::SeqNumRange;
    using ReadRequest = vemo::system::util::diagnosis::ResumableReadRequest;
    using ReadResult = vemo::system::util::diagnosis::ResumableReadResult<T>;

    // Entries beyond this are dropped oldest first, so one idle subscriber cannot pin
    // every message; the held range then shows the gap.
    static constexpr std::size_t kDefaultCapacity = 10000;

    // A capacity of 0 becomes 1; otherwise publish would drop the very entry it had just appended.
    explicit Topic(std::string name, std::size_t capacity = kDefaultCapacity)
        : name_(std::move(name)), capacity_(std::max<std::size_t>(capacity, 1))
    {
    }

    const std::string& name() const { return name_; }

    std::size_t getSubscriptionCount() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return subscribers_.size();
    }

    int64_t latestSeqNum() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return latestSeqNum_;
    }

    SeqNumRange heldRange() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return heldRangeLocked();
    }

    // Number of entries dropped because the buffer was full.
    uint64_t droppedCount() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return dropped_;
    }

    // Without a subscription nothing is kept and no number is taken.
    void publish(const Message<T>& message)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (subscribers_.empty())
                return;
            // The first number is 1, so a cursor of 0 means nothing was delivered yet.
            entries_.push_back(Entry{++latestSeqNum_, message});
            // With capacity 3 and entries 5 to 7 held, publishing 8 drops 5, even if some cursor
            // still needed it.
            while (entries_.size() > capacity_) {
                entries_.pop_front();
                ++dropped_;
            }
            // A detached subscriber's cursor may have been the one holding old entries back, so
            // the trim follows only when one has left.
            if (detachIdleLocked())
                trimLocked();
        }
        // Notifying after the lock is released spares a woken reader from blocking on the mutex at
        // once.
        published_.notify_all();
    }

    // Starts after the latest message. A closed topic hands out detached subscriptions.
    std::unique_ptr<Subscriber> subscribe(const typename Subscriber::Options& options)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::unique_ptr<Subscriber> subscriber(
            new Subscriber(closed_ ? nullptr : this->shared_from_this(), options));
        if (!closed_) {
            subscriber->attached_ = true;
            // Entries already held for other subscribers lie at or below this number, so the new
            // one does not receive them.
            subscriber->lastSeqNum_ = latestSeqNum_;
            // The idle check in the next publish measures from this time, so it has to be set
            // before the subscriber joins the set.
            subscriber->lastActivity_ = std::chrono::steady_clock::now();
            subscribers_.insert(subscriber.get());
        }
        return subscriber;
    }

    // Detaches every subscription, drops the entries and wakes waiting readers.
    void close()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
            // The objects belong to their holders and live on. The cleared flag is what makes
            // their later reads and acks fail, and removeSubscriber then finds nothing to erase.
            for (Subscriber* subscriber : subscribers_)
                subscriber->attached_ = false;
            subscribers_.clear();
            entries_.clear();
        }
        published_.notify_all();
    }

private:
    friend class TopicSubscriber<T>;
    using Lock = std::unique_lock<std::mutex>;

    struct Entry {
        int64_t seqNum;
        Message<T> message;
    };
    using Iterator = typename std::deque<Entry>::const_iterator;

    // The caller holds mutex_. Members that already have the lock must use this form, because
    // heldRange would lock the non-recursive mutex a second time.
    SeqNumRange heldRangeLocked() const
    {
        if (entries_.empty())
            return SeqNumRange{};
        return SeqNumRange{entries_.front().seqNum, entries_.back().seqNum};
    }

    // Entries are consecutive, so a number maps to an offset from the first held one.
    Iterator firstAtOrAbove(int64_t seqNum) const
    {
        // A number below the first held entry, for example one dropped for capacity, resumes at
        // the oldest entry left.
        if (entries_.empty() || seqNum <= entries_.front().seqNum)
            return entries_.begin();
        if (seqNum > entries_.back().seqNum)
            return entries_.end();
        // With 5 to 9 held, 7 maps to offset 2.
        return entries_.begin() + (seqNum - entries_.front().seqNum);
    }

    // The caller holds mutex_ and trims afterwards if this returns true; the entries are not
    // touched here.
    bool detachIdleLocked()
    {
        const auto now = std::chrono::steady_clock::now();
        bool detached = false;
        for (auto it = subscribers_.begin(); it != subscribers_.end();) {
            Subscriber* subscriber = *it;
            const std::chrono::seconds timeout(subscriber->options_.timeoutInSeconds);
            // A timeout of zero or less counts as expired at every check, whatever the last
            // activity.
            if (timeout.count() <= 0 || now - subscriber->lastActivity_ > timeout) {
                subscriber->attached_ = false;
                it = subscribers_.erase(it);
                detached = true;
            } else {
                ++it;
            }
        }
        return detached;
    }

    // Keeps what some subscription other than "at_most_once" still needs (its last
    // delivered or acknowledged entry included); only the newest when all are
    // "at_most_once"; nothing without subscriptions.
    void trimLocked()
    {
        if (subscribers_.empty()) {
            entries_.clear();
            return;
        }
        // The maximum stands for "no cursor sets a bound" and is replaced by the lowest cursor
        // found. With cursors 4 and 7 and entries 3 to 9, only 3 is dropped.
        int64_t keepFrom = std::numeric_limits<int64_t>::max();
        for (const Subscriber* subscriber : subscribers_) {
            if (subscriber->options_.qos != Qos::at_most_once)
                keepFrom = std::min(keepFrom, subscriber->lastSeqNum_);
        }
        if (keepFrom == std::numeric_limits<int64_t>::max() && !entries_.empty())
            keepFrom = entries_.back().seqNum;
        while (!entries_.empty() && entries_.front().seqNum < keepFrom)
            entries_.pop_front();
    }

    // Does nothing for a subscriber that close or the idle check has already taken out of the set.
    void removeSubscriber(Subscriber* subscriber)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (subscribers_.erase(subscriber) > 0) {
            subscriber->attached_ = false;
            trimLocked();
        }
    }

    // Waits for one publication (or a detachment) up to the time-out.
    void waitForPublication(Lock& lock, const Subscriber& subscriber, std::chrono::milliseconds timeout)
    {
        // The caller found nothing to take under this same lock, so no publication can slip in
        // between that look and this snapshot. Comparing numbers also filters out spurious
        // wake-ups.
        const int64_t seen = latestSeqNum_;
        published_.wait_for(lock, timeout, [&] { return latestSeqNum_ != seen || !subscriber.attached_; });
    }

    // Moves the cursor as it takes, so a message is delivered once per subscriber. With the cursor
    // at 4 and 5 to 9 held, a single "at_most_once" read returns 9 and skips the rest, other
    // single reads return 5, and a multiple read returns all five.
    typename Subscriber::Messages takeForRead(Subscriber& subscriber, bool multiple)
    {
        typename Subscriber::Messages taken;
        if (entries_.empty())
            return taken;
        if (!multiple && subscriber.options_.qos == Qos::at_most_once) {
            if (entries_.back().seqNum != subscriber.lastSeqNum_) {
                taken.push_back(entries_.back().message);
                subscriber.lastSeqNum_ = entries_.back().seqNum;
            }
            return taken;
        }
        for (auto it = firstAtOrAbove(subscriber.lastSeqNum_ + 1); it != entries_.end(); ++it) {
            taken.push_back(it->message);
            subscriber.lastSeqNum_ = it->seqNum;
            if (!multiple)
                break;
        }
        return taken;
    }

    // None means detached or the wrong quality of service; an empty list means that nothing
    // arrived in time.
    boost::optional<typename Subscriber::Messages> read(Subscriber& subscriber, bool multiple,
                                                      std::chrono::milliseconds timeout)
    {
        Lock lock(mutex_);
        if (!subscriber.attached_ || subscriber.options_.qos == Qos::resumable_mode)
            return boost::none;
        // Stamped before the wait because the publication that ends it runs the idle check first,
        // and again after it so that the time spent waiting does not count as idle.
        subscriber.lastActivity_ = std::chrono::steady_clock::now();
        auto taken = takeForRead(subscriber, multiple);
        if (taken.empty() && timeout.count() > 0) {
            waitForPublication(lock, subscriber, timeout);
            // The lock was released during the wait, so close or the idle check may have detached
            // the subscriber meanwhile.
            if (!subscriber.attached_)
                return boost::none;
            taken = takeForRead(subscriber, multiple);
        }
        subscriber.lastActivity_ = std::chrono::steady_clock::now();
        if (!taken.empty())
            trimLocked();
        return taken;
    }

    int64_t ackLocked(Subscriber& subscriber, int64_t seqNum, SeqNumRange& held, int64_t& latest)
    {
        subscriber.lastActivity_ = std::chrono::steady_clock::now();
        // A number at or below the cursor changes nothing, so the cursor never moves back; the
        // call still counts as activity and reports the current state.
        if (seqNum > 0 && seqNum > subscriber.lastSeqNum_) {
            // Acknowledging 20 when the latest is 9 stores 9; a cursor at 20 would pass over
            // entries 10 to 20 once they were published.
            subscriber.lastSeqNum_ = std::min(seqNum, latestSeqNum_);
            trimLocked();
        }
        held = heldRangeLocked();
        latest = latestSeqNum_;
        return subscriber.lastSeqNum_;
    }

    // The caller holds mutex_. This is the counterpart of the check in read, which turns resumable
    // subscriptions away, so a cursor is moved either by delivery or by acknowledgement, not both.
    bool acceptsResumable(const Subscriber& subscriber) const
    {
        return subscriber.attached_ && subscriber.options_.qos == Qos::resumable_mode;
    }

    int64_t ack(Subscriber& subscriber, int64_t seqNum, SeqNumRange& held, int64_t& latest)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!acceptsResumable(subscriber))
            return -1;
        return ackLocked(subscriber, seqNum, held, latest);
    }

    // Delivery leaves the cursor alone; only the ack moves it. With the cursor at 4, a start of 0
    // and no ack, repeated calls begin at 5 each time, so a reader that lost a reply can ask
    // again.
    ReadResult takeAndAck(Subscriber& subscriber, const ReadRequest& request)
    {
        ReadResult result;
        const int64_t start = request.startSeqNum <= 0 ? subscriber.lastSeqNum_ + 1 : request.startSeqNum;
        const uint64_t limit = request.maxReadCount == 0 ? 1024u : request.maxReadCount;
        auto it = firstAtOrAbove(start);
        // Without a matching entry msg stays null, which is how resumableRead knows that it should
        // wait.
        if (it != entries_.end()) {
            result.msg = std::make_shared<typename Subscriber::Messages>();
            result.info.seqNumRange.first = it->seqNum;
            for (; it != entries_.end() && result.msg->size() < limit; ++it) {
                result.msg->push_back(it->message);
                result.info.seqNumRange.last = it->seqNum;
            }
        }
        // Comes after the copying because the ack may trim entries that the iterator above still
        // walks. The ranges it reports therefore show the state after the trim.
        result.info.serverLastAckSeqNum = ackLocked(subscriber, request.ackSeqNum, result.info.serverSeqNumRange,
                                                    result.info.serverLatestSeqNum);
        return result;
    }

    ReadResult resumableRead(Subscriber& subscriber, const ReadRequest& request, std::chrono::milliseconds timeout)
    {
        Lock lock(mutex_);
        if (!acceptsResumable(subscriber))
            return ReadResult{};
        ReadResult result = takeAndAck(subscriber, request);
        if (!result.msg && timeout.count() > 0) {
            waitForPublication(lock, subscriber, timeout);
            if (!acceptsResumable(subscriber))
                return ReadResult{};
            // This applies the request's ack a second time; a number the cursor has already
            // reached leaves it where it is.
            result = takeAndAck(subscriber, request);
        }
        return result;
    }

    const std::string name_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable published_;
    // Not reset when entries are trimmed or cleared, so numbers are not reused within a topic.
    int64_t latestSeqNum_ = 0;
    std::set<Subscriber*> subscribers_;
    std::deque<Entry> entries_;
    uint64_t dropped_ = 0;
    bool closed_ = false;
};

// These members are defined below Topic because their bodies need its complete type. A null topic
// gives a subscription that is detached from the start.
template <typename T>
TopicSubscriber<T>::TopicSubscriber(std::shared_ptr<Topic<T>> topic, const Options& options)
    : topic_(std::move(topic)), options_(options),
      uuid_(std::make_shared<const std::string>(newSubscriptionUuid()))
{
}

template <typename T>
TopicSubscriber<T>::~TopicSubscriber()
{
    // Takes the topic's mutex, so a publish or close that is walking the set finishes before this
    // object goes away.
    if (topic_)
        topic_->removeSubscriber(this);
}

template <typename T>
int64_t TopicSubscriber<T>::lastSeqNum() const
{
    // Without a topic nothing advances the cursor, so there is no state to lock.
    if (!topic_)
        return lastSeqNum_;
    std::lock_guard<std::mutex> lock(topic_->mutex_);
    return lastSeqNum_;
}

template <typename T>
bool TopicSubscriber<T>::isAttached() const
{
    if (!topic_)
        return false;
    std::lock_guard<std::mutex> lock(topic_->mutex_);
    return attached_;
}

template <typename T>
boost::optional<typename TopicSubscriber<T>::Messages> TopicSubscriber<T>::read(bool multiple,
                                                                             std::chrono::milliseconds timeout)
{
    if (!topic_)
        return boost::none;
    return topic_->read(*this, multiple, timeout);
}

template <typename T>
vemo::system::util::diagnosis::ResumableReadResult<T> TopicSubscriber<T>::resumableRead(
    const vemo::system::util::diagnosis::ResumableReadRequest& request, std::chrono::milliseconds timeout)
{
    if (!topic_)
        return {};
    return topic_->resumableRead(*this, request, timeout);
}

template <typename T>
int64_t TopicSubscriber<T>::ack(int64_t seqNum, vemo::system::util::diagnosis::SeqNumRange& held, int64_t& latest)
{
    // The same answer as for a detached subscription; held and latest keep the caller's values.
    if (!topic_)
        return -1;
    return topic_->ack(*this, seqNum, held, latest);
}

} // namespace vemo::message
