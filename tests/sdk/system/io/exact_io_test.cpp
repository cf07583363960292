#include "system/io/exact_io.h"

#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace vemo::system::io {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes written(const MemoryWriteStream& stream)
{
    return Bytes(stream.buffer().begin(), stream.buffer().begin() + static_cast<long>(stream.length()));
}

void expectThrows(const std::function<void()>& action, const char* message)
{
    try {
        action();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

// Writes a value, compares the bytes, and reads it back.
template <typename T>
void expectLayout(T value, const Bytes& bytes)
{
    MemoryWriteStream out;
    exactWrite(out, value);
    EXPECT_EQ(written(out), bytes) << sizeof(T) << "-byte value";
    MemoryReadStream in(written(out), BufferOwnership::Copy);
    T back{};
    exactRead(in, back);
    if constexpr (std::is_floating_point<T>::value) {
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(back));
            return;
        }
    }
    EXPECT_EQ(back, value);
    EXPECT_TRUE(in.endOfStream());
}

TEST(ExactIo, scalars_are_little_endian_in_their_own_size)
{
    expectLayout<int32_t>(1, {1, 0, 0, 0});
    expectLayout<int32_t>(-2, {0xfe, 0xff, 0xff, 0xff});
    expectLayout<uint32_t>(0x01020304u, {4, 3, 2, 1});
    expectLayout<int16_t>(0x0102, {2, 1});
    expectLayout<uint16_t>(0xfffe, {0xfe, 0xff});
    expectLayout<int64_t>(0x0102030405060708, {8, 7, 6, 5, 4, 3, 2, 1});
    expectLayout<uint64_t>(std::numeric_limits<uint64_t>::max(), Bytes(8, 0xff));
    expectLayout<int8_t>(-1, {0xff});
    expectLayout<uint8_t>(200, {200});
    expectLayout<char>('A', {0x41});
    expectLayout<bool>(true, {1});
    expectLayout<bool>(false, {0});
    expectLayout<float>(1.0f, {0x00, 0x00, 0x80, 0x3f});
    expectLayout<double>(-2.0, {0, 0, 0, 0, 0, 0, 0, 0xc0});
    expectLayout<double>(std::nan(""), {0, 0, 0, 0, 0, 0, 0xf8, 0x7f});
}

TEST(ExactIo, a_run_of_scalars_is_laid_out_as_its_scalars_one_by_one)
{
    MemoryWriteStream one, run;
    exactWrite(one, true);
    exactWrite(one, int16_t{-2});
    exactWrite(one, 0x01020304u);
    exactWrite(one, 1.0f);
    exactWrite(one, uint64_t{7});
    exactWriteRun(run, true, int16_t{-2}, 0x01020304u, 1.0f, uint64_t{7});
    EXPECT_EQ(written(run), written(one));

    MemoryReadStream in(Bytes{1}, BufferOwnership::Copy);
    expectThrows([&] { exactWriteRun(in, int32_t{1}, 2.0); }, "failed to exactly write buffer to stream");
}

TEST(ExactIo, any_non_zero_byte_reads_as_true)
{
    MemoryReadStream in(Bytes{2, 0, 0xff}, BufferOwnership::Copy);
    bool a = false, b = true, c = false;
    exactRead(in, a);
    exactRead(in, b);
    exactRead(in, c);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
}

TEST(ExactIo, strings_and_byte_vectors_carry_a_32_bit_count)
{
    MemoryWriteStream out;
    exactWrite(out, std::string("abc"));
    exactWrite(out, std::string());
    exactWrite(out, Bytes{9, 8});
    EXPECT_EQ(written(out), (Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 2, 0, 0, 0, 9, 8}));

    MemoryReadStream in(written(out), BufferOwnership::Copy);
    std::string text = "old", empty = "old";
    Bytes bytes;
    exactRead(in, text);
    exactRead(in, empty);
    exactRead(in, bytes);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(empty, "");
    EXPECT_EQ(bytes, (Bytes{9, 8}));
    EXPECT_TRUE(in.endOfStream());
}

TEST(ExactIo, short_read_throws_and_leaves_the_stream_at_its_end)
{
    MemoryReadStream in(Bytes{1, 2, 3}, BufferOwnership::Copy);
    uint8_t buffer[4];
    expectThrows([&] { exactRead(buffer, in, 4); }, "failed to exactly read stream to buffer");
    EXPECT_EQ(in.tell(), 3);

    MemoryReadStream two(Bytes{1, 2}, BufferOwnership::Copy);
    int32_t value = 7;
    expectThrows([&] { exactRead(two, value); }, "failed to exactly read stream to buffer");
    EXPECT_EQ(value, 7);
}

TEST(ExactIo, counted_bodies_shorter_than_their_count_fail)
{
    // Count 5 with three bytes behind it; and a corrupt count of 4 GiB - 1,
    // which must fail at the end of the data instead of allocating first.
    for (const Bytes& data : {Bytes{5, 0, 0, 0, 'a', 'b', 'c'}, Bytes{0xff, 0xff, 0xff, 0xff, 'a'}}) {
        MemoryReadStream in(data, BufferOwnership::Copy);
        std::string text;
        expectThrows([&] { exactRead(in, text); }, "failed to exactly read stream to buffer");
        MemoryReadStream again(data, BufferOwnership::Copy);
        Bytes bytes;
        expectThrows([&] { exactRead(again, bytes); }, "failed to exactly read stream to buffer");
    }
}

TEST(ExactIo, large_counted_body_reads_whole)
{
    Bytes big(3u << 18 | 17); // several read steps
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    MemoryWriteStream out;
    exactWrite(out, big);
    MemoryReadStream in(out.buffer().data(), out.length(), BufferOwnership::Borrow);
    Bytes back;
    exactRead(in, back);
    EXPECT_EQ(back, big);
}

TEST(ExactIo, write_to_a_read_only_stream_throws)
{
    MemoryReadStream in(Bytes{1}, BufferOwnership::Copy);
    expectThrows([&] { exactWrite(in, int32_t{1}); }, "failed to exactly write buffer to stream");
    expectThrows([&] { exactWrite(in, std::string()); }, "failed to exactly write buffer to stream");
}

TEST(ExactIo, null_buffers_are_refused_before_the_stream_is_called)
{
    MemoryReadStream in(Bytes{1, 2}, BufferOwnership::Copy);
    MemoryWriteStream out;
    expectThrows([&] { exactRead(nullptr, in, 1); }, "can not exactly read stream to NULL");
    expectThrows([&] { exactWrite(nullptr, out, 1); }, "can not exactly write NULL to stream");
    EXPECT_EQ(in.tell(), 0);
    EXPECT_EQ(out.tell(), 0);
}

TEST(ExactIo, zero_count_moves_nothing_and_succeeds)
{
    MemoryReadStream in(Bytes{}, BufferOwnership::Copy);
    MemoryWriteStream out;
    uint8_t byte = 0;
    exactRead(&byte, in, 0);
    exactWrite(&byte, out, 0);
    EXPECT_EQ(out.length(), 0u);
}

} // namespace
} // namespace vemo::system::io
