// The notifier's signals: status changes to connect, scan start and stop, and
// each tick's speed and dot string.
#include "framegrabber/scan/lidar_data_notifier.h"

#include "../panel/scripted_lidar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pilotdeck::test::ScriptedLidar;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarDataNotifier;

// Feeds status changes from a scripted lidar to the notifier and counts the signals that come out,
// then lets its timer tick and reads the speed and the dot string. The status signals are counted
// with no event loop running; the tick signals need one, which the spy's wait provides.
TEST(LidarDataNotifier, turns_statuses_and_ticks_into_scene_signals)
{
    ScriptedLidar lidar;
    LidarDataNotifier notifier(nullptr, 10, &lidar);
    QSignalSpy connected(&notifier, &LidarDataNotifier::lidarConnect);
    QSignalSpy disconnected(&notifier, &LidarDataNotifier::lidarDisconnect);
    QSignalSpy started(&notifier, &LidarDataNotifier::lidarStartScan);
    QSignalSpy stopped(&notifier, &LidarDataNotifier::lidarStopScan);
    QSignalSpy lost(&notifier, &LidarDataNotifier::lidarLost);
    lidar.setStatus(ILidar::statusScanning);
    lidar.setStatus(ILidar::statusScanStopped);
    lidar.setStatus(ILidar::statusDisconnected);
    EXPECT_EQ(lost.count(), 0) << "a disconnect is no loss";
    lidar.setStatus(ILidar::statusLinkLost);
    // Four statuses make two connects and two disconnects; only the lost link adds lidarLost.
    EXPECT_EQ(connected.count(), 2);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toInt(), 250);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(disconnected.count(), 2);
    EXPECT_EQ(lost.count(), 1);

    // Scanning again (a mapping lidar connects anew): the ticks carry the scan.
    lidar.setStatus(ILidar::statusScanning);

    // Set before the spies exist and before events run again, so the first recorded tick already
    // carries these values.
    lidar.points = {{47, 10.5f, 1000.0f}, {0, 11.0f, 2000.25f}};
    lidar.frequency = 9.5f;
    QSignalSpy speeds(&notifier, &LidarDataNotifier::scanSpeedChanged);
    QSignalSpy dots(&notifier, &LidarDataNotifier::scanDotsChanged);
    // Returns once dots arrive; reading speeds.at(0) next relies on a speed having been sent by
    // then.
    ASSERT_TRUE(dots.wait(2000));
    EXPECT_FLOAT_EQ(speeds.at(0).at(0).toFloat(), 9.5f);
    EXPECT_EQ(dots.at(0).at(0).toString(), "10.5,1000,47;11,2000.25,0");
}

} // namespace
