/*
 * Pins down the signal agent as Qt's meta-object system exposes it, since code that connects by
 * signature text depends on those names at run time. One test walks the class's own meta-methods
 * and compares them, in order, with a fixed list. The other makes such text connections between
 * two agents. A renamed type, a reordered signal or an added slot compiles without complaint, so
 * only checks like these reveal it.
 */
#include "host_api/controller/nrvn_robot_controller_signal_agent.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

// The vectors are compared whole, so a missing, extra or moved signal fails. Adding one means
// extending this list at the matching position, and inserting one in the middle shifts the index
// of those after it.
TEST(NrvnRobotControllerSignalAgent, declares_exactly_its_signals_in_index_order_and_nothing_else)
{
    // These are normalised signatures: the const and reference of a parameter passed by const
    // reference are gone, and nested templates close with "> >". Types carry their full namespaces
    // because Qt compares them as text and does not resolve aliases.
    const std::vector<std::string> expected = {
        "signalRobotControllerDisconnected(QString)",
        "signalHealthStatusChanged(vemo::system::types::_u32,vemo::system::types::_u32)",
        "signalCtrlFlagsChanged(vemo::system::types::_u32,vemo::system::types::_u32)",
        "signalRobotDeviceStatusChanged(std::shared_ptr<vemo::kairon::pilot_deck::RobotDeviceStatusInfo>)",
        "signalCurrentActionStatusChanged(boost::optional<vemo::core::ActionStatus>)",
        "signalHomeDockDescChanged(boost::optional<vemo::core::HomeDesc>,boost::optional<vemo::core::HomeDesc>)",
        "signalHomeDocksChanged(std::vector<vemo::core::PoseEntry>,std::vector<vemo::core::PoseEntry>)",
        "signalRobotPoseChanged(vemo::core::Pose,vemo::core::Pose)",
        "signalMapUpdated(vemo::features::location_provider::MapType,vemo::features::location_provider::MapKind,"
        "vemo::features::location_provider::Map,bool)",
        "signalClearMap(vemo::features::location_provider::MapKind)",
        "signalVirtualWallChanged(std::shared_ptr<std::vector<vemo::core::Line> >)",
        "signalImpactSensorsInfoChanged("
        "std::shared_ptr<const std::vector<vemo::features::impact_sensor::ImpactSensorInfo> >)",
        "signalImpactSensorsValuesChanged("
        "std::shared_ptr<std::map<int32_t,vemo::features::impact_sensor::ImpactSensorValue> >)",
        "signalSensorsBriefInfoChanged(std::shared_ptr<const std::vector<vemo::core::SensorBriefInfo> >)",
        "signalPathMilestonesChanged(vemo::features::motion_planner::Path,vemo::features::motion_planner::Path)",
        "signalPastPathChanged(int,vemo::features::motion_planner::Path)",
        "signalLaserScanChanged(vemo::features::system_resource::LaserScan,vemo::core::Pose)",
        "signalVirtualTrackChanged(std::shared_ptr<std::vector<vemo::core::Line> >)",
        "signalBaseHealthInfoChanged(std::shared_ptr<const vemo::features::system_resource::BaseHealthInfo>)",
        "signalRobotConfigChanged(Json::Value)",
        "signalPOIsUpdate(vemo::core::PoseEntryMap)",
    };
    const QMetaObject& meta = NrvnRobotControllerSignalAgent::staticMetaObject;
    std::vector<std::string> signatures;
    // Starting at methodOffset() skips what is inherited from QObject. A signal with a default
    // argument would appear here more than once, as moc adds an entry for each shorter form.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        EXPECT_EQ(method.methodType(), QMetaMethod::Signal) << method.methodSignature().toStdString();
        EXPECT_EQ(method.access(), QMetaMethod::Public);
        EXPECT_EQ(method.returnType(), QMetaType::Void);
        signatures.push_back(method.methodSignature().toStdString());
    }
    EXPECT_EQ(signatures, expected);
    // Equal count and offset mean that the class adds no property of its own to the inherited
    // ones.
    EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
}

// Connections by text are resolved at run time: a mismatch yields a false connection instead of a
// compile error, so the result of each connect has to be tested.
TEST(NrvnRobotControllerSignalAgent, connects_by_signature_texts_written_with_the_documented_type_names)
{
    NrvnRobotControllerSignalAgent agent;
    // A second agent as receiver lets one text serve both ends, because a signal may be connected
    // to a signal. Qt normalises the text, so the const reference form matches the entry stored
    // without it.
    NrvnRobotControllerSignalAgent relay;
    // As a plug-in writes them, const references and all.
    const char* const signatures[] = {
        SIGNAL(signalHealthStatusChanged(vemo::system::types::_u32, vemo::system::types::_u32)),
        SIGNAL(signalCtrlFlagsChanged(vemo::system::types::_u32, vemo::system::types::_u32)),
        SIGNAL(signalSensorsBriefInfoChanged(const std::shared_ptr<const std::vector<vemo::core::SensorBriefInfo>>&)),
    };
    for (const char* signature : signatures) {
        EXPECT_TRUE(QObject::connect(&agent, signature, &relay, signature)) << signature;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
