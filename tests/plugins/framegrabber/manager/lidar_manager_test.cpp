// The lidar manager against the fake lidar: listing by probe, existing names,
// the prune, lost links, the pool's growth and stop.
#include "framegrabber/manager/lidar_manager.h"

#include "../lidar/lidar_test_helpers.h"

#include "support/app/gui_thread_hold.h"
#include "support/fake_lidar/fake_lidar.h"
#include "support/fake_robot.h"
#include "support/foreign_peer.h"
#include "support/socat_pty_pair.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/optional.hpp>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using pilotdeck::test::eventually;
using pilotdeck::test::FakeLidar;
using pilotdeck::test::FakeLidarProfile;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarManager;
using vemo::kairon::pilot_deck::LidarManagerSettings;
using vemo::kairon::pilot_deck::LidarPtr;

// Counts the manager's signals on whichever thread emits them.
struct SignalCounts {
    // The connections last as long as the manager, not this object, and the lambdas hold `this`. A
    // test therefore calls stop() while its counts still exist.
    explicit SignalCounts(LidarManager& manager)
    {
        QObject::connect(&manager, &LidarManager::lidarAdded, &manager, [this](const LidarPtr&) { ++added; },
                         Qt::DirectConnection);
        QObject::connect(&manager, &LidarManager::lidarRemoved, &manager, [this](const LidarPtr&) { ++removed; },
                         Qt::DirectConnection);
        QObject::connect(&manager, &LidarManager::lidarExist, &manager,
                         [this](const QString& name) {
                             ++existing;
                             lastExisting = name;
                         },
                         Qt::DirectConnection);
    }
    // Atomic because a direct connection runs the lambda on the emitting thread, which may be
    // another than the one that checks the count.
    std::atomic<int> added{0};
    std::atomic<int> removed{0};
    std::atomic<int> existing{0};
    // Not atomic, unlike the counts: read it when no signal can be on its way.
    QString lastExisting;
};

std::unique_ptr<FakeLidar> tcpFake()
{
    auto fake = FakeLidar::onTcp();
    fake->load(FakeLidarProfile());
    return fake;
}

// The settings are moved into the manager, so a test fills them in before this call; a later
// change to its own copy has no effect.
boost::shared_ptr<LidarManager> makeManager(LidarManagerSettings settings = {})
{
    return boost::make_shared<LidarManager>(nullptr, std::move(settings));
}

TEST(LidarManager, lists_a_serial_lidar_at_its_baud_and_names_an_existing_one_without_probing)
{
    pilotdeck::test::SocatPtyPair pair;
    auto fake = FakeLidar::onPty(pair.farEnd(), pair.nearEnd(), 115200);
    fake->load(FakeLidarProfile());
    const std::string device = boost::filesystem::canonical(pair.nearEnd()).string();
    // The pair's near end may be a link, so its real path is taken and "/dev/" cut off:
    // "/dev/pts/3" becomes "pts/3", the form in which ports are listed and lidars named.
    const QString port = QString::fromStdString(device.substr(5));
    LidarManagerSettings settings;
    settings.extraSerialPorts << port;
    auto manager = makeManager(settings);
    SignalCounts counts(*manager);

    EXPECT_TRUE(manager->listSerialPorts().contains(port));
    ASSERT_TRUE(manager->connectSerialLidar(port));
    EXPECT_EQ(counts.added, 1);
    ASSERT_EQ(manager->lidars().size(), 1u);
    EXPECT_EQ(manager->lidars()[0]->getName(), port);

    // Forgets the first probe's requests, so whatever is recorded from here on comes from the
    // second connect.
    fake->clearRequests();
    EXPECT_TRUE(manager->connectSerialLidar(port));
    EXPECT_EQ(counts.existing, 1);
    EXPECT_EQ(counts.lastExisting, port);
    EXPECT_TRUE(fake->requests().empty()) << "a listed port is not probed again";
    EXPECT_EQ(counts.added, 1);

    // Put after "/dev/" this path would lead to /etc/passwd. The name has to be matched with the
    // listing before anything is opened.
    EXPECT_FALSE(manager->connectSerialLidar("pts/../../etc/passwd")) << "only listed ports are opened";
    manager->stop();
}

TEST(LidarManager, a_tcp_lidar_whose_probe_fails_is_not_listed)
{
    auto manager = makeManager();
    SignalCounts counts(*manager);
    EXPECT_FALSE(manager->connectTcpLidar("127.0.0.1", pilotdeck::test::FakeRobot::unusedPort()));
    EXPECT_TRUE(manager->lidars().empty());
    EXPECT_EQ(counts.added, 0);

    auto fake = tcpFake();
    ASSERT_TRUE(manager->connectTcpLidar("127.0.0.1", fake->port()));
    // A second connect to a listed address succeeds, but is told as existing and not as added.
    EXPECT_TRUE(manager->connectTcpLidar("127.0.0.1", fake->port()));
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.existing, 1);
    // Listed lidars hold their manager: stop lets them go, as finalize does.
    manager->stop();
}

