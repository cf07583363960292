/*
 * Feeds a ScanDecoder raw answer bytes or ready samples and compares what comes out with samples
 * worked out by hand or produced by the encoders. Results are read back in two ways: from the
 * revolutionCompleted messages caught by an EventRecorder, and from grabScanData, which hands out
 * the last finished revolution. A sample with flag 1 closes the open revolution and starts the
 * next, and the first one closed after a reset is withheld, so a test needs enough flagged samples
 * before it sees anything. The capsule tests also depend on order, because a capsule is decoded
 * only when the following one supplies its end angle.
 */
#include "lidar/applet/scan_decoder.h"

#include "support/lidar/event_recorder.h"
#include "support/lidar/scan_encoders.h"
#include "support/lidar/scan_sample_printers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kx::applet::kxlidar::drv::readSample;
using kx::applet::kxlidar::drv::ScanDecoder;
using kx::applet::kxlidar::drv::ScanSample;
using pilotdeck::test::concat;
using pilotdeck::test::EventRecorder;
using pilotdeck::test::ScanBytes;
using Samples = std::vector<ScanSample>;

// Angles count 65536 to a full turn, so 16384 is 90 degrees. Distances are in quarter millimetres,
// so 4000 is 1 m.
ScanSample sample(uint16_t angle, uint32_t distance, uint8_t quality, uint8_t flag)
{
    ScanSample s;
    s.angle = angle;
    s.distance = distance;
    s.quality = quality;
    s.flag = flag;
    return s;
}

// A computed sample at an angle in 1/64 degree.
ScanSample computed(int32_t q6, uint32_t distance, uint8_t flag = 0)
{
    return kx::applet::kxlidar::drv::computedSample(q6, distance, flag != 0);
}

// Flag 1 makes this sample a revolution boundary: pushing it ends the open revolution and becomes
// the first sample of the next.
const ScanSample marker = sample(0, 0, 0, 1);

// A revolution message is a packed run of 8-byte samples. The bound at + 8 keeps the loop from
// reading past the end when the length is not a multiple of 8.
Samples messageSamples(const kx::net::MessagePtr& message)
{
    Samples samples;
    for (uint32_t at = 0; at + 8 <= message->length(); at += 8) samples.push_back(readSample(message->data() + at));
    return samples;
}

class ScanDecoderTest : public ::testing::Test {
protected:
    // What the decoder made of bytes of one answer type, in order: two start
    // markers before get the withheld first revolution out of the way, one
    // after publishes the rest; the revolutions in between are joined.
    Samples decoded(uint8_t type, const ScanBytes& bytes, size_t chunk = 0)
    {
        // Resetting first makes the withholding start afresh, so a test can call this helper
        // several times on one decoder and each call sees only its own bytes.
        decoder.resetForScan(true);
        EventRecorder recorder(events, {ScanDecoder::revolutionCompleted});
        decoder.pushSample(marker);
        // The second marker closes a revolution made of the first marker alone, which is the one
        // withheld. It also opens the revolution that receives the decoded samples.
        decoder.pushSample(marker);
        // A chunk of 0 passes all bytes in one call. Another value cuts them into answers of that
        // size, which shows whether partial input is carried from one call to the next.
        chunk = chunk ? chunk : std::max<size_t>(bytes.size(), 1);
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            decoder.decodeAnswer(type, bytes.data() + at, static_cast<uint32_t>(std::min(chunk, bytes.size() - at)));
        }
        decoder.pushSample(marker);
        Samples all;
        for (const auto& event : recorder.events()) {
            const Samples revolution = messageSamples(event.message);
            all.insert(all.end(), revolution.begin(), revolution.end());
        }
        // The first sample left is the second marker pushed above, not something decoded from
        // bytes. When nothing was published there is nothing to remove.
        if (!all.empty()) all.erase(all.begin());
        return all;
    }

    // On entry count is the room in the buffer, on return the number of samples copied. For any
    // expected result but ResultOk the returned list is empty, so callers that expect a failure
    // can ignore it.
    Samples grab(kx::Result expected = kx::ResultOk)
    {
        Samples samples(ScanDecoder::capacity);
        uint32_t count = ScanDecoder::capacity;
        EXPECT_EQ(decoder.grabScanData(samples.data(), count), expected);
        samples.resize(expected == kx::ResultOk ? count : 0);
        return samples;
    }

    // The decoder is built from the three members above it. Members are constructed in declaration
    // order and destroyed in reverse, so the decoder must stay last to find them alive at both
    // ends.
    kx::sync::BinaryLock lock;
    kx::sync::Event scanData;
    kx::net::MessageEvents events;
    ScanDecoder decoder{lock, scanData, events};
};

