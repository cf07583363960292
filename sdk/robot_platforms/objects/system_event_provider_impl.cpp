/*
 * Reads system-event codes through one held subscription, made on demand. readEvents() subscribes
 * if needed and lets appendEvents() fetch; when that fails it drops the subscription, makes
 * another and tries once more. Standard exceptions from subscribing and reading become false,
 * which is what drives the retry.
 */
#include "robot_platforms/objects/system_event_provider_impl.h"

#include "robot_platforms/diagnosis/system_event_message.h"

#include <exception>
#include <utility>

namespace vemo::robot_platforms::objects {

SystemEventProviderImpl::SystemEventProviderImpl(boost::shared_ptr<features::DiagnosisProvider> provider,
                                                 int32_t timeoutInSeconds)
    : provider_(std::move(provider)), timeoutInSeconds_(timeoutInSeconds)
{
}

SystemEventProviderImpl::~SystemEventProviderImpl()
{
    unsubscribeSystemEvents();
}

bool SystemEventProviderImpl::subscribeSystemEvents()
{
    try {
        // A fresh manager per subscription: nothing of a failed one is reused.
        auto manager = diagnosis::TopicManager::create(provider_);
        const diagnosis::records::SubscriptionOptions options{diagnosis::records::Qos::exact_once,
                                                              timeoutInSeconds_};
        // The held subscription is replaced only after subscribe() returns, so an exception leaves
        // it as it was.
        subscription_ = manager->subscribe<core::DiagnosisInfoInternalSystemEvent>(diagnosis::systemEventTopic,
                                                                                   options);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SystemEventProviderImpl::unsubscribeSystemEvents()
{
    // Everything is swallowed because the destructor calls this, and an exception leaving a
    // destructor ends the program.
    try {
        if (subscription_.isSubscribed())
            subscription_.unsubscribe();
    } catch (...) {
    }
}

bool SystemEventProviderImpl::appendEvents(std::vector<int32_t>& events)
{
    try {
        // Messages land in a local list first, so a read that throws adds nothing to events and
        // the retry cannot repeat codes from it.
        std::vector<message::Message<core::DiagnosisInfoInternalSystemEvent>> messages;
        subscription_.read(messages, 0);
        for (const auto& message : messages)
            events.push_back(message.payload.internalSystemEvent);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SystemEventProviderImpl::readEvents(std::vector<int32_t>& events)
{
    if (!subscription_.isSubscribed() && !subscribeSystemEvents())
        return false;
    if (appendEvents(events))
        return true;
    unsubscribeSystemEvents();
    if (!subscribeSystemEvents())
        return false;
    // The second result is final: a call makes at most two reads.
    return appendEvents(events);
}

} // namespace vemo::robot_platforms::objects
