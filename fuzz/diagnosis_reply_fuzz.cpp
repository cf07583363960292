// A robot's diagnosis reply as the client reads it: the envelope, the
// subscribe id, a topic read's system events and the resumable responses.
// Every input must end in a value or a std::exception, never a crash.
#include "replying_row_client.h"
#include "robot_platforms/diagnosis/system_event_message.h"
#include "robot_platforms/diagnosis/topic_subscription.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

namespace diagnosis = vemo::robot_platforms::diagnosis;

template <typename Step>
void attempt(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static pilotdeck::fuzz::ReplyingDiagnosis replies;
    if (!replies.load(data, size)) return 0;
    static const auto& manager = replies.manager;
    attempt([] { manager->requestSubscribe("device/system/event", diagnosis::records::SubscriptionOptions{}); });
    attempt([] {
        diagnosis::TopicSubscription<vemo::core::DiagnosisInfoInternalSystemEvent> subscription(manager, 1);
        std::vector<vemo::message::Message<vemo::core::DiagnosisInfoInternalSystemEvent>> events;
        subscription.read(events, 0);
    });
    attempt([] {
        diagnosis::records::ResumableSubscribeResponse result;
        manager->requestResumableSubscribe(diagnosis::records::ResumableSubscribeRequest{}, result);
    });
    attempt([] { manager->resumableAck(1, 1); });
    return 0;
}
