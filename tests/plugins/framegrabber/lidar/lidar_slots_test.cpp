// The lidar interface's virtual slots and the four the lidars add after them,
// in the order plug-ins bind them.
#include "framegrabber/lidar/i_lidar.h"
#include "framegrabber/lidar/lidar_base.h"
#include "framegrabber/terrox/terrox_lidar.h"

#include "support/virtual_slot.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using pilotdeck::test::consecutiveSlots;
using pilotdeck::test::vtableEntries;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::LidarBase;
using vemo::kairon::pilot_deck::LidarTaskBase;
using vemo::kairon::pilot_deck::TerroxLidar;

// QObject's own virtual functions fill entries 0 to 11.
constexpr int firstLidarEntry = 12;
// Must equal the number of functions listed in the first check. They fill entries 12 to 52, as 12
// + 41 = 53 is the first entry after them.
constexpr int lidarOperations = 41;

// A caller compiled against the interface reaches a virtual function by its position in the table.
// Inserting, removing or reordering one shifts those after it, and a plug-in built earlier would
// then call the wrong function without any compile error.
TEST(LidarSlots, the_interface_follows_qobject_and_the_lidars_add_their_four_right_after_it)
{
    // The arguments stand in the order of the slots, so this list changes only together with the
    // interface. A swap of two functions fails here even though the count stays the same.
    EXPECT_EQ(vtableEntries(
                  &ILidar::getName, &ILidar::getType, &ILidar::getStatus, &ILidar::getHealthStatus,
                  &ILidar::isConnected, &ILidar::getModel, &ILidar::getSerialNumber, &ILidar::getFirmwareVersion,
                  &ILidar::getFirmwareBuildTime, &ILidar::getHardwareVersion, &ILidar::getMacAddress,
                  &ILidar::getSpareRecord1, &ILidar::getSpareRecord2, &ILidar::getSpareRecord3, &ILidar::getSpareFlag,
                  &ILidar::isMotorControlSupported, &ILidar::probe, &ILidar::connect, &ILidar::disconnect,
                  &ILidar::isAvailable, &ILidar::setOptionFlag, &ILidar::setForceScan, &ILidar::getOptionFlag,
                  &ILidar::isForceScan, &ILidar::startScan, &ILidar::stopScan, &ILidar::reset,
                  &ILidar::getMinMotorSpeed, &ILidar::getMaxMotorSpeed, &ILidar::getDefaultMotorSpeed,
                  &ILidar::setMotorSpeed, &ILidar::getScanFrequency, &ILidar::getSampleDuration,
                  &ILidar::getScanPoints, &ILidar::getCurrentScanMode, &ILidar::setScanMode, &ILidar::getScanModes,
                  &ILidar::getOptionValue, &ILidar::setOptionValue, &ILidar::getTypicalRange, &ILidar::setIpConfig),
              consecutiveSlots(firstLidarEntry, lidarOperations));
    // The four added functions take entries 53 to 56, directly behind the interface. A new virtual
    // function in the interface would push them back.
    const auto added = consecutiveSlots(firstLidarEntry + lidarOperations, 4);
    // The link lidars and the mapping lidar both take them from the task base.
    static_assert(std::is_base_of_v<LidarTaskBase, LidarBase> && std::is_base_of_v<LidarTaskBase, TerroxLidar>);
    // Taken through the task base, so one check holds for both kinds of lidar that derive from it.
    EXPECT_EQ(vtableEntries(&LidarTaskBase::openDevice, &LidarTaskBase::closeDevice, &LidarTaskBase::workTask,
                            &LidarTaskBase::statusTask),
              added);
}

} // namespace
