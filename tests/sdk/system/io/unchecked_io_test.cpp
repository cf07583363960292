/*
 * Checks that tryRead and tryWrite return byte counts instead of throwing when a transfer falls
 * short. Values are written to a memory stream, the resulting bytes are compared with a literal
 * layout, and a read stream over a copy of them is read back in the same order. Hand-made
 * truncated inputs then show which count comes back when the data runs out midway.
 */
#include "system/io/unchecked_io.h"

#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"

#include <gtest/gtest.h>

namespace vemo::system::io {
namespace {

using Bytes = std::vector<uint8_t>;

// Stops at length() rather than at the end of the buffer, so comparisons cover just the bytes that
// were written.
Bytes uncheckedWritten(const MemoryWriteStream& stream)
{
    return Bytes(stream.buffer().begin(), stream.buffer().begin() + static_cast<long>(stream.length()));
}

TEST(UncheckedIo, results_are_the_streams_counts)
{
    MemoryWriteStream out;
    EXPECT_EQ(tryWrite(out, uint16_t{0x0102}), 2);
    EXPECT_EQ(tryWrite(out, std::string("ab")), 6);
    EXPECT_EQ(tryWrite(out, Bytes{}), 4);
    // Integers are little-endian, and strings and byte lists carry a 4-byte length first. So "ab"
    // takes 4 + 2 = 6 bytes, and an empty list still takes 4.
    EXPECT_EQ(uncheckedWritten(out), (Bytes{2, 1, 2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0}));

    MemoryReadStream in(uncheckedWritten(out), BufferOwnership::Copy);
    uint16_t value = 0;
    std::string text;
    // Starts non-empty so that the later check proves a zero length clears the old content.
    Bytes bytes{1};
    EXPECT_EQ(tryRead(in, value), 2);
    EXPECT_EQ(tryRead(in, text), 6);
    EXPECT_EQ(tryRead(in, bytes), 4);
    EXPECT_EQ(value, 0x0102);
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(tryRead(in, value), 0);
}

TEST(UncheckedIo, short_transfers_report_without_throwing)
{
    MemoryReadStream in(Bytes{1, 2, 3}, BufferOwnership::Copy);
    int32_t value = 5;
    EXPECT_EQ(tryRead(in, value), 3);
    EXPECT_EQ(value, 5); // unchanged unless read whole
    // A stream that cannot write gives -1, which differs from the 0 of a read at the end.
    EXPECT_EQ(tryWrite(in, value), -1);

    MemoryReadStream text(Bytes{9, 0, 0, 0, 'a'}, BufferOwnership::Copy);
    std::string s;
    // The prefix promises 9 characters but one is there: 4 + 1 = 5 bytes are counted.
    EXPECT_EQ(tryRead(text, s), 5);
}

TEST(UncheckedIo, records_round_trip_in_their_layouts)
{
    MemoryWriteStream out;
    const Int32Triple triple{1, -1, 0x01020304};
    const TextFlagText record{"k", true, "vv"};
    EXPECT_EQ(tryWrite(out, triple), 12);
    EXPECT_EQ(tryWrite(out, record), 5 + 1 + 6);
    EXPECT_EQ(uncheckedWritten(out), (Bytes{1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 4, 3, 2, 1, 1, 0, 0, 0, 'k', 1, 2, 0,
                                   0, 0, 'v', 'v'}));

    MemoryReadStream in(uncheckedWritten(out), BufferOwnership::Copy);
    Int32Triple tripleBack{};
    TextFlagText recordBack;
    EXPECT_EQ(tryRead(in, tripleBack), 12);
    EXPECT_EQ(tryRead(in, recordBack), 12);
    EXPECT_EQ(tripleBack, triple);
    EXPECT_EQ(recordBack, record);
}

TEST(UncheckedIo, a_record_cut_short_reports_the_bytes_it_got)
{
    MemoryReadStream in(Bytes{1, 0, 0, 0, 2, 0}, BufferOwnership::Copy);
    Int32Triple triple{};
    // The first integer takes 4 bytes and the second gets 2 of its 4, so the sum is 6.
    EXPECT_EQ(tryRead(in, triple), 6);

    MemoryReadStream text(Bytes{1, 0, 0, 0, 'k', 1, 7, 0, 0, 0, 'x'}, BufferOwnership::Copy);
    TextFlagText record;
    // The text "k" takes 5 bytes and the flag 1. The last text adds its 4-byte prefix and the one
    // character present of the 7 promised.
    EXPECT_EQ(tryRead(text, record), 5 + 1 + 5);
}

} // namespace
} // namespace vemo::system::io
