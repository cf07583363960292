/*
 * Drives the lidar driver through its public calls against an in-memory channel and checks the
 * bytes it sends, the results it returns and the answers it refuses. A test first sets replies by
 * command code or configuration key; a driver call then writes a request, the channel hands it to
 * the fixture's responder, and the reply comes back through the protocol to the waiting call. A
 * request without a set reply stays unanswered, which is how time-outs are produced, and some
 * tests push the answer in by hand to choose its moment. Replies are set from the test while the
 * responder may be reading them, so both sides take the fixture's mutex.
 */
#include "lidar/applet/kx_lidar.h"

#include "support/future_within.h"
#include "support/lidar/memory_channel.h"
#include "support/lidar/scan_encoders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using kx::applet::kxlidar::drv::DeviceInfo;
using kx::applet::kxlidar::drv::HealthInfo;
using kx::applet::kxlidar::drv::KXLidar;
using kx::applet::kxlidar::drv::SampleDurations;
using kx::applet::kxlidar::drv::ScanDecoder;
using kx::applet::kxlidar::drv::ScanMode;
using kx::applet::kxlidar::drv::ScanSample;
using kx::applet::kxlidar::net::KXLidarProtocol;
using pilotdeck::test::MemoryChannel;
using Bytes = std::vector<uint8_t>;

