/*
 * Moves strings and byte vectors as a 32-bit count followed by the body, and records member by
 * member, reporting results as byte totals. The counted forms share tryReadBody and writeBody; the
 * record forms pass each member's result through accumulate and stop at the first one that fell
 * short.
 */
#include "system/io/unchecked_io.h"

#include "system/io/detail/counted_read.h"

#include <limits>

namespace vemo::system::io {
namespace {

// Adds one member's result to a record's total; false once a member fell short.
bool accumulate(int32_t got, int32_t wanted, int32_t& total)
{
    if (got != wanted) {
        // A short member's bytes still join the total, but a negative result replaces it: after 4
        // bytes, a 2 gives 6 and a -1 gives -1.
        total = total == 0 || got < 0 ? got : total + got;
        return false;
    }
    total += got;
    return true;
}

template <typename Container>
int32_t tryReadBody(IStream& stream, Container& container)
{
    uint32_t count = 0;
    const int32_t head = tryRead(stream, count);
    // Without a whole count the body's length is unknown, so the container is not touched.
    if (head != 4) return head;
    const int64_t got = detail::readCounted(stream, count, container);
    if (got < 0) return static_cast<int32_t>(got);
    // Summed in 64 bits because the count may be close to 4 GiB; a total past the int32_t range is
    // reported as its maximum.
    const int64_t total = 4 + got;
    return total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(total);
}

int32_t writeBody(IStream& stream, const void* bytes, size_t count)
{
    // Leaves room for the 4 count bytes in the result, and refuses before anything reaches the
    // stream.
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - 4) return -1;
    const int32_t head = tryWrite(stream, static_cast<uint32_t>(count));
    // An empty body ends here with 4, so a possibly null data pointer is not handed to write.
    if (head != 4 || count == 0) return head;
    const int32_t body = stream.write(bytes, static_cast<int32_t>(count));
    return body < 0 ? body : 4 + body;
}

int32_t countedSize(const std::string& text)
{
    return static_cast<int32_t>(4 + text.size());
}

} // namespace

int32_t tryRead(IStream& stream, std::string& text) { return tryReadBody(stream, text); }
int32_t tryRead(IStream& stream, std::vector<uint8_t>& bytes) { return tryReadBody(stream, bytes); }

int32_t tryWrite(IStream& stream, const std::string& text)
{
    return writeBody(stream, text.data(), text.size());
}

int32_t tryWrite(IStream& stream, const std::vector<uint8_t>& bytes)
{
    return writeBody(stream, bytes.data(), bytes.size());
}

int32_t tryRead(IStream& stream, Int32Triple& record)
{
    int32_t total = 0;
    for (int32_t& value : record)
        if (!accumulate(tryRead(stream, value), 4, total)) break;
    return total;
}

int32_t tryWrite(IStream& stream, const Int32Triple& record)
{
    int32_t total = 0;
    for (int32_t value : record)
        if (!accumulate(tryWrite(stream, value), 4, total)) break;
    return total;
}

int32_t tryRead(IStream& stream, TextFlagText& record)
{
    int32_t total = 0;
    auto& [first, flag, second] = record;
    // A counted read resizes before it reads, so it is whole exactly when it
    // moved 4 + the new size.
    int32_t got = tryRead(stream, first);
    // If 5 bytes are announced and 3 arrive, got is 7 against 9 and the flag is not read. A short
    // count is caught too, since the expected size is at least 4.
    if (!accumulate(got, countedSize(first), total)) return total;
    if (!accumulate(tryRead(stream, flag), 1, total)) return total;
    got = tryRead(stream, second);
    accumulate(got, countedSize(second), total);
    return total;
}

int32_t tryWrite(IStream& stream, const TextFlagText& record)
{
    int32_t total = 0;
    const auto& [first, flag, second] = record;
    if (!accumulate(tryWrite(stream, first), countedSize(first), total)) return total;
    if (!accumulate(tryWrite(stream, flag), 1, total)) return total;
    accumulate(tryWrite(stream, second), countedSize(second), total);
    return total;
}

} // namespace vemo::system::io
