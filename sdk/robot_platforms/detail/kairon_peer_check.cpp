/*
 * Keeps two tallies: whole refused frames in refusedBytes_, and the unfinished frame in
 * pendingStart_ and pendingSize_, which refused() clears so that no byte counts twice.
 */
#include "robot_platforms/detail/kairon_peer_check.h"

#include "robot_platforms/detail/kairon_wire_format.h"
#include "system/util/other_protocol_bound.h"

namespace vemo::robot_platforms::detail {

using Verdict = KaironReplyStart::Verdict;

void KaironPeerCheck::refused(std::size_t size)
{
    refusedBytes_ += size + kaironFrameTerminatorSize;
    pendingStart_.reset();
    pendingSize_ = 0;
}

bool KaironPeerCheck::fits(const char* pending, std::size_t size)
{
    if (replied_)
        return true;
    pendingSize_ = size;
    pendingStart_.read(pending, size);
    return foreignBytes() < system::util::otherProtocolByteBound;
}

bool KaironPeerCheck::spokeOtherProtocol() const
{
    if (replied_)
        return false;
    const Verdict verdict = pendingStart_.verdict();
    // A blank start proves nothing by itself; it counts against the peer only when a frame was
    // refused earlier.
    return verdict == Verdict::impossible || (verdict == Verdict::blank && refusedBytes_ > 0);
}

std::size_t KaironPeerCheck::foreignBytes() const
{
    return refusedBytes_ + (pendingStart_.verdict() == Verdict::impossible ? pendingSize_ : 0);
}

} // namespace vemo::robot_platforms::detail
