/*
 * Ties the configuration's item keys to the editor's widgets through one table, so that a form can
 * be filled and read back by walking its rows. Each row names a key, a widget and its kind, and
 * for single values a show function (configuration to widget) and a read function (widget to
 * configuration). Those functions are templates over a member pointer, so one pair serves many
 * fields. The two list items carry no functions. A separate pair of functions packs the sensor
 * details that go into a single QVariant and unpacks them again.
 */
#include "config_tool/form/config_form_fields.h"

#include "config_tool/form/config_unit_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

namespace vemo::kairon::pilot_deck {
namespace {

// The cast is unchecked: the widget passed in must really be a QLineEdit, so a table row using a
// text or number function has to name one.
QLineEdit& lineEdit(QWidget& widget)
{
    return static_cast<QLineEdit&>(widget);
}
QString lineText(const QWidget& widget)
{
    return static_cast<const QLineEdit&>(widget).text();
}

// Field is a pointer to a RobotConfig member fixed at compile time, so each instantiation is a
// plain function with the same signature, whatever the member, and can be stored in a table row.
template <auto Field>
void showInt(QWidget& widget, const RobotConfig& config)
{
    lineEdit(widget).setText(QString::number(config.*Field));
}
// toInt parses base 10 and gives 0 on failure. The default model_id 0x1000 is shown as "4096";
// typing "0x1000" would read back as 0, as would an empty field.
template <auto Field>
void readInt(const QWidget& widget, RobotConfig& config)
{
    config.*Field = lineText(widget).toInt();
}

template <auto Field>
void showFloat(QWidget& widget, const RobotConfig& config)
{
    lineEdit(widget).setText(numberText(config.*Field));
}
// Parsing follows the C locale, whatever the user's: "0.7" is read as 0.7, but "0,7" fails and
// gives 0.
template <auto Field>
void readFloat(const QWidget& widget, RobotConfig& config)
{
    config.*Field = lineText(widget).toFloat();
}

template <auto Field>
void showDouble(QWidget& widget, const RobotConfig& config)
{
    lineEdit(widget).setText(numberText(config.*Field));
}
// Kept apart from readFloat so that double members such as robot_size and landing_offset are not
// narrowed to float on the way.
template <auto Field>
void readDouble(const QWidget& widget, RobotConfig& config)
{
    config.*Field = lineText(widget).toDouble();
}

// The pose is nested inside the configuration, so its members need their own template: Member
// points into InstallationPose, not into RobotConfig.
template <double InstallationPose::*Member>
void showLidarPose(QWidget& widget, const RobotConfig& config)
{
    lineEdit(widget).setText(numberText(config.lidar_pose.*Member));
}
// Writes one member only. The table has rows for x, y and yaw, so z, pitch and roll keep whatever
// the given configuration already held.
template <double InstallationPose::*Member>
void readLidarPoseField(const QWidget& widget, RobotConfig& config)
{
    config.lidar_pose.*Member = lineText(widget).toDouble();
}

template <auto Field>
void showText(QWidget& widget, const RobotConfig& config)
{
    lineEdit(widget).setText(QString::fromStdString(config.*Field));
}
// Both directions go through UTF-8, so names outside ASCII survive the round trip.
template <auto Field>
void readText(const QWidget& widget, RobotConfig& config)
{
    config.*Field = lineText(widget).toStdString();
}

template <auto Field>
void showCheck(QWidget& widget, const RobotConfig& config)
{
    static_cast<QCheckBox&>(widget).setChecked(config.*Field);
}
template <auto Field>
void readCheck(const QWidget& widget, RobotConfig& config)
{
    config.*Field = static_cast<const QCheckBox&>(widget).isChecked();
}

// A QDoubleSpinBox clamps to its range and rounds to its decimals, so readSpin may return a
// slightly different value from the one shown here.
template <auto Field>
void showSpin(QWidget& widget, const RobotConfig& config)
{
    static_cast<QDoubleSpinBox&>(widget).setValue(static_cast<double>(config.*Field));
}
template <auto Field>
void readSpin(const QWidget& widget, RobotConfig& config)
{
    config.*Field = static_cast<float>(static_cast<const QDoubleSpinBox&>(widget).value());
}

// The entry is found by its item data, not its position, so the order of entries can change
// freely. findData gives -1 for a value with no entry, which leaves the box without a current
// entry.
template <auto Field>
void showCombo(QWidget& widget, const RobotConfig& config)
{
    auto& combo = static_cast<QComboBox&>(widget);
    combo.setCurrentIndex(combo.findData(config.*Field));
}
template <auto Field>
void readCombo(const QWidget& widget, RobotConfig& config)
{
    const int value = static_cast<const QComboBox&>(widget).currentData().toInt();
    // An entry whose data is -1 stands for no usable choice: the field then keeps the value it
    // had.
    if (value != -1)
        config.*Field = value;
}

using K = FormFieldKind;
using C = RobotConfig;

// Naming the field once gives show and read the same member, so the two cannot drift apart. show
// and read must be templates that take a RobotConfig member pointer, which is why the pose rows
// are written out by hand.
#define PILOTDECK_FIELD(key, widget, kind, show, read, field) \
    FormField { key, widget, kind, show<&C::field>, read<&C::field> }

// The functions of a row must suit both the widget's class and the member's type. Keys may repeat:
// the three pose rows share "lidar.installation_pose", so a key does not identify a single row.
// The list rows hold null functions, so test before calling.
const std::vector<FormField> fields = {
    PILOTDECK_FIELD("base.manufacture_id", "lnedtManufactureId", K::integer, showInt, readInt, manufacture_id),
    PILOTDECK_FIELD("base.manufacture_name", "lnedtManufactureName", K::text, showText, readText, manufacture_name),
    PILOTDECK_FIELD("base.model_id", "lnedtModelId", K::integer, showInt, readInt, model_id),
    PILOTDECK_FIELD("base.model_name", "lnedtModelName", K::text, showText, readText, model_name),
    PILOTDECK_FIELD("base.hardware_version", "lnedtHardwareVersion", K::integer, showInt, readInt, hardware_version),
    PILOTDECK_FIELD("base.kairon_core_pose.yaw", "lnedtKaironCorePoseYaw", K::real, showFloat, readFloat, core_yaw),
    PILOTDECK_FIELD("base.kairon_core_pose.head_up", "chkbxKaironCore_HeadUp", K::check, showCheck, readCheck,
                    core_head_up),
    PILOTDECK_FIELD("base.robot_size", "lnedtRobotDiameter", K::real, showDouble, readDouble, robot_size),
    PILOTDECK_FIELD("base.wheel_span", "lnedtRobotWheelSpan", K::real, showDouble, readDouble, wheel_span),
    PILOTDECK_FIELD("base.driving_model", "cmbxDrivingModel", K::combo, showCombo, readCombo, driving_model),
    {"base.sensors", "tableSensorsList", K::list, nullptr, nullptr},
    {"lidar.installation_pose", "lnedtLidarInstallationPoseX", K::real, showLidarPose<&InstallationPose::x>,
     readLidarPoseField<&InstallationPose::x>},
    {"lidar.installation_pose", "lnedtLidarInstallationPoseY", K::real, showLidarPose<&InstallationPose::y>,
     readLidarPoseField<&InstallationPose::y>},
    {"lidar.installation_pose", "lnedtLidarInstallationPoseYaw", K::real, showLidarPose<&InstallationPose::yaw>,
     readLidarPoseField<&InstallationPose::yaw>},
    PILOTDECK_FIELD("lidar.reverse_installation", "chkbxLidarReverseInstallation", K::check, showCheck, readCheck,
                    lidar_reverse_installation),
    PILOTDECK_FIELD("lidar.hibernate_time", "lnedtLidarHibernateTime", K::integer, showInt, readInt,
                    lidar_hibernate_time),
    PILOTDECK_FIELD("lidar.filter_out_radius", "lnedtLidarFilterOutRadius", K::real, showFloat, readFloat,
                    lidar_filter_out_radius),
    {"lidar.aperture", "tableLidarAperturesList", K::list, nullptr, nullptr},
    PILOTDECK_FIELD("motion_plan.side_margin", "lnedtMotionPlanSideMargin", K::real, showFloat, readFloat,
                    side_margin),
    PILOTDECK_FIELD("motion_plan.angular_acceleration", "lnedtMotionPlanAngularAcceleration", K::real, showFloat,
                    readFloat, angular_acceleration),
    PILOTDECK_FIELD("motion_plan.linear_acceleration", "lnedtMotionPlanLinearAcceleration", K::real, showFloat,
                    readFloat, linear_acceleration),
    PILOTDECK_FIELD("motion_plan.linear_deceleration", "lnedtMotionPlanLinearDeceleration", K::real, showFloat,
                    readFloat, linear_deceleration),
    PILOTDECK_FIELD("motion_plan.brake_deceleration", "lnedtMotionPlanBrakeDeceleration", K::real, showFloat,
                    readFloat, brake_deceleration),
    PILOTDECK_FIELD("base.robot_line_speed", "lnedtMotionPlanRobotLineSpeed", K::real, showFloat, readFloat,
                    robot_line_speed),
    PILOTDECK_FIELD("base.robot_angular_speed", "lnedtMotionPlanRobotAngularSpeed", K::real, showFloat, readFloat,
                    robot_angular_speed),
    PILOTDECK_FIELD("features.has_ir_docking_tower", "chkbxHasIRTower", K::check, showCheck, readCheck,
                    has_ir_docking_tower),
    PILOTDECK_FIELD("base.low_battery_auto_homing", "chkbxAutomaticallyCharging", K::check, showCheck, readCheck,
                    low_battery_auto_homing),
    PILOTDECK_FIELD("base.low_battery_percentage_for_charging", "dblspnbxBetteryLevelToGoHome", K::spinBox,
                    showSpin, readSpin, low_battery_percentage_for_charging),
    PILOTDECK_FIELD("base.high_battery_percentage_for_resume", "dblspnbxBetteryLevelToResume", K::spinBox,
                    showSpin, readSpin, high_battery_percentage_for_resume),
    PILOTDECK_FIELD("docking.dock_supported", "chkbxDockingSupported", K::check, showCheck, readCheck,
                    dock_supported),
    PILOTDECK_FIELD("docking.backward_docking", "chkbxBackwardDocking", K::check, showCheck, readCheck,
                    backward_docking),
    PILOTDECK_FIELD("docking.docking_method", "cmbxDockingMethod", K::combo, showCombo, readCombo, docking_method),
    PILOTDECK_FIELD("docking.landing_offset", "lnedtLandingOffset", K::real, showDouble, readDouble, landing_offset),
    PILOTDECK_FIELD("docking.dock_length", "lnedtDockLength", K::real, showFloat, readFloat, dock_length),
    PILOTDECK_FIELD("docking.dock_center_line_length", "lnedtDockCenterLineLength", K::real, showFloat, readFloat,
                    dock_center_line_length),
    PILOTDECK_FIELD("docking.dock_depth", "lnedtDockDepth", K::real, showFloat, readFloat, dock_depth),
    PILOTDECK_FIELD("docking.dock_inner_line_length", "lnedtDockInnerLineLength", K::real, showFloat, readFloat,
                    dock_inner_line_length),
    PILOTDECK_FIELD("docking.dock_side_line_length", "lnedtDockSideLineLength", K::real, showFloat, readFloat,
                    dock_side_line_length),
    PILOTDECK_FIELD("docking.docking_move_speed", "lnedtDockingMoveSpeed", K::real, showFloat, readFloat,
                    docking_move_speed),
    PILOTDECK_FIELD("docking.irtower_forward_speed_ratio", "lnedtDockingIRTowerForwardSpeedRatio", K::real,
                    showFloat, readFloat, irtower_forward_speed_ratio),
    PILOTDECK_FIELD("docking.irtower_turn_speed_ratio", "lnedtDockingIRTowerTurnSpeedRatio", K::real, showFloat,
                    readFloat, irtower_turn_speed_ratio),
    PILOTDECK_FIELD("docking.landing_backward_speed_ratio", "lnedtDockingLandingBackwardSpeedRatio", K::real,
                    showFloat, readFloat, landing_backward_speed_ratio),
};

#undef PILOTDECK_FIELD

} // namespace

// The vector is built during static initialisation, so do not call this from the initialiser of a
// static object in another source file, where it may still be empty. The reference stays valid
// while the program runs.
const std::vector<FormField>& formFields()
{
    return fields;
}

// The position in the list is the only label an element has, so the order must match
// sensorDetailFromVariant exactly. Id, type, pose, beam angle, distances and config are not
// carried and must come from elsewhere.
QVariant sensorDetailToVariant(const SensorConfig& sensor)
{
    return QVariantList{QString::fromStdString(sensor.driver), sensor.enable_use_filter,
                        sensor.enable_use_morphology_filter, sensor.inversion, sensor.min_filter_height,
                        sensor.max_filter_height};
}

// Both checks come before the first assignment, so a false return leaves out untouched. On success
// only the six packed members change.
bool sensorDetailFromVariant(const QVariant& value, SensorConfig& out)
{
    // An invalid QVariant, such as one that was never set, also ends here.
    if (value.type() != QVariant::List)
        return false;
    const QVariantList list = value.toList();
    // Keeps the indexing up to list[5] in range. Packing another detail means changing this count
    // along with both functions.
    if (list.size() != 6)
        return false;
    out.driver = list[0].toString().toStdString();
    out.enable_use_filter = list[1].toBool();
    out.enable_use_morphology_filter = list[2].toBool();
    out.inversion = list[3].toBool();
    // Elements are converted, not checked: one that cannot become a number yields 0, and the
    // function still returns true.
    out.min_filter_height = list[4].toFloat();
    out.max_filter_height = list[5].toFloat();
    return true;
}

} // namespace vemo::kairon::pilot_deck
