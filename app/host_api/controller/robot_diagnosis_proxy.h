// The controller's diagnosis proxy: one topic proxy per topic name, each read
// when its interval has passed. The controller's work thread attaches the robot
// client after connecting (setPlatform) and empties the proxy in its clean-up
// (reset), which unsubscribes every topic while the client is still connected;
// its status thread calls update on every cycle.
//
// Locks: one recursive lock over the topic manager and the topic map. update
// holds it only to take its snapshot, so topic reads and subscribers run
// without it; a new topic holds it across its subscribe request to the robot.
#pragma once

#include "host_api/controller/i_robot_diagnosis_proxy.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace vemo::kairon::pilot_deck {

class RobotDiagnosisProxy : public IRobotDiagnosisProxy {
public:
    // A monotonic clock; the steady clock unless a test steps one of its own.
    using Clock = std::function<std::chrono::nanoseconds()>;

    static constexpr unsigned minimumIntervalMs = 100;

    RobotDiagnosisProxy();
    explicit RobotDiagnosisProxy(Clock clock);
    ~RobotDiagnosisProxy() override;

    uint64_t nextSubscriberId() override;
    boost::shared_ptr<ITopicProxy> findTopicProxy(const std::string& topic) override;
    boost::shared_ptr<ITopicProxy> getOrCreateTopicProxy(std::string& error, const std::string& topic,
                                                         ITopicProxyFactory& factory, unsigned intervalMs,
                                                         SubscriptionOptions options,
                                                         bool readMultipleMessages) override;
    void removeTopicProxy(const std::string& topic) override;

    // The connected client of the controller; topics made through an earlier
    // one keep their subscriptions.
    void setPlatform(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client);
    // The same over a topic manager of its own.
    void setTopicManager(boost::shared_ptr<TopicManager> manager);
    // Reads every due topic. A lost, failed or timed-out connection ends the
    // cycle and leaves to the caller; other failures are logged here (see the .cpp).
    void update();
    // Drops every topic (one unsubscribe request each) and the topic manager.
    void reset();

private:
    struct TopicEntry;
    using EntryPtr = boost::shared_ptr<TopicEntry>;

    void updateEntry(TopicEntry& entry);

    const Clock clock_;
    std::recursive_mutex mutex_;
    boost::shared_ptr<TopicManager> topicManager_;
    std::unordered_map<std::string, EntryPtr> topicProxies_;
    // The next update logs the topic count and each topic's time.
    bool topicsChanged_ = false;
};

} // namespace vemo::kairon::pilot_deck