// The false marks a single answer, not a repeated stream, so the header is followed by exactly one
// payload of the size it states.
Bytes frame(uint8_t type, const Bytes& payload)
{
    Bytes bytes = pilotdeck::test::encodeAnswerHeader(type, static_cast<uint32_t>(payload.size()), false);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// Low byte first whatever the host's byte order: 0x1080 becomes 80 10 00 00.
Bytes le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// The left operand is taken by value and extended, so chained sums leave the named pieces
// untouched for later use.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the 20-byte device information payload: model, firmware low byte first, one further byte,
// then sixteen bytes A0 to AF. Tests lengthen or shorten it by one byte to get an answer that must
// be refused.
Bytes deviceInfo(uint8_t model, uint16_t firmware)
{
    Bytes info = {model, static_cast<uint8_t>(firmware), static_cast<uint8_t>(firmware >> 8), 7};
    for (uint8_t i = 0; i < 16; ++i) info.push_back(static_cast<uint8_t>(0xA0 + i));
    return info;
}

// Plays a lidar behind the in-memory channel: answers by command code, and
// configuration keys (with the mode id when there is one) by key, echoing the key.
class KXLidarTest : public ::testing::Test {
protected:
    // The responder is set before the channel opens, so even the first request finds it in place.
    void SetUp() override
    {
        channel.setResponder([this](const Bytes& written) { return respond(written); });
        channel.open();
    }

    // Replaces any earlier reply to the code, so a test can change the lidar's behaviour between
    // two commands. An empty reply means silence.
    void answer(uint8_t code, const Bytes& reply)
    {
        std::lock_guard<std::mutex> guard(mutex);
        replies[code] = reply;
    }
    // Mode -1 files the value under requests that carry no mode id; real ids are 16-bit and not
    // negative, so the two cannot collide.
    void conf(uint32_t key, int mode, const Bytes& value)
    {
        std::lock_guard<std::mutex> guard(mutex);
        confValues[{key, mode}] = value;
    }
    // A lidar of the early families without configuration keys.
    void oldLidar(uint16_t firmware) { answer(0x50, frame(0x04, deviceInfo(0x18, firmware))); }
    // A family 6 lidar, which lists its modes through configuration keys.
    void confLidar() { answer(0x50, frame(0x04, deviceInfo(0x61, 0x0120))); }
    // Sets the four values the driver reads for one mode: sample duration (0x71), largest distance
    // (0x74), answer type (0x75) and the name with its closing zero (0x7F). Leaving one out or
    // cutting it short makes that mode fail.
    void mode(int id, uint8_t answerType, const std::string& name)
    {
        conf(0x71, id, le32(0x1080));
        conf(0x74, id, le32(0x1080));
        conf(0x75, id, {answerType});
        conf(0x7F, id, Bytes(name.begin(), name.end()) + Bytes{0});
    }

    // The command code is the second byte of each request, behind A5; at() throws if a write is
    // shorter than that.
    std::vector<uint8_t> codes() const
    {
        std::vector<uint8_t> codes;
        for (const Bytes& write : channel.writes()) codes.push_back(write.at(1));
        return codes;
    }
    // Needs at least one earlier write, since back() on an empty list is undefined.
    Bytes lastWrite() const { return channel.writes().back(); }
    // False when nothing was written within the deadline.
    bool written() const
    {
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             channel.writes().empty() && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !channel.writes().empty();
    }
    // False when fewer answers were refused within the deadline.
    bool refusedWithin(uint64_t count) const
    {
        // The counter is polled instead of read once, because an answer may still be on its way
        // through decoding when the driver call returns.
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
             lidar.refusedAnswers() < count && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return lidar.refusedAnswers() >= count;
    }

    // Declaration order is construction order: the channel needs the protocol, and the driver
    // needs both.
    KXLidarProtocol protocol;
    MemoryChannel channel{protocol};
    KXLidar lidar{channel, protocol};

private:
    // Tries a configuration request by key and mode first. Without a match it falls back to the
    // reply for the command code, which lets a test answer 0x84 with a wrong key. No reply at all
    // returns an empty list, and the driver runs into its time-out.
    std::vector<Bytes> respond(const Bytes& written)
    {
        std::lock_guard<std::mutex> guard(mutex);
        const uint8_t code = written.at(1);
        // A5, the code, the length byte, four key bytes and the checksum make 8 bytes, the
        // shortest request that holds a key.
        if (code == 0x84 && written.size() >= 8) {
            const uint32_t key = kx::applet::kxlidar::drv::readLong(&written[3]);
            // Byte 2 is the payload length: 4 for a key alone, 6 with a mode id, which follows low
            // byte first, so 03 00 is mode 3. The length is checked before bytes 7 and 8 are read.
            const int modeId = written[2] >= 6 ? written[7] | (written[8] << 8) : -1;
            const auto found = confValues.find({key, modeId});
            if (found != confValues.end()) return {frame(0x20, le32(key) + found->second)};
        }
        const auto found = replies.find(code);
        if (found == replies.end() || found->second.empty()) return {};
        return {found->second};
    }

    std::mutex mutex;
    std::map<uint8_t, Bytes> replies;
    std::map<std::pair<uint32_t, int>, Bytes> confValues;
};

TEST_F(KXLidarTest, a_health_answer_counts_only_with_three_bytes)
{
    HealthInfo health;
    answer(0x52, frame(0x06, {2, 0x34}));
    EXPECT_EQ(lidar.getHealth(health), kx::ResultTimeout);
    answer(0x52, frame(0x06, {2, 0x34, 0x12, 0xFF}));
    EXPECT_EQ(lidar.getHealth(health), kx::ResultTimeout);
    // Both wrong lengths, two and four bytes, must be counted as refused; the exact 2 at the end
    // shows that the good answer adds nothing.
    EXPECT_TRUE(refusedWithin(2));
    answer(0x52, frame(0x06, {2, 0x34, 0x12}));
    ASSERT_EQ(lidar.getHealth(health), kx::ResultOk);
    EXPECT_EQ(health.status, 2);
    // The error code travels low byte first: 34 12 reads as 0x1234.
    EXPECT_EQ(health.errorCode, 0x1234);
    EXPECT_EQ(lastWrite(), (Bytes{0xA5, 0x52}));
    EXPECT_EQ(lidar.refusedAnswers(), 2u);
}

TEST_F(KXLidarTest, noise_before_the_answer_is_dropped_and_the_answer_still_taken)
{
    confLidar();
    const Bytes info = deviceInfo(0x61, 0x0120);
    DeviceInfo read;
    // Fills the cache with model 0x61, so the later 0x18 can come only from the second answer.
    ASSERT_EQ(lidar.getDeviceInfo(read), kx::ResultOk);
    // Another type, the right type too long and too short, then the answer.
    const Bytes tooShort(info.begin(), info.end() - 1);
    // Four frames arrive in one reply. The first three are refused without ending the wait, and
    // the fourth satisfies the same call.
    answer(0x50, frame(0x06, {0, 0, 0}) + frame(0x04, info + Bytes{0}) + frame(0x04, tooShort) +
                     frame(0x04, deviceInfo(0x18, 0x0110)));
    ASSERT_EQ(lidar.getDeviceInfo(read), kx::ResultOk);
    EXPECT_EQ(read.model, 0x18);
    EXPECT_EQ(lidar.cachedDeviceInfo().firmwareVersion, 0x0110);
    EXPECT_TRUE(refusedWithin(3));

    // Only noise: no answer within the time-out, and the cache keeps the last answer.
    answer(0x50, frame(0x04, Bytes(16383, 0xEE)));
    EXPECT_EQ(lidar.getDeviceInfo(read, 100), kx::ResultTimeout);
    EXPECT_TRUE(refusedWithin(4));
    EXPECT_EQ(lidar.cachedDeviceInfo().model, 0x18);
}

TEST_F(KXLidarTest, configuration_values_need_the_key_echoed)
{
    conf(0x71, 3, le32(0x1080));
    conf(0x74, 3, le32(0x1080));
    float value = 0;
    ASSERT_EQ(lidar.getScanModeUsPerSample(3, value), kx::ResultOk);
    // Durations are in 1/256 microsecond: 0x1080 is 4224, and 4224 / 256 = 16.5. The distance
    // below comes from the same raw value but without the fraction, 16.0.
    EXPECT_FLOAT_EQ(value, 16.5f);
    ASSERT_EQ(lidar.getScanModeMaxDistance(3, value), kx::ResultOk);
    EXPECT_FLOAT_EQ(value, 16.0f);
    // A5 84 06, key 71 00 00 00, mode 03 00, xor.
    const Bytes request = {0xA5, 0x84, 0x06, 0x74, 0x00, 0x00, 0x00, 0x03, 0x00};
    // The checksum is the xor of all bytes before it, A5 included; here it comes to 0x50.
    uint8_t sum = 0;
    for (uint8_t byte : request) sum ^= byte;
    EXPECT_EQ(lastWrite(), request + Bytes{sum});

    // No value is set for the count's key 0x70 yet, so the responder falls back to this reply,
    // which echoes 0x7C and must not be taken as the count.
    answer(0x84, frame(0x20, le32(0x7C) + Bytes{1, 0}));
    uint16_t count = 0;
    EXPECT_EQ(lidar.getScanModeCount(count), kx::ResultTimeout);
    // The key is now right, but the count needs two bytes and gets one.
    conf(0x70, -1, {4});
    EXPECT_EQ(lidar.getScanModeCount(count), kx::ResultTimeout);
    EXPECT_TRUE(refusedWithin(2)) << "another key's value, and too short a value";
}

TEST_F(KXLidarTest, old_firmware_offers_the_standard_mode_without_asking_for_durations)
{
    // 0x0110 is 272, just below the limit of 273, so the 476 expected below is built into the
    // driver.
    oldLidar(0x0110);
    std::vector<ScanMode> modes;
    ASSERT_EQ(lidar.getAllSupportedScanModes(modes), kx::ResultOk);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].id, 0);
    EXPECT_FLOAT_EQ(modes[0].usPerSample, 476.0f);
    EXPECT_FLOAT_EQ(modes[0].maxDistance, 16.0f);
    EXPECT_EQ(modes[0].answerType, 0x81);
    EXPECT_EQ(modes[0].name, "Standard");
    SampleDurations durations;
    ASSERT_EQ(lidar.getSampleDuration(durations), kx::ResultOk);
    EXPECT_EQ(durations.standard, 476);
    EXPECT_EQ(durations.express, 476);
    // Checked before the firmware changes, because the newer one makes the driver send 0x59 for
    // the durations.
    for (uint8_t code : codes()) EXPECT_EQ(code, 0x50);

    // From firmware 273 the express mode comes with the lidar's own durations.
    oldLidar(0x0111);
    // Two 16-bit values, low byte first: 00 02 is 512 for standard and 80 00 is 128 for express.
    answer(0x59, frame(0x15, {0x00, 0x02, 0x80, 0x00}));
    modes.clear();
    ASSERT_EQ(lidar.getAllSupportedScanModes(modes), kx::ResultOk);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_FLOAT_EQ(modes[0].usPerSample, 512.0f);
    EXPECT_EQ(modes[1].answerType, 0x82);
    EXPECT_FLOAT_EQ(modes[1].usPerSample, 128.0f);
    EXPECT_EQ(modes[1].name, "Express");
}

