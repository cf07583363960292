// A TCP lidar against the fake lidar on 127.0.0.1: probe, connection, scan
// control and points, link loss, and a disconnect racing the loss; a probe
// of a peer that babbles only after the answer's time-out.
#include "framegrabber/lidar/tcp_lidar.h"

#include "lidar_test_helpers.h"
#include "thread_task_host.h"

#include "support/fake_lidar/fake_lidar.h"
#include "support/foreign_peer.h"
#include "support/gate.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using pilotdeck::test::eventually;
using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using pilotdeck::test::Gate;
using pilotdeck::test::StatusRecorder;
using pilotdeck::test::ThreadTaskHost;
using testing::ElementsAre;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::TCPLidar;

// Counts the entries of /proc/self/fd, so it needs Linux. The iterator's own descriptor is in each
// count alike, which leaves two counts comparable with each other.
size_t openDescriptors()
{
    return static_cast<size_t>(std::distance(boost::filesystem::directory_iterator("/proc/self/fd"),
                                             boost::filesystem::directory_iterator()));
}

// The position of the first request with the code, or the count when none came.
size_t positionOf(const std::vector<uint8_t>& codes, uint8_t code)
{
    // Since absence gives the count, a position below codes.size() proves that the request came,
    // and one equal to it that it did not.
    return static_cast<size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

uint16_t wordOf(const pilotdeck::test::LidarRequest& request)
{
    // The low byte comes first: 58 02 is 0x0258, or 600. With a payload shorter than two bytes
    // at() throws, so a request that never came fails the test instead of giving a number.
    return static_cast<uint16_t>(request.payload.at(0) | (request.payload.at(1) << 8));
}

// Each test gets a new fake, host and profile. A changed profile reaches the fake only through
// another load(), so tests that edit it load it again before they probe.
class TcpLidarTest : public testing::Test {
protected:
    void SetUp() override { fake->load(profile); }

    // Port 0 stands for the fake's own port and needs the fake alive. Tests that have reset the
    // fake, or that use another peer, pass a port.
    boost::shared_ptr<TCPLidar> makeLidar(uint16_t port = 0)
    {
        return boost::make_shared<TCPLidar>(port ? port : fake->port(), "127.0.0.1", host);
    }
    // The last request with the code.
    pilotdeck::test::LidarRequest lastRequest(uint8_t code) const
    {
        const auto requests = fake->requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->code == code) return *it;
        }
        // No match gives a request with an empty payload, on which wordOf throws.
        return {};
    }

    std::unique_ptr<FakeLidar> fake = FakeLidar::onTcp();
    boost::shared_ptr<ThreadTaskHost> host = boost::make_shared<ThreadTaskHost>();
    FakeLidarProfile profile;
};

TEST_F(TcpLidarTest, is_named_by_address_and_port_and_available_while_listening)
{
    auto lidar = makeLidar();
    EXPECT_EQ(lidar->getName().toStdString(), "127.0.0.1:" + std::to_string(fake->port()));
    EXPECT_EQ(lidar->getType(), ILidar::linkTcp);
    EXPECT_TRUE(lidar->isAvailable());
    // The port has to be read before the reset, since the fake is gone afterwards and the second
    // lidar must aim at the same, now closed, port.
    const uint16_t port = fake->port();
    fake.reset();
    EXPECT_FALSE(makeLidar(port)->isAvailable());
}

TEST_F(TcpLidarTest, opening_twice_or_closing_twice_touches_the_link_once)
{
    auto lidar = makeLidar();
    StatusRecorder statuses(*lidar);
    ASSERT_TRUE(lidar->openDevice());
    // The fake may take the connection a little after openDevice returns, so the test waits until
    // both ends are up.
    ASSERT_TRUE(eventually([&] { return fake->hasConnection(); }));
    EXPECT_TRUE(lidar->openDevice());
    EXPECT_TRUE(lidar->closeDevice());
    EXPECT_TRUE(lidar->closeDevice());
    EXPECT_EQ(statuses.statuses(), (std::vector<int>{ILidar::statusConnected, ILidar::statusDisconnected}));
    // The stop request 0x25 is sent by the close that really ends the link; a second one here
    // would mean that the repeated close had reached the wire.
    EXPECT_EQ(fake->requestCodes(), std::vector<uint8_t>{0x25}) << "one close, one stop";
}