// The peers that answer late do so after the device information's 60 ms, as
// a loaded machine's server does: their verdict comes after the probe, as the
// program's own listening on hears it.
TEST(LidarManager, a_peer_of_another_protocol_is_named_so_and_only_silence_gave_no_answer)
{
    using pilotdeck::test::ForeignPeer;
    using vemo::kairon::pilot_deck::LidarLinkFailure;
    // Well past the 60 ms of the probe, so these two peers speak when connectTcpLidar has already
    // returned false.
    const std::chrono::milliseconds late(300);
    ForeignPeer babbling(ForeignPeer::Speech::randomBytes);
    ForeignPeer http(ForeignPeer::Speech::http);
    ForeignPeer lateHttp(ForeignPeer::Speech::http, late);
    ForeignPeer lateBurst(ForeignPeer::Speech::randomBurst, late);
    auto silent = tcpFake();
    silent->setSilent(true);
    const struct {
        const char* name;
        uint16_t port;
        LidarLinkFailure::Kind kind;
    } cases[] = {
        {"random bytes", babbling.port(), LidarLinkFailure::otherProtocol},
        {"an HTTP server", http.port(), LidarLinkFailure::otherProtocol},
        {"an HTTP server's 400, late, then a hang-up", lateHttp.port(), LidarLinkFailure::otherProtocol},
        {"random bytes, late, then a hang-up", lateBurst.port(), LidarLinkFailure::otherProtocol},
        {"a lidar that says nothing", silent->port(), LidarLinkFailure::noAnswer},
    };
    auto manager = makeManager();
    for (const auto& peer : cases) {
        SCOPED_TRACE(peer.name);
        // A list, not a flag, so a second report for the same peer would show. The callback fills
        // it by reference after the connect has returned, so it has to outlive the wait below.
        std::vector<LidarLinkFailure> reports;
        EXPECT_FALSE(manager->connectTcpLidar("127.0.0.1", peer.port,
                                              [&](const LidarLinkFailure& failure) { reports.push_back(failure); }));
        // qWaitFor goes on processing events, so a report handed over to this thread can arrive; a
        // plain sleep would hold it back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, pilotdeck::test::verdictDeadline.count()));
        // Said once.
        QCoreApplication::processEvents();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, peer.kind) << reports[0].details.toStdString();
    }
    // Makes sure these verdicts rest on bytes that were really sent, and not on the hang-up alone.
    for (const ForeignPeer* peer : {&http, &lateHttp, &lateBurst})
        EXPECT_GT(peer->bytesSent(), 0u) << "a peer never answered";
    EXPECT_TRUE(manager->lidars().empty());
    manager->stop();
}

// The probe's own 60 ms on the GUI thread, and no more: the verdict is
// listened for on the pool.
TEST(LidarManager, the_probe_of_a_silent_tcp_peer_holds_the_gui_thread_no_longer_than_its_time_out)
{
    using vemo::kairon::pilot_deck::LidarLinkFailure;
    auto silent = tcpFake();
    silent->setSilent(true);
    auto manager = makeManager();
    boost::optional<LidarLinkFailure> report;
    pilotdeck::test::GuiThreadHold hold;
    // Started from a timer, so the connect runs inside serveUntil, where the hold is measured.
    // Called directly it would be over before the measuring began.
    QTimer::singleShot(20, [&] {
        manager->connectTcpLidar("127.0.0.1", silent->port(), [&](const LidarLinkFailure& failure) { report = failure; });
    });
    ASSERT_TRUE(hold.serveUntil([&] { return report.has_value(); }, pilotdeck::test::verdictDeadline));
    EXPECT_EQ(report->kind, LidarLinkFailure::noAnswer);
    // The probe's 60 ms and 40 ms to spare for scheduling; a verdict awaited on this thread would
    // go beyond it.
    EXPECT_LE(hold.longest().count(), 100) << "milliseconds the GUI thread served no timer";
    manager->stop();
}

// A stop ends the listening at once and says nothing any more.
TEST(LidarManager, stop_ends_a_probes_listening_without_a_word)
{
    auto silent = tcpFake();
    silent->setSilent(true);
    auto manager = makeManager();
    bool reported = false;
    // The probe has failed when this returns, but the listening for a verdict goes on, and that is
    // what stop has to end.
    manager->connectTcpLidar("127.0.0.1", silent->port(), [&](const auto&) { reported = true; });
    const auto started = std::chrono::steady_clock::now();
    manager->stop();
    // Half the verdict's wait: a stop that let the listening run out would take longer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, vemo::kairon::pilot_deck::TCPLidar::verdictWait / 2);
    // Delivers whatever the stop may have left in the queue, so a late report would be caught by
    // the check below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(reported);
}