TEST_F(ScanDecoderTest, standard_nodes_keep_sync_and_check_bits)
{
    // Traced from the bytes: 0x3D holds quality 0x3C, start bit 1 and its inverse 0. The word
    // 0x2D01 shifted right by one is 5760, which is 90 degrees in 1/64 steps and so 16384. 0x1F40
    // is 8000.
    const ScanSample documented = sample(16384, 8000, 0x3C, 1);
    // The lowest two bits of a node's first byte must differ, which 0x00, 0x03 and 0xFF fail, and
    // bit 0 of the second byte must be set. In the wrap case 0xE101 >> 1 is 28800, or 450 degrees,
    // which comes back as 90.
    struct Case {
        std::string name;
        ScanBytes bytes;
        Samples samples;
    } cases[] = {
        {"the documented node", {0x3D, 0x01, 0x2D, 0x40, 0x1F}, {documented}},
        {"equal start bits are skipped byte by byte", {0x00, 0x03, 0xFF, 0x3D, 0x01, 0x2D, 0x40, 0x1F}, {documented}},
        {"a clear check bit drops the node start", {0x3D, 0x00, 0x3D, 0x01, 0x2D, 0x40, 0x1F}, {documented}},
        {"an angle beyond a turn wraps once", {0x3E, 0x01, 0xE1, 0x40, 0x1F}, {sample(16384, 8000, 0x3C, 0)}},
        {"no return", {0x02, 0x01, 0x00, 0x00, 0x00}, {sample(0, 0, 0, 0)}},
        {"an incomplete node is kept for later", {0x3D, 0x01, 0x2D, 0x40}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoded(ScanDecoder::answerStandardNodes, c.bytes), c.samples);
    }
}

TEST_F(ScanDecoderTest, a_node_split_over_answers_decodes_as_one)
{
    // With a chunk of 1 the node arrives as five answers of one byte, so its bytes must be
    // collected across calls.
    EXPECT_EQ(decoded(ScanDecoder::answerStandardNodes, {0x3D, 0x01, 0x2D, 0x40, 0x1F}, 1),
              Samples{sample(16384, 8000, 0x3C, 1)});
}

// Three revolutions of 40 nodes, as a lidar streams them one 5-byte answer each.
ScanBytes threeRevolutionsOfNodes()
{
    Samples stream;
    for (uint32_t i = 0; i < 3 * 40; ++i) {
        const uint32_t step = i % 40;
        // The angle is spread evenly over the turn, 65536 / 40 or about 1638 per step. Only step 0
        // carries the flag, and the distance 4000 + step tells the nodes of a revolution apart.
        stream.push_back(sample(static_cast<uint16_t>(step * 65536 / 40), 4000 + step, 0x3C, step == 0));
    }
    return pilotdeck::test::encodeStandardNodes(stream);
}