TEST_F(TcpLidarTest, an_ip_configuration_is_sent_as_one_configuration_record)
{
    auto lidar = makeLidar();
    EXPECT_FALSE(lidar->setIpConfig({0x0A00A8C0, 0x00FFFFFF, 0x0100A8C0})) << "not connected";
    ASSERT_TRUE(lidar->openDevice());
    EXPECT_TRUE(lidar->setIpConfig({0x0A00A8C0, 0x00FFFFFF, 0x0100A8C0}));
    const auto request = lastRequest(0x85);
    // After four leading bytes come the three words in the order given, each with its low byte
    // first: 0x0A00A8C0 goes out as C0 A8 00 0A.
    EXPECT_EQ(request.payload, (std::vector<uint8_t>{0xC0, 0xCC, 0x01, 0x00, 0xC0, 0xA8, 0x00, 0x0A, 0xFF, 0xFF,
                                                     0xFF, 0x00, 0xC0, 0xA8, 0x00, 0x01}));
    lidar->closeDevice();
}

struct ProbeCase {
    const char* label;
    uint8_t model;
    const char* name;
    int minMotor;
    int maxMotor;
    const char* mac;
};

// Only the model byte differs between the rows, so the motor range and whether a MAC is read must
// follow from the model. The other texts are the same for each family.
TEST_F(TcpLidarTest, probe_reads_the_device_texts_and_closes_again)
{
    const ProbeCase cases[] = {
        {"family A: power control, no MAC", 0x18, "A1R8 (24)", 0, 1024, ""},
        {"family B: speed 480 to 900, no MAC", 0x61, "B1R1 (97)", 480, 900, ""},
        {"family C: speed 900 to 2400 and a MAC", 0x91, "C1R1 (145)", 900, 2400, "00-1A-2B-3C-4D-5E"},
    };
    for (const ProbeCase& c : cases) {
        profile.model = c.model;
        fake->load(profile);
        // A new lidar for each row keeps texts read from the previous model from passing for this
        // one's.
        auto lidar = makeLidar();
        StatusRecorder statuses(*lidar);
        ASSERT_TRUE(lidar->probe()) << c.label;
        EXPECT_EQ(lidar->getModel().toStdString(), c.name) << c.label;
        EXPECT_EQ(lidar->getMinMotorSpeed(), c.minMotor) << c.label;
        EXPECT_EQ(lidar->getMaxMotorSpeed(), c.maxMotor) << c.label;
        EXPECT_EQ(lidar->getMacAddress().toStdString(), c.mac) << c.label;
        EXPECT_TRUE(lidar->isMotorControlSupported()) << c.label;
        EXPECT_EQ(lidar->getSerialNumber().toStdString(), "0A1B2C3D4E5F60718293A4B5C6D7E8F9") << c.label;
        EXPECT_EQ(lidar->getFirmwareVersion().toStdString(), "1.29.7-rel") << c.label;
        EXPECT_EQ(lidar->getFirmwareBuildTime().toStdString(), "2024-05-01 12:30:00") << c.label;
        EXPECT_EQ(lidar->getHardwareVersion().toStdString(), "7") << c.label;
        EXPECT_EQ(lidar->getScanModes().size(), 3u) << c.label;
        // No mode was chosen in this test, so the current mode is the one the probe itself settled
        // on.
        EXPECT_EQ(lidar->getCurrentScanMode(), 2) << c.label;
        EXPECT_FLOAT_EQ(lidar->getTypicalRange(), 16.0f) << c.label;
        // The probe opens and closes the link by itself, which listeners see as exactly these two
        // changes.
        EXPECT_EQ(statuses.statuses(), (std::vector<int>{ILidar::statusConnected, ILidar::statusDisconnected}))
            << c.label;
    }
}

TEST_F(TcpLidarTest, without_extended_information_the_firmware_text_has_the_defaults)
{
    profile.extendedInfo = false;
    // The high byte is the major number and the low byte the minor one: 0x01 and 0x18 give 1 and
    // 24, hence "1.24" in the text below.
    profile.firmware = 0x0118;
    fake->load(profile);
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    EXPECT_EQ(lidar->getFirmwareVersion().toStdString(), "1.24.0-..");
    EXPECT_EQ(lidar->getFirmwareBuildTime().toStdString(), "?? ??");
}

