#include "robot_platforms/detail/kairon_peer_check.h"

namespace vemo::robot_platforms::detail {

bool KaironPeerCheck::fits(const char* data, std::size_t size)
{
    if (replied_) return true;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        const bool lineSpace = byte == '\t' || byte == '\r' || byte == '\n';
        if (byte < 0x20 && !lineSpace) return false;
        if (opened_ || lineSpace || byte == ' ') continue;
        if (byte != '{') return false;
        opened_ = true;
    }
    return true;
}

} // namespace vemo::robot_platforms::detail