TEST_F(ScanDecoderTest, nodes_of_one_answer_each_complete_the_revolutions_of_one_payload)
{
    const ScanBytes nodes = threeRevolutionsOfNodes();
    std::vector<Samples> revolutions[2];
    // The same bytes go in once as a single answer and once node by node. The comparison
    // answerSize == 5 picks the result slot: 0 for the single answer, 1 for the small ones.
    for (const size_t answerSize : {nodes.size(), size_t(5)}) {
        decoder.resetForScan(false);
        EventRecorder recorder(events, {ScanDecoder::revolutionCompleted});
        for (size_t at = 0; at < nodes.size(); at += answerSize) {
            decoder.decodeAnswer(ScanDecoder::answerStandardNodes, nodes.data() + at,
                                 static_cast<uint32_t>(std::min(answerSize, nodes.size() - at)));
        }
        for (const auto& event : recorder.events()) revolutions[answerSize == 5].push_back(messageSamples(event.message));
    }
    // The first revolution is withheld, the last is still open.
    ASSERT_EQ(revolutions[0].size(), 1u);
    EXPECT_EQ(revolutions[0][0].size(), 40u);
    EXPECT_EQ(revolutions[1], revolutions[0]);
}

TEST_F(ScanDecoderTest, nodes_decoded_before_a_scan_reset_belong_to_no_revolution)
{
    // 0x3E has start bit 0 and inverse bit 1, so both nodes are valid but neither starts a
    // revolution. They stay in the open revolution until the reset.
    const ScanBytes stale = {0x3E, 0x01, 0x2D, 0x40, 0x1F, 0x3E, 0x01, 0x2D, 0x40, 0x1F};
    decoder.decodeAnswer(ScanDecoder::answerStandardNodes, stale.data(), static_cast<uint32_t>(stale.size()));
    // If the reset left the stale nodes in place, the first start node of the new scan would close
    // them as the withheld revolution. Two revolutions would then be published instead of one.
    decoder.resetForScan(false);
    EventRecorder recorder(events, {ScanDecoder::revolutionCompleted});
    const ScanBytes nodes = threeRevolutionsOfNodes();
    decoder.decodeAnswer(ScanDecoder::answerStandardNodes, nodes.data(), static_cast<uint32_t>(nodes.size()));
    // As after a reset alone: the first revolution of the new scan is withheld.
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(uint32_t{messageSamples(recorder.events()[0].message).front().distance}, 4000u);
}

TEST_F(ScanDecoderTest, the_first_revolution_is_withheld_and_each_is_delivered_once)
{
    grab(kx::ResultTimeout);
    // The sample at 10 precedes any flag, so the flagged one at 20 closes only that partial turn,
    // which is withheld. The revolution from 20 to 40 comes out once the flagged sample at 50
    // arrives.
    const Samples stream = {sample(10, 1, 0, 0), sample(20, 2, 0, 1), sample(30, 3, 0, 0), sample(40, 4, 0, 0)};
    for (const ScanSample& s : stream) decoder.pushSample(s);
    grab(kx::ResultTimeout);
    decoder.pushSample(sample(50, 5, 0, 1));
    EXPECT_EQ(grab(), (Samples{sample(20, 2, 0, 1), sample(30, 3, 0, 0), sample(40, 4, 0, 0)}));
    // A successful grab uses the revolution up, so a second one without new data times out rather
    // than returning the same samples again.
    grab(kx::ResultTimeout);
    decoder.pushSample(sample(60, 6, 0, 0));
    decoder.pushSample(sample(70, 7, 0, 1));
    EXPECT_EQ(grab(), (Samples{sample(50, 5, 0, 1), sample(60, 6, 0, 0)}));
    grab(kx::ResultTimeout);
}

TEST_F(ScanDecoderTest, a_revolution_keeps_its_first_8192_samples_and_the_caller_limits_the_copy)
{
    decoder.pushSample(marker);
    decoder.pushSample(marker);
    // 8999 samples follow the marker, more than a revolution holds. The marker takes the first
    // place, so the last sample kept is number 8191 and the later ones are dropped.
    for (uint32_t i = 1; i < 9000; ++i) decoder.pushSample(sample(static_cast<uint16_t>(i), i, 0, 0));
    decoder.pushSample(marker);
    const Samples all = grab();
    ASSERT_EQ(all.size(), 8192u);
    EXPECT_EQ(all.back(), sample(8191, 8191, 0, 0));

    decoder.pushSample(sample(1, 1, 0, 0));
    decoder.pushSample(marker);
    // The revolution holds the marker and one sample; room for one copies one.
    ScanSample one[1];
    uint32_t count = 1;
    ASSERT_EQ(decoder.grabScanData(one, count), kx::ResultOk);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(one[0], marker);
}

