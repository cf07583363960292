/*
 * Tests a run-length codec with two escape bytes that can swap roles in mid-stream. A packed block
 * is a nine-byte header followed by symbols: literals, runs (escape, count, value) and switches
 * (escape, 0, other escape). The helpers build expected blocks by hand and wrap the encoder and
 * decoder, whose capacity argument goes in as room and comes back as the size used or needed. The
 * encoder keeps its escapes and positions in the caller's variables, which lets a call that ran
 * out of room be continued in a larger buffer.
 */
#include "system/codec/rle_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vemo::core {
namespace {

using Bytes = std::vector<uint8_t>;

// Three fixed bytes, the two starting escapes, then the length of the unpacked data with its low
// byte first: 300 = 0x12C is stored as 2C 01 00 00.
Bytes header(uint32_t length) {
    return {0x52, 0x4C, 0x45, 0x81, 0x7F, uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16),
            uint8_t(length >> 24)};
}

// The length is taken as given and not checked against the symbols, so a test can build blocks
// whose stream is longer or shorter than the header says.
Bytes withHeader(uint32_t length, const Bytes& symbols) {
    Bytes out = header(length);
    out.resize(out.size() + symbols.size());
    std::copy(symbols.begin(), symbols.end(), out.end() - symbols.size());
    return out;
}

Bytes encodeAtOnce(const Bytes& source) {
    // The costliest input makes each byte need a switch, which takes four bytes per source byte.
    // The extra 16 cover the nine-byte header, also for an empty source.
    uint32_t capacity = uint32_t(source.size() * 4 + 16);
    Bytes out(capacity);
    uint8_t first = RLE_FIRST_ESCAPE, second = RLE_SECOND_ESCAPE;
    uint32_t in = 0, pos = 0;
    EXPECT_EQ(0, RLEEncode(source.data(), uint32_t(source.size()), out.data(), capacity, first, second, in, pos));
    // On success the encoder has set capacity to the packed size, so this trims the unused room.
    out.resize(capacity);
    return out;
}

// Grows the buffer by `step` bytes per retry, as a caller short of room does.
Bytes encodeGrowing(const Bytes& source, uint32_t start, uint32_t step) {
    uint32_t capacity = start;
    Bytes out(capacity);
    // These four must live outside the loop: they carry the escapes in force and the progress made
    // from one call to the next. Setting them again before a retry would start the stream over.
    uint8_t first = RLE_FIRST_ESCAPE, second = RLE_SECOND_ESCAPE;
    uint32_t in = 0, pos = 0;
    while (RLEEncode(source.data(), uint32_t(source.size()), out.data(), capacity, first, second, in, pos) == -1) {
        capacity += step;
        // Resizing keeps the bytes already written, which the resumed call continues after; a
        // fresh buffer would lose them.
        out.resize(capacity);
    }
    out.resize(capacity);
    return out;
}

Bytes decode(const Bytes& packed, uint32_t capacity, int expected = 0) {
    Bytes out(capacity, 0);
    EXPECT_EQ(expected, RLEDecode(packed.data(), uint32_t(packed.size()), out.data(), capacity));
    // The decoder has changed capacity by now, so the result has the reported length and not the
    // room that was offered.
    out.resize(capacity);
    return out;
}

// The symbols leave out the header; the test adds it from the length of the source.
struct GoldenCase {
    const char* name;
    Bytes source;
    Bytes symbols;
};

TEST(RleCodec, packs_golden_streams_and_unpacks_them_back) {
    // A source byte equal to the current escape forces a switch: 81 becomes 81 00 7F, which makes
    // 7F the escape, and then 81 as a plain literal. In the alternating case the next byte is
    // again the current escape, so each byte costs four. A run symbol takes three bytes, so a pair
    // stays literal and runs begin at three.
    const std::vector<GoldenCase> cases = {
        {"letters", {0x61, 0x62, 0x63}, {0x61, 0x62, 0x63}},
        {"escape byte", {0x81}, {0x81, 0x00, 0x7F, 0x81}},
        {"run of escape bytes", {0x81, 0x81, 0x81}, {0x81, 0x00, 0x7F, 0x7F, 0x03, 0x81}},
        {"alternating escapes",
         {0x81, 0x7F, 0x81},
         {0x81, 0x00, 0x7F, 0x81, 0x7F, 0x00, 0x81, 0x7F, 0x81, 0x00, 0x7F, 0x81}},
        {"pair stays literal", {0x61, 0x61, 0x62}, {0x61, 0x61, 0x62}},
        {"triple becomes run", {0x61, 0x61, 0x61}, {0x81, 0x03, 0x61}},
        {"empty", {}, {}},
    };
    for (const GoldenCase& c : cases) {
        const Bytes packed = withHeader(uint32_t(c.source.size()), c.symbols);
        EXPECT_EQ(packed, encodeAtOnce(c.source)) << c.name;
        EXPECT_EQ(c.source, decode(packed, uint32_t(c.source.size()))) << c.name;
    }
}

