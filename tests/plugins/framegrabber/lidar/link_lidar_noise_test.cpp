// Hostile input on the lidar links, one table over TCP, UDP and a socat pty:
// noise where the device information answer belongs is refused and counted
// and leaves what the lidar read before; an empty datagram does not end a
// UDP scan; a TCP or UDP peer silent during a scan is reported as a lost
// link that stopped answering, an idle one is not.
#include "framegrabber/lidar/i_lidar_link_report.h"
#include "framegrabber/lidar/serial_port_lidar.h"
#include "framegrabber/lidar/tcp_lidar.h"
#include "framegrabber/lidar/udp_lidar.h"

#include "lidar_test_helpers.h"
#include "thread_task_host.h"

#include "support/fake_lidar/fake_lidar.h"
#include "support/lidar/scan_encoders.h"
#include "support/socat_pty_pair.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <random>
#include <thread>

namespace {

using pilotdeck::test::eventually;
using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using pilotdeck::test::revolutionSamples;
using pilotdeck::test::SocatPtyPair;
using pilotdeck::test::StatusRecorder;
using pilotdeck::test::ThreadTaskHost;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarBase;
using Bytes = FakeLidar::Bytes;

constexpr uint8_t codeDeviceInfo = 0x50;
constexpr uint8_t answerDeviceInfo = 0x04;
constexpr auto shortSilence = std::chrono::milliseconds(300);
// Long enough for the receive thread to have weighed a silence of shortSilence.
constexpr auto pastSilenceCheck = shortSilence + 2 * std::chrono::milliseconds(kx::net::UDPChannel::readableWaitMs);

enum class Link { tcp, udp, pty };
enum class Fault { randomNoise, header16383, wrongLength, emptyDatagramMidScan, silenceMidScan, idleSilence };

struct NoiseCase {
    const char* label;
    Link link;
    Fault fault;
};

void PrintTo(const NoiseCase& row, std::ostream* out)
{
    *out << row.label;
}

Bytes answerFrame(uint8_t type, const Bytes& payload)
{
    Bytes frame = pilotdeck::test::encodeAnswerHeader(type, static_cast<uint32_t>(payload.size()), false);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// Bytes in place of an answer, and how many answers they frame.
struct Noise {
    Bytes bytes;
    uint64_t answers = 0;
};

// About 4 KiB of seeded random bytes framing answers of type 04 with random
// lengths (never 20). The bytes between frames hold no A5, so every frame is
// decoded, and the last frame ends the noise, so nothing is left half read.
Noise randomNoise()
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<uint32_t> length(21, 200);
    Noise noise;
    while (noise.bytes.size() < 4096) {
        for (int i = byte(random) / 4; i > 0; --i) noise.bytes.push_back(static_cast<uint8_t>(byte(random) % 0xA5));
        Bytes payload(length(random));
        for (uint8_t& b : payload) b = static_cast<uint8_t>(byte(random));
        const Bytes frame = answerFrame(answerDeviceInfo, payload);
        noise.bytes.insert(noise.bytes.end(), frame.begin(), frame.end());
        ++noise.answers;
    }
    return noise;
}

Noise noiseOf(Fault fault)
{
    switch (fault) {
    case Fault::header16383:
        return {answerFrame(answerDeviceInfo, Bytes(16383, 0x5C)), 1};
    case Fault::wrongLength:
        return {answerFrame(answerDeviceInfo, Bytes(21, 0x11)), 1};
    default:
        return randomNoise();
    }
}

// The same revolution farther away: 1000 mm becomes 1000 + extra.
std::vector<pilotdeck::test::ScanSample> fartherBy(uint32_t extraMillimetres)
{
    auto samples = revolutionSamples(360);
    for (auto& sample : samples) {
        if (sample.distance != 0) sample.distance += 4 * extraMillimetres;
    }
    return samples;
}

class LinkLidarNoiseTest : public testing::TestWithParam<NoiseCase> {
protected:
    void SetUp() override
    {
        switch (GetParam().link) {
        case Link::tcp: {
            fake = FakeLidar::onTcp();
            auto tcp = boost::make_shared<vemo::kairon::pilot_deck::TCPLidar>(fake->port(), "127.0.0.1", host);
            setSilenceTimeout = [tcp](std::chrono::milliseconds timeout) { tcp->setSilenceTimeout(timeout); };
            lidar = tcp;
            break;
        }
        case Link::udp: {
            fake = FakeLidar::onUdp();
            auto udp = boost::make_shared<vemo::kairon::pilot_deck::UDPLidar>(fake->port(), "127.0.0.1", host);
            setSilenceTimeout = [udp](std::chrono::milliseconds timeout) { udp->setSilenceTimeout(timeout); };
            lidar = udp;
            break;
        }
        case Link::pty:
            pair = std::make_unique<SocatPtyPair>();
            fake = FakeLidar::onPty(pair->farEnd());
            lidar = boost::make_shared<vemo::kairon::pilot_deck::SerialPortLidar>(
                pilotdeck::test::portNameOf(pair->nearEnd()), 115200, host);
            break;
        }
        fake->load(profile);
        ASSERT_TRUE(lidar->probe());
        serial = lidar->getSerialNumber();
        model = lidar->getModel();
    }

    void TearDown() override
    {
        if (lidar) lidar->disconnect();
    }

    void expectDeviceInfoKept() const
    {
        EXPECT_EQ(lidar->getSerialNumber(), serial);
        EXPECT_EQ(lidar->getModel(), model);
    }

