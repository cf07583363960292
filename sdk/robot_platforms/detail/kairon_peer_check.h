// Tells a peer that speaks another protocol from its first bytes. A reply is
// JSON text, so until the first one has been read every byte sent opens with
// "{" after any white space and none is a control character but tab, CR and
// LF. Random bytes and an HTTP answer fail this within their first bytes;
// once a reply was read, nothing more is checked. IO thread.
#pragma once

#include <cstddef>

namespace vemo::robot_platforms::detail {

class KaironPeerCheck {
public:
    // False once the bytes show another protocol.
    bool fits(const char* data, std::size_t size);
    // A reply read as JSON: the peer speaks the protocol.
    void replied() { replied_ = true; }

private:
    bool replied_ = false;
    bool opened_ = false;
};

} // namespace vemo::robot_platforms::detail
