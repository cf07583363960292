// The lidar answer decoder over arbitrary bytes split at arbitrary points:
// it must not crash, must never hand out a payload over 16383 bytes, and must
// give the same answers as one whole call. The first input byte seeds the
// split points. Every answer then meets the driver's answer checks, which
// must pass none of another type or length than the request's (a key the
// configuration check looks for is taken from the input's start).
#include "lidar/applet/kx_lidar.h"
#include "lidar/applet/kx_lidar_protocol.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using kx::applet::kxlidar::drv::AnswerShape;
using kx::applet::kxlidar::drv::KXLidar;
using kx::applet::kxlidar::drv::readLong;
using kx::applet::kxlidar::net::KXLidarProtocol;
using Payload = std::vector<uint8_t>;
using kx::net::MessageEvents;
using kx::net::MessagePtr;

struct Answers {
    std::vector<std::pair<uint8_t, Payload>> messages;

    int onAnswer(uint32_t, MessageEvents&, MessagePtr& message)
    {
        if (message->length() > KXLidarProtocol::maxPayload) std::abort();
        messages.emplace_back(message->type(), Payload(message->data(), message->data() + message->length()));
        return 0;
    }
};

struct Record {
    AnswerShape shape;
    uint8_t type;
    uint32_t size;
};

const Record records[] = {
    {KXLidar::deviceInfoAnswer, KXLidar::answerDeviceInfo, 20},
    {KXLidar::healthAnswer, KXLidar::answerHealth, 3},
    {KXLidar::sampleDurationAnswer, KXLidar::answerSampleDuration, 4},
    {KXLidar::extendedInfoAnswer, KXLidar::answerExtendedInfo, 36},
    {KXLidar::ultraParamsAnswer, KXLidar::answerUltraParams, 15},
    {KXLidar::motorSupportAnswer, KXLidar::answerMotorSupport, 4},
};

void checkAnswer(uint8_t type, const Payload& payload, uint32_t key)
{
    const auto length = static_cast<uint32_t>(payload.size());
    for (const Record& record : records) {
        if (record.shape.accepts(type, payload.data(), length) && (type != record.type || length != record.size)) {
            std::abort();
        }
    }
    const bool keyed = length >= 4 && readLong(payload.data()) == key;
    if (KXLidar::getConfAnswer(key, 2).accepts(type, payload.data(), length) &&
        (type != KXLidar::answerGetConf || length < 6 || !keyed)) {
        std::abort();
    }
    const bool setConfKeyed = length >= 4 && readLong(payload.data()) == KXLidar::keySetConf;
    if (KXLidar::setConfAnswer.accepts(type, payload.data(), length) &&
        (type != KXLidar::answerSetConf || length != 8 || !setConfKeyed)) {
        std::abort();
    }
    if (AnswerShape().accepts(type, payload.data(), length)) std::abort();
}

void listen(KXLidarProtocol& protocol, Answers& answers)
{
    protocol.subscribe(new kx::ev::EventHandler<Answers, MessagePtr&>(KXLidarProtocol::messageDecoded, &answers,
                                                                       &Answers::onAnswer));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    uint32_t seed = data[0];
    const uint8_t* bytes = data + 1;
    const uint32_t length = static_cast<uint32_t>(size - 1);

    KXLidarProtocol whole;
    Answers wholeAnswers;
    listen(whole, wholeAnswers);
    whole.decode(bytes, 0, length);

    KXLidarProtocol split;
    Answers splitAnswers;
    listen(split, splitAnswers);
    for (uint32_t at = 0; at < length;) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t chunk = std::min(length - at, 1 + (seed >> 16) % 64);
        split.decode(bytes, at, chunk);
        at += chunk;
    }
    if (wholeAnswers.messages != splitAnswers.messages) std::abort();
    const uint32_t key = size >= 4 ? readLong(data) : 0;
    for (const auto& answer : wholeAnswers.messages) checkAnswer(answer.first, answer.second, key);
    return 0;
}
