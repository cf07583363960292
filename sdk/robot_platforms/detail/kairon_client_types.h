// Names of every value type that crosses the robot client interface, declared
// without their definitions so that the interface and its clients stay cheap to
// include; a unit that builds or reads a value includes the type's own header.
#pragma once

#include "core/metadata.h"
#include "core/rectangle.h"

#include <boost/function.hpp>
#include <boost/optional/optional_fwd.hpp>
#include <boost/system/error_code.hpp>
#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::core {
struct Pose;
struct Location;
struct Line;
struct PoseEntry;
struct WeightedPose;
struct VisualTagPose;
struct TimedPose;
struct KeyFramePose;
using KeyFramePoses = std::vector<KeyFramePose>;
struct Imu;
struct IMURawADCData;
struct ImuTreshTestData;
enum class ActionStatus : int32_t;
class Direction;
struct Rotation;
// The robot reports masked sensors as {id, isAlways} entries and the brief
// information of every sensor as SensorBriefInfo records.
struct SensorMaskEntry;
struct SensorBriefInfo;
struct SensorMaskCtrlData;
struct NavcoreShutdownParam;
enum class CameraType : int32_t;
enum class LidarAutoTweakRequestResult : int32_t;
enum class LidarAutoTweakStatus : int32_t;
} // namespace vemo::core

namespace vemo::features {
struct Region;
struct SweepMotionOptions;
struct InternalEventMessage;
} // namespace vemo::features

namespace vemo::features::location_provider {
class Map;
struct PointPDF;
struct AuxLocalizationStatus;
struct RobotFloorStatus;
enum class MapType : int32_t;
enum class MapKind : int32_t;
enum class AuxLocalizationSource : int32_t;
} // namespace vemo::features::location_provider

namespace vemo::features::motion_planner {
class Path;
struct MoveOptions;
struct RotateActionOptions;
struct EnterElevatorActionOptions;
struct LeaveElevatorActionOptions;
struct RecoverLocalizationOptions;
struct BackFromTagOptions;
struct GoHomeOptions;
struct RemotePathFinderResource;
struct RemotePathFinderResult;
enum class ElevatorDoor : int32_t;
enum class PoseToElevatorCalcFlag : int32_t;
enum class PositionalRelationToElevator : int32_t;
enum class VelocityControlFlag : int32_t;
} // namespace vemo::features::motion_planner

namespace vemo::features::system_resource {
class LaserScan;
class DeviceInfo;
struct PowerStatus;
struct BaseHealthInfo;
struct NetworkStatus;
struct KaironPrivateConfig;
struct OperationAuditLog;
struct LidarExtrinsicCalibrationData;
enum class RestartMode : int32_t;
enum class CalibrationType : int32_t;
enum class NetworkMode : int32_t;
enum class PrivateConfigType : int32_t;
} // namespace vemo::features::system_resource

namespace vemo::features::artifact_provider {
struct RectangleArea;
enum class ArtifactUsage : int32_t;
} // namespace vemo::features::artifact_provider

namespace vemo::features::impact_sensor {
struct ImpactSensorInfo;
struct ImpactSensorValue;
} // namespace vemo::features::impact_sensor

namespace vemo::features::statistics_provider {
enum class StatisticsOption : int32_t;
} // namespace vemo::features::statistics_provider

namespace vemo::message::schedule {
struct NeighborRobotInfo;
} // namespace vemo::message::schedule

namespace vemo::message::depth_camera {
struct DepthCamImageFeature;
struct DepthCameraInfo;
} // namespace vemo::message::depth_camera

namespace vemo::service {
struct AuxiliaryLocationInfo;
struct AuxiliaryEventInfo;
enum class AuxiliaryMappingStatus : int32_t;
} // namespace vemo::service

namespace vemo::robot_platforms::objects {
struct RequestUserDefinedObject;
struct ResponseUserDefinedObject;
} // namespace vemo::robot_platforms::objects

namespace vemo::robot_platforms::detail::objects {
struct MoveActionInfo;
struct SystemResourceInfo;
struct KaironKdkVersionInfo;
struct UpdateInfo;
struct UpdateProgress;
} // namespace vemo::robot_platforms::detail::objects

namespace vemo::robot_platforms::detail {

// Completion of a robot operation: the error code and, with a result, the value
// (its default value when the code holds an error). Called exactly once.
template <typename T>
struct KaironCallbackOf {
    using type = boost::function<void(const boost::system::error_code&, const T&)>;
};
template <>
struct KaironCallbackOf<void> {
    using type = boost::function<void(const boost::system::error_code&)>;
};
template <typename T>
using KaironCallback = typename KaironCallbackOf<T>::type;

// The interface's own short names.
using core::Location;
using core::Pose;
using core::RectangleF;
using ActionId = uint32_t;
using StringMap = std::map<std::string, std::string>;
using PosePair = std::pair<core::Pose, core::Pose>;
using PointList = std::vector<core::Location>;
using DepthCameraExtrinsics = std::map<std::string, Eigen::Matrix<double, 4, 4>>;

} // namespace vemo::robot_platforms::detail
