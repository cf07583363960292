// The in-process diagnosis server: the topics local publishers offer, the peers'
// subscriptions on them and the six diagnosis commands. It has no thread: commands run
// on the caller's thread (any number at once); publishers register topics when built.
#pragma once

#include "system/message/topic_manager.h"
#include "system/util/diagnosis_subscription_factory.h"

#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vemo::system::util {

class DiagnosisManager {
public:
    using Handler = std::function<Json::Value(const std::string& command, const Json::Value& args)>;

    // The process's server, made by the first call, on the topic registry "diagnosis".
    static std::shared_ptr<DiagnosisManager> getInstance();

    explicit DiagnosisManager(std::shared_ptr<vemo::message::TopicManager> topicManager);
    DiagnosisManager(const DiagnosisManager&) = delete;
    DiagnosisManager& operator=(const DiagnosisManager&) = delete;

    void registerCommand(const std::string& command, Handler handler);
    void unregisterCommand(const std::string& command);

    // Makes the topic subscribable with payload type T, replacing an earlier factory.
    template <typename T>
    void registerTopic(const std::string& topicName)
    {
        auto factory = std::make_shared<DiagnosisSubscriptionFactory<T>>();
        std::lock_guard<std::mutex> lock(mutex_);
        topicFactories_[topicName] = std::move(factory);
    }

    // Never throws: every failure is an error reply.
    Json::Value dispatchDiagnosisCommand(const std::string& command, const Json::Value& args);

    std::shared_ptr<IDiagnosisSubscription> findSubscription(int32_t subscriptionId);

    Json::Value handleTopicSubscribe(const std::string& command, const Json::Value& args);
    Json::Value handleSubscriptionUnsubscribe(const std::string& command, const Json::Value& args);
    Json::Value handleSubscriptionRead(const std::string& command, const Json::Value& args);
    Json::Value handleTopicResumableSubscribe(const std::string& command, const Json::Value& args);
    Json::Value handleSubscriptionResumableRead(const std::string& command, const Json::Value& args);
    Json::Value handleSubscriptionResumableAck(const std::string& command, const Json::Value& args);

private:
    struct OpenSubscription {
        std::string topic;
        std::shared_ptr<IDiagnosisSubscription> subscription;
    };

    void buildDiagnosisCommandTable();
    // Caller holds mutex_.
    int32_t createSubscriptionLocked(IDiagnosisSubscriptionFactory& factory, const std::string& topic,
                                     const diagnosis::SubscriptionOptions& options);
    std::shared_ptr<IDiagnosisSubscription> findResumableLocked(const diagnosis::ResumableSubscribeRequest& request);

    std::mutex mutex_;
    std::unordered_map<std::string, Handler> commands_;
    const std::shared_ptr<vemo::message::TopicManager> topicManager_;
    int32_t nextSubscriptionId_ = 0;
    std::map<int32_t, OpenSubscription> subscriptions_;
    std::map<std::string, std::shared_ptr<IDiagnosisSubscriptionFactory>> topicFactories_;
};

} // namespace vemo::system::util