// The count is a single byte, so 300 zeros become 255 (FF) plus 45 (2D). A zero as the run's value
// is no switch; only a zero count is.
TEST(RleCodec, runs_are_cut_at_255_bytes) {
    const Bytes zeros(300, 0);
    EXPECT_EQ(withHeader(300, {0x81, 0xFF, 0x00, 0x81, 0x2D, 0x00}), encodeAtOnce(zeros));
}

TEST(RleCodec, every_byte_value_round_trips_alone_and_in_runs) {
    Bytes source;
    // The lengths sit at the edges of the format: 2 and 3 on either side of where runs start, 255
    // as the longest run, and 256 as a full run with one byte left over.
    for (int run : {1, 2, 3, 255, 256}) {
        for (int value = 0; value < 256; ++value) {
            source.insert(source.end(), size_t(run), uint8_t(value));
        }
    }
    const Bytes packed = encodeAtOnce(source);
    EXPECT_EQ(source, decode(packed, uint32_t(source.size())));
}

TEST(RleCodec, resumed_encoding_into_a_growing_buffer_matches_one_call) {
    // A fixed seed keeps the input the same from run to run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes source;
    for (int i = 0; i < 3000; ++i) {
        // Mostly escape bytes and short runs, so buffers run short after switches.
        const uint8_t pick[] = {0x81, 0x7F, 0x00, 0x81, 0x7F, 0x42};
        source.insert(source.end(), 1 + random() % 5, pick[random() % 6]);
    }
    const Bytes once = encodeAtOnce(source);
    // Nine is the smallest start with room for the header and nothing else. The other starts and
    // steps make the room run out at different points within a symbol or between a switch and the
    // byte it was made for.
    for (uint32_t start : {9u, 10u, 15u, 16u}) {
        for (uint32_t step : {1u, 2u, 7u, 64u}) {
            EXPECT_EQ(once, encodeGrowing(source, start, step)) << start << "/" << step;
        }
    }
}

// The fill value would reveal a partly written header, and a position still at 0 means that a
// retry begins with the header.
TEST(RleCodec, first_call_with_room_below_the_header_asks_for_more_without_writing) {
    const Bytes source = {1, 2, 3};
    Bytes out(4, 0xEE);
    uint32_t capacity = 4;
    uint8_t first = RLE_FIRST_ESCAPE, second = RLE_SECOND_ESCAPE;
    uint32_t in = 0, pos = 0;
    EXPECT_EQ(-1, RLEEncode(source.data(), 3, out.data(), capacity, first, second, in, pos));
    EXPECT_EQ(Bytes(4, 0xEE), out);
    EXPECT_EQ(0u, pos);
}

TEST(RleCodec, decoder_reports_short_buffer_and_missing_magic) {
    const Bytes packed = withHeader(3, {0x61, 0x62, 0x63});
    uint32_t capacity = 2;
    Bytes out(2, 0);
    // Result 1 means too little room, and capacity then holds the length from the header, so the
    // caller can allocate 3 bytes and try again.
    EXPECT_EQ(1, RLEDecode(packed.data(), uint32_t(packed.size()), out.data(), capacity));
    EXPECT_EQ(3u, capacity);

    Bytes bad = packed;
    bad[0] = 'X';
    capacity = 10;
    // Result 2 means no valid header, and capacity keeps the caller's 10, as there is no length to
    // report.
    EXPECT_EQ(2, RLEDecode(bad.data(), uint32_t(bad.size()), out.data(), capacity));
    EXPECT_EQ(10u, capacity);
}

// The header's length wins over the stream: a run of five is cut to two, and a stream that ends
// early is no error. The helper zero-fills its buffer beforehand, so the zero tail here may come
// from that fill; the vector test below uses a nonzero fill.
TEST(RleCodec, decoder_cuts_long_streams_and_leaves_short_ones_zero_tailed) {
    EXPECT_EQ(Bytes({0x61, 0x61}), decode(withHeader(2, {0x81, 0x05, 0x61, 0x62}), 2));
    EXPECT_EQ(Bytes({0x61, 0x00, 0x00, 0x00}), decode(withHeader(4, {0x61}), 4));
}