TEST_F(ScanDecoderTest, auxiliary_answers_fail_the_grab_until_the_next_revolution)
{
    EventRecorder recorder(events, {ScanDecoder::wordsReceived, ScanDecoder::record6Received,
                                    ScanDecoder::record400Received});
    // Each payload has one byte more or less than its record takes. 9001 words are cut to 8192, 7
    // bytes to 6 and 401 to 400, while 5 bytes are too few for the 6-byte record.
    const ScanBytes words(9001, 0x11);
    const ScanBytes shortRecord(5, 0x22);
    const ScanBytes record6(7, 0x33);
    const ScanBytes record400(401, 0x44);

    decoder.decodeAnswer(ScanDecoder::answerRecord6, shortRecord.data(), 5);
    // The short record raises no event and does not mark the grab as failed: it still times out as
    // if nothing had arrived.
    grab(kx::ResultTimeout);
    decoder.decodeAnswer(ScanDecoder::answerWords, words.data(), 9001);
    decoder.decodeAnswer(ScanDecoder::answerRecord6, record6.data(), 7);
    decoder.decodeAnswer(ScanDecoder::answerRecord400, record400.data(), 401);
    grab(kx::ResultFailed);
    // The failure is not used up by reporting it. It stays until a revolution is published.
    grab(kx::ResultFailed);

    const auto seen = recorder.events();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message->type(), 0x02);
    EXPECT_EQ(seen[0].message->length(), 8192u);
    EXPECT_EQ(seen[1].message->type(), 0x54);
    EXPECT_EQ(seen[1].message->length(), 6u);
    EXPECT_EQ(seen[2].message->type(), 0x56);
    EXPECT_EQ(seen[2].message->length(), 400u);

    // The first marker opens a revolution, the second closes the withheld one, and the third
    // publishes a revolution holding a single marker, which turns the grab back to success.
    for (int i = 0; i < 3; ++i) decoder.pushSample(marker);
    EXPECT_EQ(grab(), Samples{marker});
    EXPECT_FALSE(decoder.decodeAnswer(0x06, words.data(), 3));
}

// Express cabins from 1 degree (start word 64) to 2 degrees: a step of 1/32 degree per sample.
TEST_F(ScanDecoderTest, express_capsules_decode_distances_offsets_and_the_wrap)
{
    std::vector<pilotdeck::test::ExpressCabin> cabins(16, {4003, 2000, 0, 0});
    // The first two values are distances and come back without their two lowest bits: 4003 as
    // 4000, 2001 as 2000. The last two are angle offsets in 1/8 degree, so 8 is 1 degree and 63 is
    // 7.875.
    cabins[0] = {4003, 2001, 8, 63};
    const ScanBytes previous = pilotdeck::test::encodeCapsule(64, false, pilotdeck::test::encodeExpressCabins(cabins));
    // This capsule only supplies the end angle for the one before. Its own cabins would need a
    // third capsule, so 32 samples come out and not 64.
    const ScanBytes next = pilotdeck::test::encodeCapsule(128, false, ScanBytes(80, 0));
    const Samples samples = decoded(ScanDecoder::answerExpressCapsules, concat({previous, next}));
    ASSERT_EQ(samples.size(), 32u);
    // 1 degree less the offset of 1 degree; 1 + 1/32 degree less 63/8 degree, below 0.
    EXPECT_EQ(samples[0], computed(0, 4000));
    // The sum is in 1/65536 degree: 65536 is 1 degree, 2048 one sample step, and 63 << 13 the
    // offset. The shift by 10 turns it into 1/64 degree, here -438 or about 6.84 degrees below 0.
    EXPECT_EQ(samples[1], computed((65536 + 2048 - (63 << 13)) >> 10, 2000));
    EXPECT_EQ(samples[31], computed((65536 + 31 * 2048) >> 10, 2000));

    // From 359.375 degrees to 0.625: the span crosses 0 and the sample that reaches it starts a revolution.
    const ScanBytes late = pilotdeck::test::encodeCapsule(23000, false, pilotdeck::test::encodeExpressCabins(cabins));
    const ScanBytes early = pilotdeck::test::encodeCapsule(40, false, ScanBytes(80, 0));
    decoder.resetForScan(true);
    const Samples wrapped = decoded(ScanDecoder::answerExpressCapsules, concat({late, early}));
    ASSERT_EQ(wrapped.size(), 32u);
    // The span of 1.25 degrees over 32 samples gives a step of 2560 in 1/65536 degree. Starting
    // from 23552000, sample 15 is at 23590400, one step short of the full turn at 23592960. It
    // gets the flag, and sample 16 lands exactly on 0.
    for (size_t i = 0; i < wrapped.size(); ++i) EXPECT_EQ(uint32_t{wrapped[i].flag}, i == 15 ? 1u : 0u) << i;
    EXPECT_EQ(uint32_t{wrapped[15].angle}, computed((23552000 + 15 * 2560) >> 10, 0).angle);
    EXPECT_EQ(uint32_t{wrapped[16].angle}, 0u);
}