// The receive thread looks for silence once a second, so the short silence
// time-out is overdue well before the unanswered request's wait ends.
TEST_F(TcpLidarTest, a_request_unanswered_past_the_silence_time_out_times_out_and_keeps_the_link)
{
    profile.extendedInfo = false;
    fake->load(profile);
    // With a look once a second, 2.5 seconds hold two looks that find the 100 ms exceeded. A
    // shorter wait could end before the first look and prove nothing.
    host->setLeastAnswerWait(std::chrono::milliseconds(2500));
    auto lidar = makeLidar();
    lidar->setSilenceTimeout(std::chrono::milliseconds(100));
    StatusRecorder statuses(*lidar);
    ASSERT_TRUE(lidar->probe()) << "failure kind " << vemo::kairon::pilot_deck::linkFailureOf(*lidar).kind;
    EXPECT_EQ(lidar->getFirmwareBuildTime().toStdString(), "?? ??") << "the extended information timed out";
    // Silence while a request is pending is that request's time-out and not a lost link, so the
    // probe goes on and closes normally.
    EXPECT_EQ(host->losses(), 0u);
    EXPECT_EQ(statuses.statuses(), (std::vector<int>{ILidar::statusConnected, ILidar::statusDisconnected}));
}

TEST_F(TcpLidarTest, old_firmware_starts_in_its_only_listed_mode)
{
    profile.model = 0x18;
    // 0x0110 is firmware 1.16, old enough that the lidar lists a single mode and is started with
    // request 0x20.
    profile.firmware = 0x0110;
    profile.motorSupport = false;
    fake->load(profile);
    fake->setScan(0x81, pilotdeck::test::revolutionSamples(360));
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    ASSERT_EQ(lidar->getScanModes().size(), 1u);
    EXPECT_EQ(lidar->getCurrentScanMode(), 0);
    EXPECT_FALSE(lidar->isMotorControlSupported());
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusScanning);
    // The duration is known although request 0x59 is never sent, as the end of the test checks, so
    // 476 is a value the lidar class supplies itself.
    EXPECT_EQ(lidar->getSampleDuration(), 476);
    ASSERT_TRUE(eventually([&] { return lidar->getScanFrequency() > 0; }));
    lidar->disconnect();
    const auto codes = fake->requestCodes();
    EXPECT_LT(positionOf(codes, 0x20), codes.size());
    EXPECT_EQ(positionOf(codes, 0x59), codes.size()) << "no sample duration request for old firmware";
}

TEST_F(TcpLidarTest, a_scan_runs_health_motor_start_then_stop_reset_and_disconnect)
{
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    StatusRecorder statuses(*lidar);
    ASSERT_TRUE(lidar->connect());
    EXPECT_TRUE(lidar->connect()) << "already running";
    // Drops what the probe and the connection sent, so the positions below belong to startScan
    // alone.
    fake->clearRequests();
    lidar->startScan();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusScanning);
    EXPECT_EQ(lidar->getHealthStatus(), ILidar::healthGood);
    auto codes = fake->requestCodes();
    EXPECT_LT(positionOf(codes, 0x52), positionOf(codes, 0xA8));
    EXPECT_LT(positionOf(codes, 0xA8), positionOf(codes, 0x82));
    // The three checks form a chain: health 0x52 before motor 0xA8 before scan start 0x82. As the
    // last one is present and the others come earlier, all three were sent.
    EXPECT_LT(positionOf(codes, 0x82), codes.size());
    EXPECT_EQ(wordOf(lastRequest(0xA8)), 600);
    lidar->startScan();
    EXPECT_EQ(fake->requestCodes(), codes) << "a scanning lidar starts nothing";

    fake->clearRequests();
    lidar->stopScan();
    EXPECT_EQ(lidar->getStatus(), ILidar::statusScanStopped);
    EXPECT_THAT(fake->requestCodes(), ElementsAre(0xA8, 0x25));
    // Stopping does not send 0 but 480, the lowest speed of this family, and sends it before the
    // stop request.
    EXPECT_EQ(wordOf(lastRequest(0xA8)), 480);
    fake->clearRequests();
    lidar->reset();
    // The reset request may reach the fake after reset() has returned, so the codes are compared
    // only once it has arrived.
    ASSERT_TRUE(fake->waitForRequest(0x40));
    EXPECT_THAT(fake->requestCodes(), ElementsAre(0xA8, 0x25, 0x40));
    fake->clearRequests();
    lidar->disconnect();
    EXPECT_THAT(fake->requestCodes(), ElementsAre(0x25));
    // The reset repeats the motor and stop requests on a scan that is already stopped, yet adds no
    // second scan stopped status.
    EXPECT_EQ(statuses.statuses(), (std::vector<int>{ILidar::statusConnected, ILidar::statusScanning,
                                                     ILidar::statusScanStopped, ILidar::statusDisconnected}));
}