TEST_F(KXLidarTest, modes_are_listed_through_configuration_keys_until_one_fails)
{
    confLidar();
    conf(0x70, -1, {3, 0});
    mode(0, 0x81, "Standard");
    mode(1, 0x84, "Sensitivity");
    // Mode 2 gets a good duration, so its failure comes from the distance value that follows.
    conf(0x71, 2, le32(0x1080));
    // Too short a value: mode 2 fails.
    conf(0x74, 2, {1, 0});
    std::vector<ScanMode> modes;
    // The count promises three modes. The call fails at the third, yet the two read before it stay
    // in the list.
    EXPECT_EQ(lidar.getAllSupportedScanModes(modes), kx::ResultBadAnswer);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1].id, 1);
    EXPECT_EQ(modes[1].answerType, 0x84);
    EXPECT_EQ(modes[1].name, "Sensitivity");
    EXPECT_FLOAT_EQ(modes[1].usPerSample, 16.5f);
}

TEST_F(KXLidarTest, scans_start_with_the_payload_of_their_answer_type)
{
    confLidar();
    mode(0, 0x81, "Standard");
    mode(1, 0x82, "Express");
    mode(2, 0x85, "Boost");
    mode(3, 0x84, "Sensitivity");
    // The typical mode is 3, low byte first; the start without a mode id at the end of this test
    // depends on it.
    conf(0x7C, -1, {3, 0});
    // Too short ultra parameters: the built-in ones are used.
    answer(0x79, frame(0x14, {0, 1, 2}));
    // Type 0x81 starts with a bare code, 0x20 or 0x21 when forced. Types 0x82 and 0x85 send 0x82
    // with five zero bytes, and A5 ^ 82 ^ 05 gives the checksum 22. Type 0x84 puts the mode id
    // first in the payload, so mode 3 turns the checksum into 21.
    struct Case {
        uint16_t mode;
        bool force;
        Bytes request;
    } cases[] = {
        {0, false, {0xA5, 0x20}},
        {0, true, {0xA5, 0x21}},
        {1, false, {0xA5, 0x82, 0x05, 0, 0, 0, 0, 0, 0x22}},
        {2, false, {0xA5, 0x82, 0x05, 0, 0, 0, 0, 0, 0x22}},
        {3, false, {0xA5, 0x82, 0x05, 3, 0, 0, 0, 0, 0x21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ScanMode used;
        ASSERT_EQ(lidar.startScanExpress(c.force, c.mode, &used), kx::ResultOk);
        EXPECT_EQ(lastWrite(), c.request);
        EXPECT_EQ(used.id, c.mode);
        // The 16.5 microseconds of the mode reach the decoder as whole microseconds, 16.
        EXPECT_EQ(lidar.scan().sampleDuration(), 16u);
    }
    // The ultra mode asked for its parameters and, without a usable answer, took the defaults.
    EXPECT_EQ(channel.writes()[channel.writes().size() - 2], (Bytes{0xA5, 0x79}));
    EXPECT_EQ(lidar.scan().computeUltraDistanceConstant(), 98361);

    ScanMode typical;
    ASSERT_EQ(lidar.startScan(false, true, &typical), kx::ResultOk);
    EXPECT_EQ(typical.name, "Sensitivity");
    EXPECT_EQ(lastWrite(), (Bytes{0xA5, 0x82, 0x05, 3, 0, 0, 0, 0, 0x21}));
}

TEST_F(KXLidarTest, without_configuration_keys_the_typical_mode_follows_the_firmware)
{
    // 272 and 273 lie on either side of the limit. One driver serves both rounds, so the second
    // start must go by the new firmware and not by what the first one read.
    for (uint16_t firmware : {uint16_t{0x0110}, uint16_t{0x0111}}) {
        SCOPED_TRACE(firmware);
        oldLidar(firmware);
        answer(0x59, frame(0x15, {0xDC, 0x01, 0x80, 0x00}));
        ScanMode used;
        ASSERT_EQ(lidar.startScan(false, true, &used), kx::ResultOk);
        if (firmware < 273) {
            EXPECT_EQ(lastWrite(), (Bytes{0xA5, 0x20}));
            EXPECT_EQ(used.name, "Standard");
        } else {
            EXPECT_EQ(lastWrite(), (Bytes{0xA5, 0x82, 0x05, 0, 0, 0, 0, 0, 0x22}));
            EXPECT_EQ(used.name, "Express");
            // The mode reported is 1 although the request carries only zeros, because the id is
            // not sent for this answer type.
            EXPECT_EQ(used.id, 1);
        }
    }
}

TEST_F(KXLidarTest, waits_end_by_answer_or_time_out_and_a_late_answer_does_not_answer_the_next_command)
{
    // The answer comes only once the request is out and the wait without limit has begun.
    auto waiting = std::async(std::launch::async, [this] {
        kx::net::MessagePtr reply;
        const kx::Result result = lidar.sendCommandAndWait(0x52, KXLidar::healthAnswer, reply, kx::WaitForever);
        return result == kx::ResultOk && reply ? reply->length() : 0u;
    });
    ASSERT_TRUE(written());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    channel.pushRead(frame(0x06, {0, 0, 0}));
    EXPECT_EQ(pilotdeck::test::getWithin(std::move(waiting), "wait without limit"), 3u);

    // Too late for its waiter: stored and signalled, then cleared by the next command.
    HealthInfo health;
    EXPECT_EQ(lidar.getHealth(health), kx::ResultTimeout);
    channel.pushRead(frame(0x06, {1, 0, 0}));
    // The bytes being taken does not yet mean they are decoded; the pause after it lets the late
    // answer be stored before the next command goes out.
    ASSERT_TRUE(channel.waitReadsTaken());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kx::net::MessagePtr reply;
    // Nothing answers this command. A result of ok would mean that the stored late answer had been
    // handed to it.
    EXPECT_EQ(lidar.sendCommandAndWait(0x52, KXLidar::healthAnswer, reply, 100), kx::ResultTimeout);
}

TEST_F(KXLidarTest, an_answer_later_than_its_time_out_counts_within_the_least_answer_wait)
{
    // A second driver on the same channel, with a least answer wait of 10 s that outlasts the
    // request's own time-out.
    KXLidar patient{channel, protocol, std::chrono::seconds(10)};
    auto waiting = std::async(std::launch::async, [&patient] {
        HealthInfo health;
        // The -1 for failure cannot be mistaken for the pushed status, 2.
        return patient.getHealth(health) == kx::ResultOk ? health.status : -1;
    });
    ASSERT_TRUE(written());
    // Past the request's own 200 ms whatever the machine's load.
    std::this_thread::sleep_for(std::chrono::milliseconds(KXLidar::shortTimeoutMs + 100));
    channel.pushRead(frame(0x06, {2, 0, 0}));
    EXPECT_EQ(pilotdeck::test::getWithin(std::move(waiting), "late health answer"), 2);
}

TEST_F(KXLidarTest, motor_commands_return_the_send_result)
{
    // No reply is set for the motor commands, yet they succeed: their result tells of the sending
    // alone, which is why they fail once the channel is stopped.
    EXPECT_EQ(lidar.setMotorSpeed(600), kx::ResultOk);
    // 600 is 0x0258, sent as 58 02 behind the length byte 2.
    EXPECT_EQ(lastWrite(), (Bytes{0xA5, 0xA8, 0x02, 0x58, 0x02, 0xA5 ^ 0xA8 ^ 0x02 ^ 0x58 ^ 0x02}));
    EXPECT_EQ(lidar.setMotorPower(1023), kx::ResultOk);
    answer(0xFF, frame(0xFF, le32(1)));
    bool supported = false;
    ASSERT_EQ(lidar.checkMotorControlSupport(supported), kx::ResultOk);
    EXPECT_TRUE(supported);
    channel.stop();
    EXPECT_EQ(lidar.setMotorSpeed(600), kx::ResultFailed);
    EXPECT_EQ(lidar.setMotorPower(0), kx::ResultFailed);
}

TEST_F(KXLidarTest, a_started_scan_streams_revolutions_into_the_buffer)
{
    oldLidar(0x0110);
    std::vector<ScanSample> samples;
    // Three turns of ten samples, each turn opened by a sample with the start flag. The largest
    // angle, 9 * 6553 = 58977, still fits in 16 bits.
    for (uint32_t i = 0; i < 3 * 10; ++i) {
        samples.push_back({static_cast<uint16_t>((i % 10) * 6553), 4000 + 4 * (i % 10), 0x3C,
                           static_cast<uint8_t>(i % 10 == 0)});
    }
    // One header marked as repeated, with a payload size of 5, is followed by the samples without
    // further headers.
    answer(0x20, pilotdeck::test::encodeAnswerHeader(0x81, 5, true) + pilotdeck::test::encodeStandardNodes(samples));
    ASSERT_EQ(lidar.startScan(false, false), kx::ResultOk);
    std::vector<ScanSample> revolution(ScanDecoder::capacity);
    uint32_t count = 0;
    kx::Result result = kx::ResultTimeout;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         result != kx::ResultOk && std::chrono::steady_clock::now() < deadline;) {
        // The count goes in as the buffer's capacity and comes out as the number of samples, so it
        // is set again before each try.
        count = ScanDecoder::capacity;
        result = lidar.grabScanData(revolution.data(), count);
        if (result != kx::ResultOk) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(result, kx::ResultOk);
    EXPECT_EQ(count, 10u);
    // The tenth sample of a turn was given distance 4000 + 4 * 9 = 4036, so order and content are
    // checked as well as the count.
    EXPECT_EQ(uint32_t{revolution[9].distance}, 4036u);
}

} // namespace