TEST(RleCodec, vector_decode_replaces_what_the_buffer_held_and_zero_tails_short_streams) {
    // In the escape switch case, 81 00 7F makes 7F the escape, 81 is then a literal, and 7F 03 09
    // is a run of three, of which two fit into the length of 3.
    const struct {
        const char* name;
        Bytes packed;
        Bytes expected;
    } cases[] = {
        {"runs and literals", withHeader(6, {0x61, 0x81, 0x04, 0x62, 0x63}), {0x61, 0x62, 0x62, 0x62, 0x62, 0x63}},
        {"cut at the length", withHeader(2, {0x81, 0x05, 0x61, 0x62}), {0x61, 0x61}},
        {"short stream", withHeader(4, {0x61}), {0x61, 0x00, 0x00, 0x00}},
        {"escape switch", withHeader(3, {0x81, 0x00, 0x7F, 0x81, 0x7F, 0x03, 0x09}), {0x81, 0x09, 0x09}},
    };
    for (const auto& c : cases) {
        // Covers a buffer that has to grow from nothing, one that already fits and one that must
        // shrink. The EE fill would show through wherever the decoder failed to overwrite or zero
        // a byte.
        for (const size_t held : {size_t(0), c.expected.size(), size_t(50)}) {
            Bytes buffer(held, 0xEE);
            EXPECT_EQ(0, RLEDecode(c.packed.data(), uint32_t(c.packed.size()), buffer));
            EXPECT_EQ(c.expected, buffer) << c.name << ", " << held << " bytes held";
        }
    }
    // A window as long as the last one is decoded where that one was.
    const Bytes packed = withHeader(300, {0x81, 0xFF, 0x01, 0x81, 0x2D, 0x02});
    Bytes buffer(300, 0xEE);
    const uint8_t* storage = buffer.data();
    EXPECT_EQ(0, RLEDecode(packed.data(), uint32_t(packed.size()), buffer));
    // An unchanged address shows that a buffer of the right size is reused without a new
    // allocation.
    EXPECT_EQ(storage, buffer.data());
    EXPECT_EQ(Bytes(255, 0x01), Bytes(buffer.begin(), buffer.begin() + 255));
    EXPECT_EQ(Bytes(45, 0x02), Bytes(buffer.begin() + 255, buffer.end()));
}

// A zero count switches the escapes only when the other escape follows. With a different byte
// after it, 81 00 stands for one literal 81 and uses up just those two bytes.
TEST(RleCodec, escape_zero_other_byte_is_a_literal_escape_and_the_other_byte_is_read_again) {
    // 81 00 42: literal 81, then 42 as its own symbol.
    EXPECT_EQ(Bytes({0x81, 0x42, 0x43}), decode(withHeader(3, {0x81, 0x00, 0x42, 0x43}), 3));
    // 81 00 81: literal 81, then 81 starts a run symbol.
    EXPECT_EQ(Bytes({0x81, 0x09, 0x09, 0x09}), decode(withHeader(4, {0x81, 0x00, 0x81, 0x03, 0x09}), 4));
}

TEST(RleCodec, truncated_input_never_reads_past_its_end) {
    // The streams break off after an escape, after a count and after a zero that might begin a
    // switch. Each still returns 0, because missing symbols are not treated as an error.
    for (const Bytes& symbols : {Bytes{0x81}, Bytes{0x81, 0x05}, Bytes{0x61, 0x81, 0x00}}) {
        const Bytes packed = withHeader(8, symbols);
        // Exact-size heap copies so ASan sees any read past the end.
        std::vector<uint8_t> exact(packed);
        uint32_t capacity = 8;
        Bytes out(8, 0);
        EXPECT_EQ(0, RLEDecode(exact.data(), uint32_t(exact.size()), out.data(), capacity));
    }
    const Bytes full = header(0);
    // Each proper prefix of the header, from 0 to 8 bytes, must be reported as an invalid header
    // even though the bytes that are there are right.
    for (uint32_t length = 0; length < 9; ++length) {
        const Bytes cut(full.begin(), full.begin() + length);
        uint32_t capacity = 16;
        Bytes out(16, 0);
        EXPECT_EQ(2, RLEDecode(cut.data(), length, out.data(), capacity)) << length;
    }
}

} // namespace
} // namespace vemo::core
