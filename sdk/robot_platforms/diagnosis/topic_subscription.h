// The handle of one subscription on the robot: reads its messages and ends it,
// at the latest when the handle is destroyed. Movable, not copyable; the
// operations of one handle are serialised by its lock (a read holds it for the
// whole request), so any thread may use it. T is the payload type, decoded by
// TopicMessageDecoder<T>.
#pragma once

#include "robot_platforms/diagnosis/topic_manager.h"
#include "robot_platforms/diagnosis/topic_message_decoder.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::diagnosis {

template <typename T>
class TopicSubscription {
public:
    // Empty: not subscribed.
    TopicSubscription() = default;
    TopicSubscription(boost::shared_ptr<TopicManager> manager, int32_t subscriptionId)
        : manager_(std::move(manager)), subscriptionId_(subscriptionId)
    {
    }
    TopicSubscription(TopicSubscription&& other) : TopicSubscription() { swap(other); }
    // Swaps, so `other` ends the subscription this one held when it goes.
    TopicSubscription& operator=(TopicSubscription&& other)
    {
        swap(other);
        return *this;
    }
    TopicSubscription(const TopicSubscription&) = delete;
    TopicSubscription& operator=(const TopicSubscription&) = delete;
    ~TopicSubscription() { close(); }

    // Replaces out with the messages waiting on the robot, in their order; a
    // message that does not decode is skipped. Empty: nothing is sent and out
    // stays as it was; so it does when the request throws. timeoutInMs: how
    // long the robot may wait for a first message.
    void read(std::vector<message::Message<T>>& out, boost::optional<int32_t> timeoutInMs = boost::none)
    {
        readWith(&TopicManager::requestReadMultiple, out, timeoutInMs);
    }
    // The same, asking for one message.
    void readOne(std::vector<message::Message<T>>& out, boost::optional<int32_t> timeoutInMs = boost::none)
    {
        readWith(&TopicManager::requestRead, out, timeoutInMs);
    }

    bool isSubscribed() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return manager_ != nullptr;
    }

    // Ends the subscription on the robot and empties the handle; when the
    // request fails it throws and the handle stays subscribed, to try again.
    void unsubscribe()
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (manager_)
            manager_->requestUnsubscribe(subscriptionId_);
        manager_.reset();
        subscriptionId_ = 0;
    }

    void swap(TopicSubscription& other)
    {
        if (this == &other)
            return;
        std::lock_guard<std::mutex> mine(lock_);
        std::lock_guard<std::mutex> theirs(other.lock_);
        std::swap(manager_, other.manager_);
        std::swap(subscriptionId_, other.subscriptionId_);
    }

    // unsubscribe, with every failure swallowed; the handle is empty after it.
    void close() noexcept
    {
        try {
            unsubscribe();
        } catch (...) {
        }
        std::lock_guard<std::mutex> guard(lock_);
        manager_.reset();
        subscriptionId_ = 0;
    }

private:
    using Request = void (TopicManager::*)(int32_t, Json::Value&, boost::optional<int32_t>);

    void readWith(Request request, std::vector<message::Message<T>>& out, boost::optional<int32_t> timeoutInMs)
    {
        Json::Value messages;
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (!manager_)
                return;
            ((*manager_).*request)(subscriptionId_, messages, timeoutInMs);
        }
        out = decodeTopicMessages<T>(messages);
    }

    mutable std::mutex lock_;
    boost::shared_ptr<TopicManager> manager_;
    int32_t subscriptionId_ = 0;
};

template <typename T>
TopicSubscription<T> TopicManager::subscribe(const std::string& topic, const records::SubscriptionOptions& options)
{
    const int32_t subscriptionId = requestSubscribe(topic, options);
    return TopicSubscription<T>(shared_from_this(), subscriptionId);
}

} // namespace vemo::robot_platforms::diagnosis
