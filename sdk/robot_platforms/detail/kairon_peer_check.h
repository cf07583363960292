// Tells a peer that speaks another protocol from what it sends before its first
// reply. Until a frame has been read as JSON, white space, comments and frames
// the reader refuses (they are dropped) are borne with: the peer is another
// protocol once otherProtocolByteBound bytes cannot be a reply, or when it hangs
// up or lets a request's time run out having sent only such bytes. The frame not
// yet complete is judged by its first bytes only, so a large first reply costs
// nothing; once a frame was read, nothing more is looked at. IO thread.
#pragma once

#include "robot_platforms/detail/kairon_reply_start.h"

#include <cstddef>

namespace vemo::robot_platforms::detail {

class KaironPeerCheck {
public:
    // A complete frame the reader refused, terminator excluded.
    void refused(std::size_t size);
    // A frame read as JSON: the peer speaks the protocol.
    void replied() { replied_ = true; }
    // After each read, with the bytes of the frame not yet complete. False once
    // the bytes that cannot be a reply reach the bound.
    bool fits(const char* pending, std::size_t size);
    // When the peer hangs up or a request runs out of time: it sent bytes, and
    // none is, or may still become, a reply (a reply cut short may).
    bool spokeOtherProtocol() const;
    // Bytes received that cannot be a reply.
    std::size_t foreignBytes() const;

private:
    KaironReplyStart pendingStart_;
    std::size_t pendingSize_ = 0;
    std::size_t refusedBytes_ = 0;
    bool replied_ = false;
};

} // namespace vemo::robot_platforms::detail
