/*
 * Fills a container from a stream in steps of at most 64 KiB, growing it just ahead of each read.
 */
#include "system/io/detail/counted_read.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vemo::system::io::detail {
namespace {

constexpr uint32_t readStep = 64u << 10;

} // namespace

template <typename Container>
int64_t readCounted(IStream& stream, uint32_t count, Container& container)
{
    container.resize(std::min(count, readStep));
    uint32_t done = 0;
    // A count of 100000 takes two steps, 65536 and then 34464 bytes.
    while (done < count) {
        const uint32_t step = std::min(readStep, count - done);
        container.resize(done + step);
        const int32_t got = stream.read(&container[done], static_cast<int32_t>(step));
        if (got < 0) return got;
        done += static_cast<uint32_t>(got);
        if (static_cast<uint32_t>(got) != step) return done;
    }
    return done;
}

// The template body is visible only here, so another container type needs its own instantiation
// line.
template int64_t readCounted(IStream&, uint32_t, std::string&);
template int64_t readCounted(IStream&, uint32_t, std::vector<uint8_t>&);

} // namespace vemo::system::io::detail