TEST_F(ScanDecoderTest, a_bad_capsule_breaks_the_chain)
{
    const ScanBytes body(80, 0x10);
    const ScanBytes first = pilotdeck::test::encodeCapsule(64, false, body);
    ScanBytes badSum = pilotdeck::test::encodeCapsule(128, false, body);
    // One flipped body bit makes the checksum disagree while the start of the capsule stays
    // intact. The other damaged capsule has its second byte overwritten instead.
    badSum[40] ^= 1;
    ScanBytes badSync = pilotdeck::test::encodeCapsule(128, false, body);
    badSync[1] = 0x60;
    const ScanBytes second = pilotdeck::test::encodeCapsule(192, false, body);
    const ScanBytes third = pilotdeck::test::encodeCapsule(256, false, body);
    for (const ScanBytes& bad : {badSum, badSync}) {
        decoder.resetForScan(true);
        // Only second, closed by third, is decoded.
        const Samples samples = decoded(ScanDecoder::answerExpressCapsules, concat({first, bad, second, third}));
        // The damaged capsule can neither close first nor be decoded itself, and second must not
        // be taken as the end of first. Had the chain held, first would add another 32 samples in
        // front.
        ASSERT_EQ(samples.size(), 32u);
        EXPECT_EQ(samples[0], computed(192, 0x1010));
    }
}

TEST_F(ScanDecoderTest, dense_capsules_gate_on_the_span_and_survive_any_sample_duration)
{
    std::vector<uint16_t> millimetres(40, 1500);
    // The start angle is in 1/64 degree, so 64 is 1 degree. Each capsule carries 40 distances of
    // 1500 mm, which decode to 6000 quarter millimetres.
    const auto capsule = [&](uint32_t q6) {
        return pilotdeck::test::encodeCapsule(q6, false, pilotdeck::test::encodeDenseCabins(millimetres));
    };
    // 1 us per sample allows a span of 1 degree: 2 degrees is a gap, 1 degree is decoded.
    decoder.setSampleDuration(1);
    // The step from 64 to 192 is 2 degrees and is rejected, so nothing of the first capsule comes
    // out. From 192 to 256 is 1 degree and gives the 40 samples.
    Samples samples = decoded(ScanDecoder::answerDenseCapsules, concat({capsule(64), capsule(192), capsule(256)}));
    ASSERT_EQ(samples.size(), 40u);
    EXPECT_EQ(samples[0], computed(192, 6000));
    // The step is 65536 / 40 cut to 1638. Sample 39 is then at 260490 >> 10 = 254, just under 4
    // degrees.
    EXPECT_EQ(samples[39], computed((192 * 1024 + 39 * 1638) >> 10, 6000));

    // Both extremes must accept the span of 2 degrees that a duration of 1 rejects: neither a zero
    // nor a very large duration may close the gate.
    for (uint64_t duration : {uint64_t{0}, uint64_t{2000000}}) {
        SCOPED_TRACE(duration);
        decoder.resetForScan(true);
        decoder.setSampleDuration(duration);
        samples = decoded(ScanDecoder::answerDenseCapsules, concat({capsule(64), capsule(192)}));
        EXPECT_EQ(samples.size(), 40u);
    }
    // A start angle beyond a turn (the word's 15 bits reach 512 degrees) followed by 0: a negative span.
    decoder.setSampleDuration(476);
    // The result is not checked, since the point is that decoding a start of nearly 512 degrees
    // followed by 0 runs through.
    decoded(ScanDecoder::answerDenseCapsules, concat({capsule(0x7FFF), capsule(0), capsule(64)}));
}

