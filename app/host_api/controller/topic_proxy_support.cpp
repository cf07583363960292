/*
 * Keeps exceptions from leaving a topic proxy's calls: one thrown while subscribing becomes the
 * caller's error text, one thrown by a subscriber becomes a log line.
 */
#include "host_api/controller/topic_proxy_support.h"

#include "context/type_name.h"
#include "host_api/controller/diagnosis_proxy_logger.h"

#include <exception>
#include <typeindex>

namespace vemo::kairon::pilot_deck::detail {

bool subscribeTopic(std::string& error, const std::function<void()>& subscribe)
{
    // Success leaves error untouched, so a caller that reuses the string clears it first, as
    // IRobotDiagnosisProxy::subscribe does.
    try {
        subscribe();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    return false;
}

std::string payloadMismatchText(const std::string& topic)
{
    return "topic \"" + topic + "\" was subscribed with another payload type";
}

void callTopicSubscriber(const std::string& topic, uint64_t subscriberId, const std::function<void()>& call) noexcept
{
    // An exception leaving a noexcept function ends the program, so the catch-all is needed for
    // types outside std::exception.
    try {
        call();
    } catch (const std::exception& e) {
        // typeid on the reference names the type actually thrown, not std::exception.
        diagnosisProxyLogger().warn("topic \"%s\" subscriber %llu failed, %s: %s", topic.c_str(),
                                    static_cast<unsigned long long>(subscriberId),
                                    context::runtimeTypeName(typeid(e)).c_str(), e.what());
    } catch (...) {
        diagnosisProxyLogger().warn("topic \"%s\" subscriber %llu failed, unknown exception", topic.c_str(),
                                    static_cast<unsigned long long>(subscriberId));
    }
}

} // namespace vemo::kairon::pilot_deck::detail