TEST_F(TcpLidarTest, a_streamed_revolution_becomes_points_and_a_frequency)
{
    fake->setScan(0x81, pilotdeck::test::revolutionSamples(360));
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    lidar->setScanMode(0);
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    ASSERT_EQ(lidar->getCurrentScanMode(), 0);
    ASSERT_TRUE(eventually([&] { return !lidar->getScanPoints().empty(); }));
    const auto points = lidar->getScanPoints();
    ASSERT_EQ(points.size(), 270u);
    EXPECT_NEAR(points[0].angle, 0.0f, 0.05f);
    // Distances are streamed in quarter millimetres: the first sample's 4000 becomes 1000 mm.
    EXPECT_FLOAT_EQ(points[0].distance, 1000.0f);
    EXPECT_EQ(points[0].quality, 0x3C);
    // Sample 1 has the angle 65536 / 360 = 182 after truncation, which is 182 * 360 / 65536 =
    // 0.9998 degrees, hence the tolerance.
    EXPECT_NEAR(points[1].angle, 1.0f, 0.05f);
    // The frequency counts all 360 samples of the revolution and not just the 270 with a return:
    // 476 us * 360 = 171360 us, about 5.84 turns a second.
    EXPECT_NEAR(lidar->getScanFrequency(), 1000000.0f / (476.0f * 360.0f), 1e-3f);
    lidar->stopScan();
    EXPECT_EQ(lidar->getScanFrequency(), 0.0f);
    lidar->disconnect();
}

TEST_F(TcpLidarTest, a_health_error_ends_the_connection_without_a_scan)
{
    profile.health = 2;
    fake->load(profile);
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    ASSERT_TRUE(lidar->connect());
    lidar->startScan();
    EXPECT_EQ(lidar->getHealthStatus(), ILidar::healthError);
    // The connection may still be closing when startScan returns, so the status is waited for.
    EXPECT_TRUE(eventually([&] { return lidar->getStatus() == ILidar::statusDisconnected; }));
    lidar->disconnect();
    // Read after the disconnect, when no more requests follow, so a missing 0x82 means that the
    // scan was never started.
    EXPECT_EQ(positionOf(fake->requestCodes(), 0x82), fake->requestCodes().size());
}

TEST_F(TcpLidarTest, connect_to_nothing_is_false_and_leaves_the_lidar_disconnected)
{
    const uint16_t port = fake->port();
    fake.reset();
    auto lidar = makeLidar(port);
    StatusRecorder statuses(*lidar);
    EXPECT_FALSE(lidar->connect());
    EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
    EXPECT_TRUE(statuses.statuses().empty());
    // startScan without a connection has to be a quiet no-op: no status is emitted and no
    // connection is attempted on its behalf.
    lidar->startScan();
    EXPECT_TRUE(statuses.statuses().empty()) << "a disconnected lidar starts nothing";
}

struct MotorCase {
    const char* label;
    uint8_t model;
    int value;
    uint8_t command;
    uint16_t sent;
};

// The model decides both the request and the range: speeds go out as 0xA8, power as 0xF0. The
// value -5 ends at opposite ends: as a speed it is taken as unsigned, exceeds 900 and becomes 900,
// while as power it becomes 0.
TEST_F(TcpLidarTest, motor_values_are_clamped_to_the_lidars_own_range)
{
    const MotorCase cases[] = {
        {"family C runs up to 2400", 0x91, 2000, 0xA8, 2000},
        {"family C runs from 900", 0x91, 100, 0xA8, 900},
        {"family B stops at 900", 0x61, 2000, 0xA8, 900},
        {"family B starts at 480", 0x61, 100, 0xA8, 480},
        {"a negative speed is a large unsigned one", 0x61, -5, 0xA8, 900},
        {"power below 0", 0x18, -5, 0xF0, 0},
        {"power above 1024", 0x18, 5000, 0xF0, 1024},
    };
    for (const MotorCase& c : cases) {
        profile.model = c.model;
        fake->load(profile);
        auto lidar = makeLidar();
        ASSERT_TRUE(lidar->probe()) << c.label;
        ASSERT_TRUE(lidar->connect()) << c.label;
        lidar->setMotorSpeed(c.value);
        ASSERT_TRUE(fake->waitForRequest(c.command)) << c.label;
        EXPECT_EQ(wordOf(lastRequest(c.command)), c.sent) << c.label;
        lidar->disconnect();
        // Without this, the next row's wait could be met by this row's request and compare the
        // wrong value.
        fake->clearRequests();
    }
}

