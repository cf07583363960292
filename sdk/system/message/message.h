// One message of an in-process topic: the publisher's steady-clock time in
// milliseconds and the payload. Made on the publishing thread, copied to readers.
#pragma once

#include <cstdint>

namespace vemo::message {

template <typename T>
struct Message {
    int64_t timestamp = 0;
    T payload{};
};

} // namespace vemo::message
