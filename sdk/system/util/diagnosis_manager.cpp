/*
 * Answers diagnosis commands by looking up a handler by name and running it on the caller's
 * thread. The built-in handlers parse the JSON arguments, find or create a subscription, and wrap
 * its result in a reply. One mutex guards the command, subscription and topic factory maps and the
 * id counter. It is given up before a handler runs and before a subscription is read, so a waiting
 * read does not hold up other commands. Handlers may throw: the dispatcher turns that into an
 * error reply.
 */
#include "system/util/diagnosis_manager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vemo::system::util {

namespace {

// A read waits at most 100 ms whatever the peer asks for, so peers poll.
std::chrono::milliseconds readTimeout(const boost::optional<int32_t>& requested)
{
    constexpr int32_t kMaxWaitMs = 100;
    // No request gives 100 ms, 40 gives 40, 250 is cut to 100 and -5 is raised to 0.
    return std::chrono::milliseconds(requested ? std::clamp(*requested, 0, kMaxWaitMs) : kMaxWaitMs);
}

// For "subscribe" the text reads "Bad Request, wrong qos type for command subscribe."
Json::Value badQos(const char* command)
{
    return diagnosis::makeDiagnosisErrorResponse(
        std::string("Bad Request, wrong qos type for command ") + command + ".", "bad_request");
}

} // namespace

std::shared_ptr<DiagnosisManager> DiagnosisManager::getInstance()
{
    static std::once_flag once;
    static std::shared_ptr<DiagnosisManager>* instance = nullptr;
    std::call_once(once, [] {
        // The pointer is never deleted, so the server stays usable while other static objects are
        // destroyed at exit. If construction throws, call_once leaves the flag unset and the next
        // call tries again.
        instance = new std::shared_ptr<DiagnosisManager>(
            std::make_shared<DiagnosisManager>(vemo::message::TopicManager::getInstance("diagnosis")));
    });
    return *instance;
}

DiagnosisManager::DiagnosisManager(std::shared_ptr<vemo::message::TopicManager> topicManager)
    : topicManager_(std::move(topicManager))
{
    buildDiagnosisCommandTable();
}

void DiagnosisManager::buildDiagnosisCommandTable()
{
    using Member = Json::Value (DiagnosisManager::*)(const std::string&, const Json::Value&);
    static const std::pair<const char*, Member> kCommands[] = {
        {"topic/subscribe", &DiagnosisManager::handleTopicSubscribe},
        {"subscription/unsubscribe", &DiagnosisManager::handleSubscriptionUnsubscribe},
        {"subscription/read", &DiagnosisManager::handleSubscriptionRead},
        {"topic/resumableSubscribe", &DiagnosisManager::handleTopicResumableSubscribe},
        {"subscription/resumableRead", &DiagnosisManager::handleSubscriptionResumableRead},
        {"subscription/resumableAck", &DiagnosisManager::handleSubscriptionResumableAck},
    };
    for (const auto& [name, member] : kCommands) {
        // The handler holds a plain this, so a copy of it must not outlive the manager. The
        // init-capture is needed because C++17 does not let a lambda capture a structured binding
        // by name.
        registerCommand(name, [this, member = member](const std::string& command, const Json::Value& args) {
            return (this->*member)(command, args);
        });
    }
}

void DiagnosisManager::registerCommand(const std::string& command, Handler handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A name already present gets the new handler, so a built-in command can be replaced this way.
    commands_[command] = std::move(handler);
}

void DiagnosisManager::unregisterCommand(const std::string& command)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A dispatch that has already copied the handler still runs it, so the handler may be active
    // after this returns.
    commands_.erase(command);
}

Json::Value DiagnosisManager::dispatchDiagnosisCommand(const std::string& command, const Json::Value& args)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = commands_.find(command);
        if (it == commands_.end())
            return diagnosis::makeNotFoundResponse();
        // The copy lets the handler run without the lock. Handlers take mutex_ themselves, and
        // std::mutex is not recursive, so calling one under the lock would deadlock.
        handler = it->second;
    }
    try {
        return handler(command, args);
    } catch (...) {
        return diagnosis::makeDiagnosisErrorResponse("Server Internal Error", "server_internal_error");
    }
}

// The returned shared pointer keeps the subscription alive for the caller even if another thread
// unsubscribes it meanwhile.
std::shared_ptr<IDiagnosisSubscription> DiagnosisManager::findSubscription(int32_t subscriptionId)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = subscriptions_.find(subscriptionId);
    return it == subscriptions_.end() ? nullptr : it->second.subscription;
}

int32_t DiagnosisManager::createSubscriptionLocked(IDiagnosisSubscriptionFactory& factory, const std::string& topic,
                                                   const diagnosis::SubscriptionOptions& options)
{
    // Ids are never reused; rather refuse than wrap into ids still in use.
    if (nextSubscriptionId_ == std::numeric_limits<int32_t>::max())
        throw std::overflow_error("no subscription id left");
    // The id is taken before the factory runs, so a factory that throws leaves a gap in the
    // numbering but no entry in the map.
    const int32_t id = nextSubscriptionId_++;
    // This runs under mutex_, so a factory must not call back into the manager.
    auto subscription = factory.createSubscription(topic, options, topicManager_);
    subscriptions_[id] = OpenSubscription{topic, std::move(subscription)};
    return id;
}

