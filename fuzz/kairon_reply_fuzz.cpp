// Robot reply bytes, cut into reads at fuzzer-chosen points, through the frame
// cutter, the reply parser, the reply decoder and the error-word lookup, and
// through the peer check beside them, as the connection's handler uses it.
#include "robot_platforms/detail/kairon_peer_check.h"
#include "robot_platforms/detail/kairon_reply_frames.h"
#include "robot_platforms/detail/kairon_reply_start.h"
#include "robot_platforms/detail/kairon_wire_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vemo::robot_platforms::detail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the read size, so frames straddle reads in many ways.
    const std::size_t readSize = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;

    KaironReplyFrames frames(4096);
    KaironPeerCheck check;
    KaironReplyStart pendingStart;  // judged read after read, as the check does
    std::size_t total = 0;
    auto onFrame = [&](char* text, std::size_t textSize) {
        total += textSize + kaironFrameTerminatorSize;
        pendingStart.reset();
        KaironReplyStart start;
        const bool ruledOut = start.read(text, textSize) == KaironReplyStart::Verdict::impossible;
        Json::Value reply;
        if (!parseReplyFrame(text, textSize, reply)) {
            check.refused(textSize);
            return;
        }
        // The check never rules out a frame the reader takes as a reply.
        if (ruledOut && reply.isObject())
            std::abort();
        check.replied();
        if (auto response = decodeReply(reply)) {
            const auto value = replyErrorValue(response->result);
            if (value && (*value < -1 || *value > 12))
                std::abort();
        }
    };
    for (std::size_t at = 0; at < length; at += readSize) {
        const std::size_t n = at + readSize > length ? length - at : readSize;
        if (!frames.append(bytes + at, n, onFrame))
            return 0;
        check.fits(frames.pending(), frames.buffered());
        pendingStart.read(frames.pending(), frames.buffered());
    }
    // Judged in pieces or whole, the pending bytes get the same verdict.
    KaironReplyStart whole;
    if (whole.read(frames.pending(), frames.buffered()) != pendingStart.verdict())
        std::abort();
    // What was cut off plus what stays buffered is everything that arrived.
    if (total + frames.buffered() != length)
        std::abort();
    return 0;
}
