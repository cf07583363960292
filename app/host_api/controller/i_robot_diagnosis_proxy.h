// A robot's diagnosis topics as the rest of the program and the plug-ins reach
// them through its controller: each topic is subscribed on the robot once,
// however many subscribers share it, and every batch read from it goes to all
// of them. The controller owns the proxy for its whole life.
//
//   IRobotDiagnosisProxy::SubscriptionRequest<core::DiagnosisInfoInternalSystemEvent> request;
//   request.topic = "device/system/event";
//   request.interval = 1000;
//   request.callback = [](const auto& messages) { ... };  // on the status thread
//   if (!controller.getDiagnosisProxy().subscribe(request)) log(request.error);
//
// Threads: subscribe, unsubscribe and the lookups from any thread; they wait on
// the proxy's lock, which a new topic holds across its subscribe request to the
// robot. Callbacks run on the controller's status thread and may call any
// operation of the proxy.
#pragma once

#include "system/message/message.h"
#include "system/util/diagnosis/subscription_options.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::diagnosis {
class TopicManager;
}

namespace vemo::kairon::pilot_deck {

class IRobotDiagnosisProxy {
public:
    using SubscriptionOptions = system::util::diagnosis::SubscriptionOptions;
    using TopicManager = robot_platforms::diagnosis::TopicManager;

    // What a subscriber keeps in order to unsubscribe.
    struct SubscriptionHandle {
        std::string topic;
        uint64_t subscriberId = 0;
    };

    // The payload-independent half of a request: what subscribe writes back.
    struct SubscriptionRequestBase {
        virtual ~SubscriptionRequestBase() = default;

        std::string error;          // cleared by subscribe; the reason when it fails
        SubscriptionHandle handle;  // written when subscribe succeeds
    };

    // Options, interval and readMultipleMessages only count for the request
    // that creates the topic on this controller; later ones share it as it is.
    template <typename T>
    struct SubscriptionRequest : SubscriptionRequestBase {
        using Messages = boost::shared_ptr<std::vector<message::Message<T>>>;
        using Callback = boost::function<void(const Messages&)>;

        std::string topic;
        SubscriptionOptions options;
        uint32_t interval = 0;  // ms between reads; below 100 counts as 100
        Callback callback;      // each non-empty batch, on the status thread
        bool readMultipleMessages = false;
        // How many messages each answered read brought, empty ones included, on
        // the status thread: what tells a subscriber whether it keeps up.
        boost::function<void(std::size_t)> readCallback;
    };

    // One topic of one robot: its robot-side subscription and its subscribers.
    class ITopicProxy {
    public:
        virtual ~ITopicProxy() = default;

        virtual const std::string& topic() const = 0;
        // Subscribes on the robot unless already subscribed; false with error set.
        virtual bool start(std::string& error, boost::shared_ptr<TopicManager> manager, SubscriptionOptions options,
                           bool readMultipleMessages) = 0;
        // Reads once, hands a non-empty batch to every subscriber and the size
        // of any answer to those that count reads; read failures leave it,
        // subscriber failures are logged and go no further.
        virtual void update() = 0;
        // Unsubscribes on the robot; the subscribers stay, but are called no more.
        virtual void stop() = 0;
        // Registers the request's callback and writes its handle. false, with the
        // request's error set, when the request's payload type is not this topic's.
        virtual bool addSubscriber(SubscriptionRequestBase& request, uint64_t subscriberId) = 0;
        // An id that is not registered changes nothing.
        virtual void removeSubscriber(uint64_t subscriberId) = 0;
    };

    class ITopicProxyFactory {
    public:
        virtual ~ITopicProxyFactory() = default;
        virtual boost::shared_ptr<ITopicProxy> createTopicProxy(const std::string& topic) = 0;
    };

    // topic_proxy.h
    template <typename T>
    class TopicProxy;
    template <typename T>
    class TopicProxyFactory;

    virtual ~IRobotDiagnosisProxy() = default;

    // Process-wide, never repeated in a run; the first is 1.
    virtual uint64_t nextSubscriberId() = 0;
    // Empty when the topic has no proxy.
    virtual boost::shared_ptr<ITopicProxy> findTopicProxy(const std::string& topic) = 0;
    // The topic's proxy, made by the factory and subscribed on the robot when it
    // has none yet (the other arguments count only then); empty with error set
    // when that fails.
    virtual boost::shared_ptr<ITopicProxy> getOrCreateTopicProxy(std::string& error, const std::string& topic,
                                                                 ITopicProxyFactory& factory, unsigned intervalMs,
                                                                 SubscriptionOptions options,
                                                                 bool readMultipleMessages) = 0;
    // Drops the topic with all its subscribers and unsubscribes it on the robot.
    virtual void removeTopicProxy(const std::string& topic) = 0;

    // false with request.error set: empty topic, no robot connection, the
    // robot refused the topic, or the topic carries another payload type.
    template <typename T>
    bool subscribe(SubscriptionRequest<T>& request);
    // The topic stays subscribed on the robot, even with no subscriber left.
    void unsubscribe(const SubscriptionHandle& handle)
    {
        if (const boost::shared_ptr<ITopicProxy> proxy = findTopicProxy(handle.topic))
            proxy->removeSubscriber(handle.subscriberId);
    }
};

} // namespace vemo::kairon::pilot_deck

namespace vemo::robot_platforms::kairon::ctrl {
// The controller's classes name the application's types by this short form.
namespace pilot_deck = ::vemo::kairon::pilot_deck;
} // namespace vemo::robot_platforms::kairon::ctrl

// The templates that subscribe instantiates in each caller.
#include "host_api/controller/topic_proxy.h"
