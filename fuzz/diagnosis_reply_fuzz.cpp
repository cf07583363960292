// A robot's diagnosis reply as the client reads it: the envelope, the
// subscribe id, a topic read's system events and the resumable responses.
// Every input must end in a value or a std::exception, never a crash.
#include "replying_row_client.h"
#include "robot_platforms/diagnosis/system_event_message.h"
#include "robot_platforms/diagnosis/topic_subscription.h"
#include "robot_platforms/kairon_diagnosis_provider.h"
#include "system/util/json_text.h"

#include <boost/make_shared.hpp>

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
    static const auto client = boost::make_shared<pilotdeck::fuzz::ReplyingRowClient>();
    static const auto manager =
        diagnosis::TopicManager::create(boost::make_shared<vemo::robot_platforms::KaironDiagnosisProvider>(client));
    const char* text = reinterpret_cast<const char*>(data);
    if (!vemo::system::util::parseJsonText(text, text + size, client->reply))
        return 0;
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
