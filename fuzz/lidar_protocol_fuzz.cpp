// The lidar answer decoder over arbitrary bytes split at arbitrary points:
// it must not crash, must never hand out a payload over 16383 bytes, and must
// give the same answer bytes as one whole call. The first input byte seeds the
// split points.
#include "lidar/applet/kx_lidar_protocol.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using kx::applet::kxlidar::net::KXLidarProtocol;
using kx::net::MessageEvents;
using kx::net::MessagePtr;

using Bytes = std::vector<uint8_t>;

struct Answers {
    std::vector<std::pair<uint8_t, Bytes>> list;

    // Answers of one type back to back are kept as one: how a run of repeated
    // answers is split into messages depends on the reads.
    int onAnswer(uint32_t, MessageEvents&, MessagePtr& message)
    {
        if (message->length() > KXLidarProtocol::maxPayload) std::abort();
        if (list.empty() || list.back().first != message->type()) list.emplace_back(message->type(), Bytes());
        list.back().second.insert(list.back().second.end(), message->data(), message->data() + message->length());
        return 0;
    }
};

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
    if (wholeAnswers.list != splitAnswers.list) std::abort();
    return 0;
}