TEST_F(TcpLidarTest, a_closed_link_gives_status_one_one_notice_and_releases_the_socket)
{
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    // The probe's connection must be gone on the fake's side too before the baseline is counted,
    // or the later comparison would start from a number that is too high.
    ASSERT_TRUE(eventually([&] { return !fake->hasConnection(); }));
    const size_t descriptors = openDescriptors();
    StatusRecorder statuses(*lidar);
    ASSERT_TRUE(lidar->connect());
    fake->closeLink();
    ASSERT_TRUE(host->waitLosses(1));
    EXPECT_EQ(lidar->getStatus(), ILidar::statusLinkLost);
    EXPECT_FALSE(lidar->isConnected());
    lidar->disconnect();
    EXPECT_EQ(host->losses(), 1u);
    EXPECT_EQ(statuses.statuses(), (std::vector<int>{ILidar::statusConnected, ILidar::statusLinkLost}));
    // The socket may be released shortly after the loss is announced, so the count is given time
    // to return to the baseline.
    EXPECT_TRUE(eventually([&] { return openDescriptors() == descriptors; })) << openDescriptors() << " open";
    EXPECT_TRUE(lidar->closeDevice()) << "closing a lost lidar";
    EXPECT_EQ(statuses.statuses().size(), 2u) << "emits nothing";
    // The lost link was released, so the lidar connects again.
    ASSERT_TRUE(lidar->connect());
    EXPECT_EQ(lidar->getStatus(), ILidar::statusConnected);
    lidar->disconnect();
}

TEST_F(TcpLidarTest, a_disconnect_racing_the_link_loss_never_deadlocks)
{
    auto lidar = makeLidar();
    ASSERT_TRUE(lidar->probe());
    // Which side wins depends on timing, so the race is run ten times, each on a new connection of
    // the same lidar.
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(lidar->connect()) << round;
        Gate ended;
        // The disconnect runs on its own thread so that a deadlock shows as a gate that never
        // opens and not as a test that hangs.
        std::thread racer([&] {
            lidar->disconnect();
            ended.open();
        });
        fake->closeLink();
        const bool done = ended.wait();
        if (done) {
            racer.join();
        } else {
            // Joining a stuck thread would hang the test, and destroying a joinable std::thread
            // ends the process. The assertion comes after this choice because it returns from the
            // test when it fails.
            racer.detach();
        }
        ASSERT_TRUE(done) << "round " << round;
        EXPECT_FALSE(lidar->isConnected()) << round;
        // The fake takes the close before the next connection.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// It never hangs up: the bound's bytes end the listening on after the probe, not the verdict wait.
TEST_F(TcpLidarTest, a_peer_that_babbles_late_is_named_another_protocol_at_the_byte_bound)
{
    using pilotdeck::test::ForeignPeer;
    using vemo::kairon::pilot_deck::LidarBase;
    using vemo::kairon::pilot_deck::LidarLinkFailure;
    ForeignPeer babbler(ForeignPeer::Speech::randomBytes, std::chrono::milliseconds(300));
    // With no least wait the probe gives up before the peer's first bytes at 300 ms, which leaves
    // the verdict to the listening.
    host->setLeastAnswerWait(std::chrono::milliseconds(0));
    auto lidar = makeLidar(babbler.port());
    // Far longer than the bytes need, so that the cause of the end can be told from the time: less
    // than half of it, 15 seconds, cannot be the wait running out.
    const std::chrono::seconds verdictWait(30);
    lidar->setVerdictWait(verdictWait);
    EXPECT_FALSE(lidar->probe());
    ASSERT_TRUE(lidar->awaitsVerdict()) << "the peer spoke within the probe's time-out";
    // Never set, so the listening cannot end by being told to stop.
    const std::atomic<bool> stop{false};
    const auto started = std::chrono::steady_clock::now();
    const LidarLinkFailure failure = lidar->listenForVerdict(stop);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    EXPECT_LT(took.count(), std::chrono::milliseconds(verdictWait / 2).count()) << "milliseconds the listening took";
    EXPECT_EQ(failure.kind, LidarLinkFailure::otherProtocol) << failure.details.toStdString();
    // The verdict is both returned and kept on the lidar, where a later reader of the failure
    // finds it.
    EXPECT_EQ(vemo::kairon::pilot_deck::linkFailureOf(*lidar).kind, LidarLinkFailure::otherProtocol);
    EXPECT_FALSE(lidar->isConnected()) << "the listening leaves the link open";
    // Fewer bytes than the bound would mean that the listening ended for another reason.
    EXPECT_GE(babbler.bytesSent(), LidarBase::otherProtocolBound);
}

} // namespace