TEST_F(ScanDecoderTest, ultra_cabins_decode_the_value_table_and_the_predictions)
{
    using pilotdeck::test::encodeUltraCabin;
    EXPECT_EQ(decoder.computeUltraDistanceConstant(), 98361);
    // Major values at the rows' edges, predictions absent (511 and -512).
    const std::vector<std::pair<uint32_t, uint32_t>> table = {
        {4095, 28656}, {3328, 16384}, {3327, 16376}, {1792, 4096}, {1791, 4092},
        {1280, 2048},  {1279, 2046},  {512, 512},    {511, 511},   {0, 0}};
    std::vector<uint32_t> cabins(32, encodeUltraCabin(100, 511, -512));
    for (size_t i = 0; i < table.size(); ++i) cabins[i] = encodeUltraCabin(table[i].first, 511, -512);
    // A = 1000 decodes to 1488 at scale 1; the next major 100 to 100 at scale 0.
    cabins[20] = encodeUltraCabin(1000, 5, -3);
    // A = 0 takes its first prediction from the next cabin.
    cabins[22] = encodeUltraCabin(0, 2, 511);
    // A prediction reaching below zero is no return, not a wrapped distance.
    cabins[24] = encodeUltraCabin(10, -100, 511);
    const ScanBytes previous = pilotdeck::test::encodeCapsule(64, false, pilotdeck::test::encodeUltraCabins(cabins));
    const ScanBytes next = pilotdeck::test::encodeCapsule(128, false, ScanBytes(128, 0));
    const Samples samples = decoded(ScanDecoder::answerUltraCapsules, concat({previous, next}));
    // Each of the 32 cabins yields three samples, the major and its two predictions, so cabin n
    // starts at sample 3 * n. Cabin 20 is checked at samples 60 to 62.
    ASSERT_EQ(samples.size(), 96u);
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(uint32_t{samples[3 * i].distance}, table[i].second * 4) << table[i].first;
        EXPECT_EQ(uint32_t{samples[3 * i + 1].distance}, 0u);
        EXPECT_EQ(uint32_t{samples[3 * i + 2].distance}, 0u);
    }
    EXPECT_EQ(uint32_t{samples[60].distance}, 1488u * 4);
    EXPECT_EQ(uint32_t{samples[61].distance}, (1488u + 10) * 4);
    EXPECT_EQ(uint32_t{samples[62].distance}, (100u - 3) * 4);
    EXPECT_EQ(uint32_t{samples[67].distance}, (100u + 2) * 4);
    EXPECT_EQ(uint32_t{samples[72].distance}, 40u);
    EXPECT_EQ(uint32_t{samples[73].distance}, 0u);
    // Below 40 quarter millimetres the correction is 7.5 degrees.
    EXPECT_EQ(samples[27], computed((65536 + 27 * 682 - 491520) >> 10, 0));
}