    // Points of a revolution whose first return lies at the distance.
    bool seesRevolutionAt(float millimetres) const
    {
        return eventually([&] {
            const auto points = lidar->getScanPoints();
            return !points.empty() && points.front().distance == millimetres;
        });
    }

    FakeLidarProfile profile;
    std::unique_ptr<SocatPtyPair> pair;
    std::unique_ptr<FakeLidar> fake;
    boost::shared_ptr<ThreadTaskHost> host = boost::make_shared<ThreadTaskHost>();
    boost::shared_ptr<LidarBase> lidar;
    std::function<void(std::chrono::milliseconds)> setSilenceTimeout;
    QString serial;
    QString model;
};

TEST_P(LinkLidarNoiseTest, noise_is_refused_and_what_the_lidar_had_stays)
{
    const Fault fault = GetParam().fault;
    if (fault == Fault::emptyDatagramMidScan) {
        fake->setScan(0x81, revolutionSamples(360));
        lidar->setScanMode(0);
        ASSERT_TRUE(lidar->connect());
        lidar->startScan();
        ASSERT_TRUE(seesRevolutionAt(1000.0f));
        fake->send({});
        fake->continueScan(0x81, fartherBy(500));
        EXPECT_TRUE(seesRevolutionAt(1500.0f)) << "the scan goes on after the empty datagram";
        EXPECT_EQ(lidar->getStatus(), ILidar::statusScanning);
        EXPECT_EQ(host->losses(), 0u);
        return;
    }
    if (fault == Fault::silenceMidScan || fault == Fault::idleSilence) {
        setSilenceTimeout(shortSilence);
        fake->setScan(0x81, revolutionSamples(360));
        lidar->setScanMode(0);
        StatusRecorder statuses(*lidar);
        ASSERT_TRUE(lidar->connect());
        if (fault == Fault::idleSilence) {
            // Waiting out a negative: a slow machine can only hide the fault.
            std::this_thread::sleep_for(pastSilenceCheck);
            EXPECT_EQ(lidar->getStatus(), ILidar::statusConnected) << "an idle lidar sends nothing";
            EXPECT_EQ(host->losses(), 0u);
        }
        lidar->startScan();
        ASSERT_TRUE(seesRevolutionAt(1000.0f)) << "the lidar answers the scan's requests";
        // The stream's four revolutions have gone out; the lidar falls silent mid-scan.
        ASSERT_TRUE(host->waitLosses(1)) << "a peer silent during a scan is a lost link";
        EXPECT_EQ(host->losses(), 1u);
        EXPECT_EQ(lidar->getStatus(), ILidar::statusLinkLost);
        EXPECT_EQ(lidar->linkFailure().kind, vemo::kairon::pilot_deck::LidarLinkFailure::noAnswer)
            << "a silent lidar is no closed connection";
        EXPECT_EQ(statuses.statuses(), (std::vector<int>{ILidar::statusConnected, ILidar::statusScanning,
                                                         ILidar::statusLinkLost}));
        expectDeviceInfoKept();
        return;
    }

    const Noise noise = noiseOf(fault);
    fake->answerBytes(codeDeviceInfo, noise.bytes);
    host->setLeastAnswerWait(std::chrono::milliseconds(0));
    EXPECT_FALSE(lidar->probe()) << "noise is no device information";
    host->setLeastAnswerWait(pilotdeck::test::patientAnswerWait);
    // Once all are counted the noise has been read, so none of it meets the next request.
    EXPECT_TRUE(eventually([&] { return lidar->refusedAnswers() == noise.answers; }))
        << lidar->refusedAnswers() << " of " << noise.answers << " refused";
    expectDeviceInfoKept();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusConnected) << "the link stays";
    EXPECT_EQ(host->losses(), 0u);

    // The link still carries the lidar's own answer.
    profile.serial[0] = 0x99;
    fake->load(profile);
    ASSERT_TRUE(lidar->probe());
    EXPECT_EQ(lidar->getSerialNumber().left(2).toStdString(), "99");
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
}

const NoiseCase cases[] = {
    {"tcp_random_noise", Link::tcp, Fault::randomNoise},
    {"tcp_header_of_16383_bytes_of_type_04", Link::tcp, Fault::header16383},
    {"tcp_type_04_of_21_bytes", Link::tcp, Fault::wrongLength},
    {"tcp_silence_past_the_time_out_mid_scan", Link::tcp, Fault::silenceMidScan},
    {"tcp_idle_past_the_silence_time_out_stays_connected", Link::tcp, Fault::idleSilence},
    {"udp_random_noise", Link::udp, Fault::randomNoise},
    {"udp_header_of_16383_bytes_of_type_04", Link::udp, Fault::header16383},
    {"udp_type_04_of_21_bytes", Link::udp, Fault::wrongLength},
    {"udp_empty_datagram_mid_scan", Link::udp, Fault::emptyDatagramMidScan},
    {"udp_silence_past_the_time_out_mid_scan", Link::udp, Fault::silenceMidScan},
    {"udp_idle_past_the_silence_time_out_stays_connected", Link::udp, Fault::idleSilence},
    {"pty_random_noise", Link::pty, Fault::randomNoise},
    {"pty_header_of_16383_bytes_of_type_04", Link::pty, Fault::header16383},
    {"pty_type_04_of_21_bytes", Link::pty, Fault::wrongLength},
};

INSTANTIATE_TEST_SUITE_P(Links, LinkLidarNoiseTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<NoiseCase>& info) { return std::string(info.param.label); });

} // namespace
