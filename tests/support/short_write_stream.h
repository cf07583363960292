// A write stream with room for the first n bytes only, as a full disk: a
// write that does not fit is cut short and reports what it took, and every
// later write takes nothing. It cannot be read. Test thread only.
#pragma once

#include "system/io/memory_write_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pilotdeck::test {

class ShortWriteStream : public vemo::system::io::MemoryWriteStream {
public:
    explicit ShortWriteStream(std::size_t room) : room_(room) {}

    int32_t write(const void* source, int32_t count) override
    {
        const std::size_t left = room_ - std::min(room_, length());
        const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
        return MemoryWriteStream::write(source, static_cast<int32_t>(std::min(left, wanted)));
    }

private:
    std::size_t room_;
};

} // namespace pilotdeck::test
