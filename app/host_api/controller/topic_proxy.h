// One diagnosis topic of one robot with payload type T: the robot-side
// subscription, read when the diagnosis proxy finds the topic due, and the
// subscribers that every non-empty batch goes to (and each read's size, to
// those that count them). T needs a
// TopicMessageDecoder<T> where subscribe is called. Consumers include
// i_robot_diagnosis_proxy.h, which brings this in.
//
// Threads: update on the controller's status thread, which is where the
// subscribers are called; start, stop and the subscriber changes from any
// thread, also from inside a subscriber (a change made during a batch counts
// from the next batch on).
#pragma once

#include "host_api/controller/callback_event.h"
#include "host_api/controller/i_robot_diagnosis_proxy.h"
#include "host_api/controller/topic_proxy_support.h"
#include "robot_platforms/diagnosis/topic_subscription.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace vemo::kairon::pilot_deck {

template <typename T>
class IRobotDiagnosisProxy::TopicProxy : public ITopicProxy {
public:
    using Request = SubscriptionRequest<T>;
    using Messages = typename Request::Messages;

    explicit TopicProxy(const std::string& topic) : topic_(topic) {}

    const std::string& topic() const override { return topic_; }

    bool start(std::string& error, boost::shared_ptr<TopicManager> manager, SubscriptionOptions options,
               bool readMultipleMessages) override
    {
        if (subscription_.isSubscribed())
            return true;
        return detail::subscribeTopic(error, [&] {
            readMultiple_.store(readMultipleMessages);
            subscription_ = manager->template subscribe<T>(topic_, options);
        });
    }

    void update() override
    {
        const Messages messages = boost::make_shared<std::vector<message::Message<T>>>();
        // The robot answers at once with what it has: a cycle never waits for a topic.
        if (readMultiple_.load())
            subscription_.read(*messages, 0);
        else
            subscription_.readOne(*messages, 0);
        // Empty answers too: a subscriber's read count learns that it caught up.
        callbacks_.fire(messages);
    }

    void stop() override { subscription_.unsubscribe(); }

    bool addSubscriber(SubscriptionRequestBase& request, uint64_t subscriberId) override
    {
        auto* typed = dynamic_cast<Request*>(&request);
        if (typed == nullptr) {
            request.error = detail::payloadMismatchText(topic_);
            return false;
        }
        // Each subscriber in a guard of its own: one that throws, or has no
        // callback, costs its own batch only.
        auto guarded = [topic = topic_, subscriberId, callback = typed->callback,
                        counted = typed->readCallback](const Messages& messages) {
            detail::callTopicSubscriber(topic, subscriberId, [&] {
                if (counted)
                    counted(messages->size());
                if (!messages->empty())
                    callback(messages);
            });
        };
        const typename Event::Handle handle = callbacks_.connect(std::move(guarded));
        {
            std::lock_guard<std::mutex> lock(subscribersMutex_);
            subscribers_[subscriberId] = handle;
        }
        request.handle = SubscriptionHandle{topic_, subscriberId};
        return true;
    }

    void removeSubscriber(uint64_t subscriberId) override
    {
        typename Event::Handle handle;
        {
            std::lock_guard<std::mutex> lock(subscribersMutex_);
            const auto found = subscribers_.find(subscriberId);
            if (found == subscribers_.end())
                return;
            handle = found->second;
            subscribers_.erase(found);
        }
        // Outside the lock: a disconnect from another thread waits for a running call.
        callbacks_.disconnect(handle.id);
    }

private:
    using Event = CallbackEvent<const Messages&>;

    const std::string topic_;
    robot_platforms::diagnosis::TopicSubscription<T> subscription_;
    Event callbacks_;
    // Set by the start that subscribed; read by each update.
    std::atomic<bool> readMultiple_{false};
    std::mutex subscribersMutex_;
    std::map<uint64_t, typename Event::Handle> subscribers_;
};

// Lets the diagnosis proxy, which is no template, make topic proxies of the
// caller's payload type. Made on the spot for each call.
template <typename T>
class IRobotDiagnosisProxy::TopicProxyFactory : public ITopicProxyFactory {
public:
    boost::shared_ptr<ITopicProxy> createTopicProxy(const std::string& topic) override
    {
        return boost::make_shared<TopicProxy<T>>(topic);
    }
};

template <typename T>
bool IRobotDiagnosisProxy::subscribe(SubscriptionRequest<T>& request)
{
    const uint64_t subscriberId = nextSubscriberId();
    request.error.clear();
    TopicProxyFactory<T> factory;
    const boost::shared_ptr<ITopicProxy> proxy = getOrCreateTopicProxy(
        request.error, request.topic, factory, request.interval, request.options, request.readMultipleMessages);
    if (!proxy)
        return false;
    return proxy->addSubscriber(request, subscriberId);
}

} // namespace vemo::kairon::pilot_deck