TEST(LidarManager, prune_keeps_connected_and_udp_lidars_and_drops_gone_ones_once)
{
    auto manager = makeManager();
    SignalCounts counts(*manager);
    auto connectedFake = tcpFake();
    auto goneFake = tcpFake();
    auto udpFake = FakeLidar::onUdp();
    udpFake->load(FakeLidarProfile());
    ASSERT_TRUE(manager->connectTcpLidar("127.0.0.1", connectedFake->port()));
    ASSERT_TRUE(manager->connectTcpLidar("127.0.0.1", goneFake->port()));
    ASSERT_TRUE(manager->connectUdpLidar("127.0.0.1", udpFake->port()));
    // A copy in the order of connecting: 0 stays connected, 1 loses its fake, 2 is the UDP lidar.
    // It keeps the removed lidar alive, and the indices stay good after the prune.
    const auto lidars = manager->lidars();
    ASSERT_TRUE(lidars[0]->connect());

    goneFake.reset();
    // The UDP lidar's peer goes too, yet the lidar stays listed, since a UDP lidar always counts
    // as available.
    udpFake.reset();
    manager->prune();
    // The second prune finds the gone lidar already off the list and must not announce it again.
    manager->prune();
    EXPECT_EQ(counts.removed, 1);
    const auto left = manager->lidars();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], lidars[0]);
    EXPECT_EQ(left[1], lidars[2]);
    manager->stop();
    // The prune left this lidar connected; the stop is what disconnects it.
    EXPECT_EQ(lidars[0]->getStatus(), ILidar::statusDisconnected);
}

TEST(LidarManager, a_lost_link_removes_the_lidar_once_and_it_can_be_added_again)
{
    auto manager = makeManager();
    SignalCounts counts(*manager);
    auto fake = tcpFake();
    ASSERT_TRUE(manager->connectTcpLidar("127.0.0.1", fake->port()));
    const LidarPtr lidar = manager->lidars().at(0);
    ASSERT_TRUE(lidar->connect());
    // connect() can return before the fake has taken note of the connection, and closeLink needs
    // one to close.
    ASSERT_TRUE(eventually([&] { return fake->hasConnection(); }));

    fake->closeLink();
    // The loss is noticed in the background, so the removal is waited for and not expected at
    // once.
    ASSERT_TRUE(eventually([&] { return counts.removed == 1; }));
    EXPECT_TRUE(manager->lidars().empty());
    // A prune after the loss must not remove the same lidar a second time.
    manager->prune();
    EXPECT_EQ(counts.removed, 1);

    // The list has dropped this lidar, but the test's pointer still holds it, so its old link is
    // closed here before a new lidar is made for the same address.
    lidar->disconnect();
    ASSERT_TRUE(manager->connectTcpLidar("127.0.0.1", fake->port()));
    EXPECT_EQ(counts.added, 2);
    // The lost lidar's address is free again: it counts as added, not as existing.
    EXPECT_EQ(counts.existing, 0);
    manager->stop();
}

TEST(LidarManager, the_pool_grows_with_the_list_and_stop_ends_the_work_thread)
{
    auto manager = makeManager();
    // Set before the connects, as it holds for links opened later.
    manager->setLeastAnswerWait(pilotdeck::test::patientAnswerWait);
    manager->start();
    EXPECT_TRUE(manager->isRunning());
    std::vector<std::unique_ptr<FakeLidar>> fakes;
    for (int i = 0; i < 13; ++i) {
        fakes.push_back(tcpFake());
        ASSERT_TRUE(manager->connectTcpLidar("127.0.0.1", fakes.back()->port()));
    }
    // Two threads for each listed lidar: 13 lidars make 26.
    EXPECT_EQ(manager->maxThreadCount(), 26);
    // The stop empties the manager's list, so this copy is what lets the statuses be checked
    // afterwards.
    const auto lidars = manager->lidars();
    for (const LidarPtr& lidar : lidars) ASSERT_TRUE(lidar->connect());
    EXPECT_TRUE(lidars.back()->isConnected()) << "the 13th lidar's tasks start";

    manager->stop();
    EXPECT_FALSE(manager->isRunning());
    EXPECT_TRUE(manager->lidars().empty());
    for (const LidarPtr& lidar : lidars) EXPECT_EQ(lidar->getStatus(), ILidar::statusDisconnected);
}

} // namespace