TEST_F(ScanDecoderTest, sample_frames_pass_on_a_good_crc_only)
{
    Samples records;
    for (uint16_t i = 0; i < 96; ++i) records.push_back(sample(static_cast<uint16_t>(100 * i), 4u * i, 0x3C, 0));
    const ScanBytes frame = pilotdeck::test::encodeSampleFrame(records.data(), 96);
    // Two stray bytes lead the frame and chunks of 100 split it, so the decoder has to find the
    // frame start and collect the rest over several calls. The records come back unchanged.
    EXPECT_EQ(decoded(ScanDecoder::answerSampleFrames, concat({{0x00, 0x5A}, frame}), 100), records);

    // The values are bit positions: 780 * 8 + 7 is the top bit of byte 780. A single flipped bit,
    // wherever it lies, has to discard the whole frame.
    for (size_t bit : {777u * 8, 780u * 8 + 7, 500u * 8}) {
        ScanBytes damaged = frame;
        damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_TRUE(decoded(ScanDecoder::answerSampleFrames, damaged).empty()) << bit;
    }
}

TEST_F(ScanDecoderTest, encoded_streams_come_back_one_revolution_after_the_first)
{
    using pilotdeck::test::encodeCapsules;
    // Three revolutions of 480 samples at 0.75 degree steps, 1 m to 1.479 m.
    Samples stream;
    // Three turns are needed to see one: the first is withheld, and the second is published only
    // when the third begins.
    for (uint32_t i = 0; i < 3 * 480; ++i) {
        const uint32_t step = i % 480;
        stream.push_back(sample(static_cast<uint16_t>(step * 65536 / 480), 4000 + 4 * step, 0x3C, step == 0));
    }
    struct Case {
        uint8_t type;
        ScanBytes bytes;
    } cases[] = {
        {ScanDecoder::answerStandardNodes, pilotdeck::test::encodeStandardNodes(stream)},
        {ScanDecoder::answerSampleFrames, pilotdeck::test::encodeSampleFrames(stream)},
        {ScanDecoder::answerExpressCapsules, encodeCapsules(ScanDecoder::answerExpressCapsules, stream)},
        {ScanDecoder::answerDenseCapsules, encodeCapsules(ScanDecoder::answerDenseCapsules, stream)},
        {ScanDecoder::answerUltraCapsules, encodeCapsules(ScanDecoder::answerUltraCapsules, stream)},
    };
    decoder.computeUltraDistanceConstant();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        decoder.resetForScan(true);
        EventRecorder recorder(events, {ScanDecoder::revolutionCompleted});
        // Pieces of 1024 bytes ignore the frame boundaries of the formats, so frames get split
        // between answers.
        for (size_t at = 0; at < c.bytes.size(); at += 1024) {
            const auto chunk = static_cast<uint32_t>(std::min<size_t>(1024, c.bytes.size() - at));
            decoder.decodeAnswer(c.type, c.bytes.data() + at, chunk);
        }
        ASSERT_GE(recorder.events().size(), 1u);
        const Samples revolution = messageSamples(recorder.events().front().message);
        // Capsule formats place samples by interpolation: a sample or two either way.
        EXPECT_NEAR(static_cast<double>(revolution.size()), 480.0, 2.0);
        EXPECT_EQ(uint32_t{revolution.front().flag}, 1);
        // Capsule formats start a revolution at the sample just before 0
        // degrees: the last of the previous turn may lead.
        size_t lead = 0;
        while (lead < revolution.size() && revolution[lead].distance > 5000) ++lead;
        EXPECT_LE(lead, 2u);
        // Distances in order; the ultra format predicts two of every three.
        const double tolerance = c.type == ScanDecoder::answerUltraCapsules ? 80.0 : 8.0;
        for (size_t k = lead; k < revolution.size(); ++k) {
            ASSERT_NEAR(revolution[k].distance, 4000.0 + 4 * (k - lead), tolerance) << k << " " << revolution[k];
        }
    }
}

} // namespace