Json::Value DiagnosisManager::handleTopicSubscribe(const std::string&, const Json::Value& args)
{
    const auto request = diagnosis::fromJson<diagnosis::SubscribeRequest>(args);
    if (request.options.qos == diagnosis::Qos::resumable_mode)
        return badQos("subscribe");
    // Held from the factory lookup through the creation, as createSubscriptionLocked requires.
    std::lock_guard<std::mutex> lock(mutex_);
    auto factory = topicFactories_.find(request.topic);
    if (factory == topicFactories_.end())
        return diagnosis::makeNotFoundResponse();
    diagnosis::SubscribeResponse response;
    response.subscriptionId = createSubscriptionLocked(*factory->second, request.topic, request.options);
    return diagnosis::makeDiagnosisSuccessResponse(toJson(response));
}

Json::Value DiagnosisManager::handleSubscriptionUnsubscribe(const std::string&, const Json::Value& args)
{
    const auto request = diagnosis::fromJson<diagnosis::UnsubscribeRequest>(args);
    std::shared_ptr<IDiagnosisSubscription> released; // destroyed after the lock is given up
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = subscriptions_.find(request.subscriptionId);
    if (it == subscriptions_.end())
        return diagnosis::makeNotFoundResponse();
    // Taken out of the map entry before erase destroys it. Locals are destroyed in reverse order,
    // so the lock goes first and the subscription's destructor runs without it; a read still in
    // progress keeps its own reference and delays that destructor.
    released = std::move(it->second.subscription);
    subscriptions_.erase(it);
    return diagnosis::makeDiagnosisSuccessResponse();
}

Json::Value DiagnosisManager::handleSubscriptionRead(const std::string&, const Json::Value& args)
{
    const auto request = diagnosis::fromJson<diagnosis::ReadRequest>(args);
    auto subscription = findSubscription(request.subscriptionId);
    if (!subscription)
        return diagnosis::makeNotFoundResponse();
    return subscription->read(request.readMultipleMessages, readTimeout(request.timeoutInMs));
}

// A subscription resumes only with its id, identity string and topic, and only when
// it is resumable.
std::shared_ptr<IDiagnosisSubscription> DiagnosisManager::findResumableLocked(
    const diagnosis::ResumableSubscribeRequest& request)
{
    // A peer without an identity string has nothing to resume and gets a new subscription.
    if (request.subscriptionUuidString.empty())
        return nullptr;
    auto it = subscriptions_.find(request.subscriptionId);
    if (it == subscriptions_.end() || it->second.topic != request.topic)
        return nullptr;
    const auto& subscription = it->second.subscription;
    if (*subscription->uuid() != request.subscriptionUuidString
        || subscription->options().qos != diagnosis::Qos::resumable_mode)
        return nullptr;
    return subscription;
}

Json::Value DiagnosisManager::handleTopicResumableSubscribe(const std::string&, const Json::Value& args)
{
    const auto request = diagnosis::fromJson<diagnosis::ResumableSubscribeRequest>(args);
    if (request.options.qos != diagnosis::Qos::resumable_mode)
        return badQos("resumableSubscribe");
    diagnosis::ResumableSubscribeResponse response;
    std::lock_guard<std::mutex> lock(mutex_);
    // The topic must be registered even for a resume, which itself makes no use of the factory.
    auto factory = topicFactories_.find(request.topic);
    if (factory == topicFactories_.end())
        return diagnosis::makeNotFoundResponse();
    // A failed match is not an error: the peer gets a new subscription instead. If it names id 3
    // with another identity string, subscription 3 stays open and the reply carries a fresh id.
    auto subscription = findResumableLocked(request);
    if (subscription) {
        response.subscriptionId = request.subscriptionId;
        response.isResumeSucceed = true;
    } else {
        response.subscriptionId = createSubscriptionLocked(*factory->second, request.topic, request.options);
        subscription = subscriptions_[response.subscriptionId].subscription;
    }
    response.subscriptionUuidString = *subscription->uuid();
    // After a resume these are the options the subscription already had, not those in the request.
    response.serverOptions = subscription->options();
    // This call serves to fill the reply: the return value is the last acknowledged number, and
    // the held range and latest number come back through the references.
    response.serverLastAckSeqNum =
        subscription->ack(-1, response.serverSeqNumRange, response.serverLatestSeqNum);
    return diagnosis::makeDiagnosisSuccessResponse(toJson(response));
}

Json::Value DiagnosisManager::handleSubscriptionResumableRead(const std::string&, const Json::Value& args)
{
    const auto request = diagnosis::fromJson<diagnosis::ResumableReadRequest>(args);
    auto subscription = findSubscription(request.subscriptionId);
    if (!subscription)
        return diagnosis::makeNotFoundResponse();
    return subscription->resumableRead(request, readTimeout(request.timeoutInMs));
}

Json::Value DiagnosisManager::handleSubscriptionResumableAck(const std::string&, const Json::Value& args)
{
    const auto request = diagnosis::fromJson<diagnosis::ResumableAckRequest>(args);
    auto subscription = findSubscription(request.subscriptionId);
    if (!subscription)
        return diagnosis::makeNotFoundResponse();
    diagnosis::ResumableAckResponse response;
    // The overload writes its results into response; its return value repeats serverLastAckSeqNum
    // and is not needed here.
    subscription->ack(request, response);
    return diagnosis::makeDiagnosisSuccessResponse(toJson(response));
}

} // namespace vemo::system::util
