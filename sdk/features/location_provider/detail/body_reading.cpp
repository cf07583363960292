/*
 * Reads and writes the byte blocks and short texts inside map bodies, and ends in the exact-read
 * or exact-write failure when the data does not fit. readBytes() relies on requireBytes(), which
 * measures a seekable stream by moving to its end and back.
 */
#include "features/location_provider/detail/body_reading.h"

#include "system/io/detail/counted_read.h"
#include "system/io/exact_io.h"

#include <limits>

namespace vemo::features::location_provider::detail {
namespace {

using system::io::IStream;

// What a seekable stream still holds; the maximum when it cannot tell.
uint64_t bytesLeft(IStream& stream)
{
    if (!stream.canSeek()) return std::numeric_limits<uint64_t>::max();
    const int32_t position = stream.tell();
    stream.seek(system::io::SeekEnd, 0);
    const int32_t end = stream.tell();
    // Puts the stream back where it was, since the caller goes on reading from there.
    stream.seek(system::io::SeekBegin, position);
    return end > position ? static_cast<uint64_t>(end - position) : 0;
}

} // namespace

void requireBytes(IStream& stream, uint64_t count, uint64_t bytesEach)
{
    if (count == 0 || bytesEach == 0) return;
    const uint64_t left = bytesLeft(stream);
    // Dividing avoids the overflow that count * bytesEach could cause. With 10 bytes left and 4
    // each, 10 / 4 = 2, so a count of 3 is refused.
    if (count > left / bytesEach) system::io::detail::throwExactReadFailure();
}

void readBytes(IStream& stream, uint32_t count, std::vector<uint8_t>& out)
{
    requireBytes(stream, count, 1);
    // The stream showed it holds them: room for all at once, no regrowth while reading.
    if (stream.canSeek()) out.reserve(count);
    // A stream that cannot seek passes the check above whatever the count, so a short one is
    // noticed only here.
    if (system::io::detail::readCounted(stream, count, out) != count) system::io::detail::throwExactReadFailure();
}

void readShortText(IStream& stream, std::string& text)
{
    uint16_t length = 0;
    system::io::exactRead(stream, length);
    text.resize(length);
    if (length > 0) system::io::exactRead(&text[0], stream, length);
}

void writeShortText(IStream& stream, const std::string& text)
{
    // Checked before anything is written: the cast below would cut a size of 65536 down to 0.
    if (text.size() > std::numeric_limits<uint16_t>::max()) system::io::detail::throwExactWriteFailure();
    system::io::exactWrite(stream, static_cast<uint16_t>(text.size()));
    if (!text.empty()) system::io::exactWrite(text.data(), stream, text.size());
}

} // namespace vemo::features::location_provider::detail
