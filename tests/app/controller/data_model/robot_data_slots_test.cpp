// Plug-ins call the robot data interface by vtable position: an operation
// inserted among the sixty makes every one after it answer another's call.
#include "host_api/controller/data_model/i_robot_data.h"

#include "support/virtual_slot.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::consecutiveSlots;
using pilotdeck::test::virtualSlots;

// consecutiveSlots takes a first slot and a count, so the nth name in the first list has to sit at
// position n: getPose is fifteenth and belongs in slot 15. The pointers are taken through
// IRobotData, which checks the interface's own layout and needs no object of it.
TEST(RobotDataSlotsTest, the_sixty_operations_keep_their_order_and_the_additions_follow_them)
{
    using D = IRobotData;
    // The names stand in slot order. Virtual functions are numbered by their place in the
    // declaration, so swapping two of them or adding one in the middle changes the numbers found
    // here, even though callers built together with the header would still compile and work.
    EXPECT_EQ(virtualSlots(&D::getHealthStatus, &D::getCtrlFlags, &D::getAuxFlag, &D::auxFlag, &D::getBinaryConfig,
                           &D::getRobotConfig, &D::getRobotFeaturesInfo, &D::isFeatureSupported, &D::getDeviceInfo,
                           &D::getRobotDeviceStatus, &D::isHomeDockChanged, &D::getHomeDockDesc, &D::getHomeDocks,
                           &D::isPoseChanged, &D::getPose, &D::isUwbMapChanged, &D::getUwbMap,
                           &D::isVirtualWallsChanged, &D::getVirtualWalls, &D::isImpactSensorsInfoChanged,
                           &D::getImpactSensorsInfo, &D::isImpactSensorValuesChanged, &D::getImpactSensorValues,
                           &D::isSensorsBriefInfoChanged, &D::getSensorsBriefInfo, &D::isPathChanged,
                           &D::getRemainingPath, &D::getRemainingMilestones, &D::isLaserScanChanged,
                           &D::getLaserScanPose, &D::getLaserPoints, &D::isVirtualTracksChanged, &D::getVirtualTracks,
                           &D::isBaseHealthInfoChanged, &D::getBaseHealthInfo, &D::getExploreMap, &D::getSweepMap,
                           &D::getHiddenMap, &D::getLocalHiddenMap, &D::isPastPathChanged, &D::getPastPath,
                           &D::isPoisChanged, &D::getPois, &D::setPoisChanged, &D::updatePois, &D::getPoi,
                           &D::addPoi, &D::erasePoi, &D::editPoi, &D::clearPois, &D::isImageFeaturesMapsChanged,
                           &D::getImageFeaturesMap, &D::setImageFeaturesMap, &D::clearImageFeaturesMap,
                           &D::getRobotSize, &D::getRobotFootprint, &D::getCollisionMonitorShapes,
                           &D::isRectangleAreasChanged, &D::getRectangleAreaMap, &D::getRectangleAreas),
              consecutiveSlots(1, 60));
    // The additions run from 61 to 64, straight after the sixty. An operation declared after
    // isStatusKnown would leave each number checked here as it is; one declared before it would
    // not.
    EXPECT_EQ(virtualSlots(&D::isTrackWithObstacleAvoidance, &D::trackWithObstacleAvoidance, &D::exploreGrid,
                           &D::isStatusKnown),
              consecutiveSlots(61, 4));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
