#include "host_api/controller/robot_diagnosis_proxy.h"

#include "context/type_name.h"
#include "host_api/controller/diagnosis_proxy_logger.h"
#include "robot_platforms/diagnosis/topic_manager.h"
#include "robot_platforms/kairon_diagnosis_provider.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <typeindex>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

using detail::diagnosisProxyLogger;
using std::chrono::nanoseconds;

// Held by shared pointer, so that a snapshot of update keeps a removed topic
// until its cycle is over; the topic is unsubscribed when the entry goes.
struct RobotDiagnosisProxy::TopicEntry {
    TopicEntry(boost::shared_ptr<ITopicProxy> proxy, uint32_t intervalMs) : proxy(std::move(proxy)), intervalMs(intervalMs)
    {
    }
    TopicEntry(const TopicEntry&) = delete;
    TopicEntry& operator=(const TopicEntry&) = delete;

    ~TopicEntry()
    {
        if (!proxy)
            return;
        try {
            proxy->stop();
        } catch (const std::exception& e) {
            diagnosisProxyLogger().warn("stop topic \"%s\" failed, %s", proxy->topic().c_str(), e.what());
        } catch (...) {
            diagnosisProxyLogger().warn("stop topic \"%s\" failed, unknown exception", proxy->topic().c_str());
        }
    }

    const boost::shared_ptr<ITopicProxy> proxy;
    const uint32_t intervalMs;
    // Start of the last update that counted; none yet, so the first is due at once.
    std::optional<nanoseconds> lastUpdate;
};

namespace {

std::mutex subscriberIdMutex;
uint64_t lastSubscriberId = 0;

nanoseconds steadyNow()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

long long wholeMilliseconds(nanoseconds duration)
{
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

} // namespace

RobotDiagnosisProxy::RobotDiagnosisProxy() : RobotDiagnosisProxy(steadyNow) {}

RobotDiagnosisProxy::RobotDiagnosisProxy(Clock clock) : clock_(std::move(clock)) {}

RobotDiagnosisProxy::~RobotDiagnosisProxy()
{
    reset();
}

uint64_t RobotDiagnosisProxy::nextSubscriberId()
{
    std::lock_guard<std::mutex> lock(subscriberIdMutex);
    return ++lastSubscriberId;
}

boost::shared_ptr<IRobotDiagnosisProxy::ITopicProxy> RobotDiagnosisProxy::findTopicProxy(const std::string& topic)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto found = topicProxies_.find(topic);
    return found == topicProxies_.end() ? nullptr : found->second->proxy;
}

boost::shared_ptr<IRobotDiagnosisProxy::ITopicProxy> RobotDiagnosisProxy::getOrCreateTopicProxy(
    std::string& error, const std::string& topic, ITopicProxyFactory& factory, unsigned intervalMs,
    SubscriptionOptions options, bool readMultipleMessages)
{
    if (topic.empty()) {
        error = "topic string is empty";
        return nullptr;
    }
    // Held across the robot's answer to the subscribe request.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!topicManager_) {
        error = "Diagnosis Topic Manager not initialized";
        return nullptr;
    }
    if (const auto found = topicProxies_.find(topic); found != topicProxies_.end())
        return found->second->proxy;

    boost::shared_ptr<ITopicProxy> proxy = factory.createTopicProxy(topic);
    if (!proxy) {
        error = "no topic proxy was made for \"" + topic + "\"";
        return nullptr;
    }
    auto entry = boost::make_shared<TopicEntry>(proxy, std::max(intervalMs, minimumIntervalMs));
    if (!proxy->start(error, topicManager_, options, readMultipleMessages)) {
        diagnosisProxyLogger().warn("failed to subscribe diagnosis topic \"%s\": %s", topic.c_str(), error.c_str());
        return nullptr;
    }
    diagnosisProxyLogger().info("diagnosis topic \"%s\" subscribed.", topic.c_str());
    topicsChanged_ = true;
    topicProxies_.emplace(topic, std::move(entry));
    return proxy;
}

void RobotDiagnosisProxy::removeTopicProxy(const std::string& topic)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    topicProxies_.erase(topic);
    topicsChanged_ = true;
}

void RobotDiagnosisProxy::setPlatform(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client)
{
    setTopicManager(robot_platforms::diagnosis::TopicManager::create(
        boost::make_shared<robot_platforms::KaironDiagnosisProvider>(std::move(client))));
}

void RobotDiagnosisProxy::setTopicManager(boost::shared_ptr<TopicManager> manager)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    topicManager_ = std::move(manager);
}

void RobotDiagnosisProxy::update()
{
    std::vector<EntryPtr> snapshot;
    bool logsTimes = false;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        snapshot.reserve(topicProxies_.size());
        for (const auto& [topic, entry] : topicProxies_)
            snapshot.push_back(entry);
        if (topicsChanged_) {
            topicsChanged_ = false;
            logsTimes = true;
            diagnosisProxyLogger().info("topic count:%d", static_cast<int>(snapshot.size()));
        }
    }
    for (const EntryPtr& entry : snapshot) {
        if (!logsTimes) {
            updateEntry(*entry);
            continue;
        }
        const nanoseconds started = clock_();
        updateEntry(*entry);
        diagnosisProxyLogger().info("%s time cost:%lld", entry->proxy->topic().c_str(),
                                    wholeMilliseconds(clock_() - started));
    }
    // Topics removed meanwhile are unsubscribed here, as the snapshot lets go.
}

// A lost, failed or timed-out connection goes to the status thread, which ends
// the connection. Any other SDK failure keeps the topic, to be read again after
// its interval: a persistent one costs a read and a line per interval, not per
// cycle. A topic whose read fails otherwise (the robot's error reply) is dropped.
void RobotDiagnosisProxy::updateEntry(TopicEntry& entry)
{
    const nanoseconds now = clock_();
    if (entry.lastUpdate) {
        const int64_t elapsedMs = (now - *entry.lastUpdate).count() / 1000000;
        if (elapsedMs < 0 || elapsedMs <= static_cast<int64_t>(entry.intervalMs))
            return;
    }
    const std::string topic = entry.proxy->topic();
    try {
        entry.proxy->update();
        entry.lastUpdate = now;
    } catch (const robot_platforms::ConnectionTimeOutException&) {
        throw;
    } catch (const robot_platforms::ConnectionLostException&) {
        throw;
    } catch (const robot_platforms::ConnectionFailException&) {
        throw;
    } catch (const system::detail::ExceptionBase& e) {
        entry.lastUpdate = now;
        diagnosisProxyLogger().warn("topic \"%s\" update failed, %s", topic.c_str(), e.what());
    } catch (const std::exception& e) {
        diagnosisProxyLogger().warn("topic \"%s\" update failed, %s: %s", topic.c_str(),
                                    context::runtimeTypeName(typeid(e)).c_str(), e.what());
        removeTopicProxy(topic);
    } catch (...) {
        diagnosisProxyLogger().warn("topic \"%s\" update failed, unknown exception", topic.c_str());
        removeTopicProxy(topic);
    }
}

void RobotDiagnosisProxy::reset()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Moved out first: a topic's stop may come back into the proxy.
    std::unordered_map<std::string, EntryPtr> dropped;
    dropped.swap(topicProxies_);
    dropped.clear();
    topicManager_.reset();
}

} // namespace vemo::kairon::pilot_deck
