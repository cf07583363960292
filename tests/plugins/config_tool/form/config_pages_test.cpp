// The six pages' widget tree: which widgets carry which item key, how the
// keyed widgets are wired, the limits and the grid rows.
#include "plugins/config_tool/form/config_form_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <map>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ConfigPagesTest = ConfigFormFixture;

// One row ties an item key to the object names of the widgets that carry it. The tests read the
// table in two ways: the first turns each non-null name into an expected name-to-key pair, and the
// second drives each named field and checks that the row's key is recorded. The third test does
// not use the table and checks ranges and grid cells directly.
struct KeyedRow {
    const char* key;
    // Null where the row's label or unit display carries no key (or is none).
    const char* label;
    // Null for group headings, which the edit test skips. It may also name a table or a button,
    // and for those only the carried key is checked, because no branch of the edit test matches
    // them.
    const char* field;
    const char* unit;
};

// An item key may appear in several rows, as "base.sensors" does for its table and its three
// buttons, but a widget name must appear only once, since the names become map keys. A page widget
// that gains or loses a key needs the matching change here, or the comparison of the two maps
// fails.
const KeyedRow keyedRows[] = {
    {"base.manufacture_id", "lblManufactureId", "lnedtManufactureId", "lblHexOfManufactureId"},
    {"base.manufacture_name", "lblManufactureName", "lnedtManufactureName", nullptr},
    {"base.model_id", "lblModelId", "lnedtModelId", "lblHexOfModeId"},
    {"base.model_name", "lblModelName", "lnedtModelName", nullptr},
    {"base.hardware_version", "lblHardwareVersion", "lnedtHardwareVersion", nullptr},
    {"base.kairon_core_pose", "lblCfgGrpKaironCorePose", nullptr, nullptr},
    {"base.kairon_core_pose.yaw", "lblKaironCore_Yaw", "lnedtKaironCorePoseYaw", "lblDegOfKaironCoreYaw"},
    {"base.kairon_core_pose.head_up", "lblKaironCore_HeadUp", "chkbxKaironCore_HeadUp", nullptr},
    {"base.robot_size", "lblRobotDiameter", "lnedtRobotDiameter", "lblCmOfRobotDiameter"},
    {"base.wheel_span", "lblRobotWheelSpan", "lnedtRobotWheelSpan", "lblCmOfRobotWheelSpan"},
    {"base.sensors", "lblCfgGrpInstalledSensors", "tableSensorsList", "lblCfgGrpEditSensor"},
    {"base.sensors", nullptr, "btnAddSensor", nullptr},
    {"base.sensors", nullptr, "btnModifySensor", nullptr},
    {"base.sensors", nullptr, "btnDeleteSensor", nullptr},
    {"lidar.installation_pose", "lblCfgGroupLidarInstallationPose", nullptr, nullptr},
    {"lidar.installation_pose", "lblLidarInstallationPoseX", "lnedtLidarInstallationPoseX",
     "lblCmOfLidarInstallationPoseX"},
    {"lidar.installation_pose", "lblLidarInstallationPoseY", "lnedtLidarInstallationPoseY",
     "lblCmOfLidarInstallationPoseY"},
    {"lidar.installation_pose", "lblLidarInstallationPoseYaw", "lnedtLidarInstallationPoseYaw",
     "lblDegOfLidarInstallationPoseYaw"},
    {"lidar.reverse_installation", "lblLidarReverseInstallation", "chkbxLidarReverseInstallation", nullptr},
    {"lidar.hibernate_time", "lblLidarHibernateTime", "lnedtLidarHibernateTime", "lblSecOfLidarHibernateTime"},
    {"lidar.filter_out_radius", "lblLidarFilterOutRadius", "lnedtLidarFilterOutRadius",
     "lblCmOfLidarFilterOutRadius"},
    {"lidar.aperture", "lblCfgGroupLidarApertureList", "tableLidarAperturesList", "lblCfgGroupLidarEditAperture"},
    {"lidar.aperture", nullptr, "btnLidarAddAperture", nullptr},
    {"lidar.aperture", nullptr, "btnLidarModifyAperture", nullptr},
    {"lidar.aperture", nullptr, "btnLidarDeleteAperture", nullptr},
    {"base.driving_model", "lblDrivingModel", "cmbxDrivingModel", nullptr},
    {"motion_plan.side_margin", "lblMotionPlanSideMargin", "lnedtMotionPlanSideMargin",
     "lblCmOfMotionPlanSideMargin"},
    {"motion_plan.angular_acceleration", "lblMotionPlanAngularAcceleration", "lnedtMotionPlanAngularAcceleration",
     nullptr},
    {"base.robot_line_speed", nullptr, "lnedtMotionPlanRobotLineSpeed", nullptr},
    {"base.robot_angular_speed", nullptr, "lnedtMotionPlanRobotAngularSpeed", nullptr},
    {"motion_plan.linear_acceleration", nullptr, "lnedtMotionPlanLinearAcceleration", nullptr},
    {"motion_plan.linear_deceleration", nullptr, "lnedtMotionPlanLinearDeceleration", nullptr},
    {"motion_plan.brake_deceleration", nullptr, "lnedtMotionPlanBrakeDeceleration", nullptr},
    {"features.has_ir_docking_tower", "lblHasIRTower", "chkbxHasIRTower", nullptr},
    {"base.low_battery_auto_homing", "lblAutomaticallyCharging", "chkbxAutomaticallyCharging", nullptr},
    {"base.low_battery_percentage_for_charging", "lblBetteryLevelToGoHome", "dblspnbxBetteryLevelToGoHome",
     "lblPercentOfBatteryLevelToGoHome"},
    {"base.high_battery_percentage_for_resume", "lblBatteryLevelToResume", "dblspnbxBetteryLevelToResume",
     "lblPercentOfBatteryLevelToResume"},
    {"docking.dock_supported", "lblDockingSupported", "chkbxDockingSupported", nullptr},
    {"docking.backward_docking", "lblBackwardDocking", "chkbxBackwardDocking", nullptr},
    {"docking.docking_method", "lblDockingMethod", "cmbxDockingMethod", nullptr},
    {"docking.landing_offset", "lblLandingOffset", "lnedtLandingOffset", "lblCmOfLandingOffset"},
    {"docking.dock_length", "lblDockLength", "lnedtDockLength", "lblCmOfDockLength"},
    {"docking.dock_center_line_length", "lblDockCenterLineLength", "lnedtDockCenterLineLength",
     "lblCmOfDockCenterLineLength"},
    {"docking.dock_depth", "lblDockDepth", "lnedtDockDepth", "lblCmOfDockDepth"},
    {"docking.dock_inner_line_length", "lblDockInnerLineLength", "lnedtDockInnerLineLength",
     "lblCmOfDockInnerLineLength"},
    {"docking.dock_side_line_length", "lblDockSideLineLength", "lnedtDockSideLineLength",
     "lblCmOfDockSideLineLength"},
    {"docking.docking_move_speed", "lblDockingMoveSpeed", "lnedtDockingMoveSpeed", nullptr},
    {"docking.irtower_forward_speed_ratio", "lblDockingIRTowerForwardSpeedRatio",
     "lnedtDockingIRTowerForwardSpeedRatio", nullptr},
    {"docking.irtower_turn_speed_ratio", "lblDockingIRTowerTurnSpeedRatio", "lnedtDockingIRTowerTurnSpeedRatio",
     nullptr},
    {"docking.landing_backward_speed_ratio", "lblDockingLandingBackwardSpeedRatio",
     "lnedtDockingLandingBackwardSpeedRatio", nullptr},
};

TEST_F(ConfigPagesTest, exactly_the_listed_widgets_carry_their_keys)
{
    open();
    // Maps widget name to item key and not the reverse, because many widgets share one key: the X
    // row of the lidar pose alone gives three entries for "lidar.installation_pose".
    std::map<std::string, std::string> expected;
    for (const KeyedRow& row : keyedRows) {
        for (const char* name : {row.label, row.field, row.unit}) {
            // Building a std::string from a null pointer is undefined, so absent names must be
            // left out before the map is indexed.
            if (name)
                expected[name] = row.key;
        }
    }
    std::map<std::string, std::string> actual;
    // findChildren searches the whole tree below the form, so nested widgets are met whichever
    // page they sit on.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const QVariant key = widget->property("configItem");
        // A property that was never set reads as an invalid QVariant, which is how widgets without
        // a key are passed over.
        if (key.isValid())
            actual[widget->objectName().toStdString()] = key.toString().toStdString();
    }
    // Comparing whole maps catches a listed widget without its key, a wrong key, and a keyed
    // widget that no row lists.
    EXPECT_EQ(actual, expected);
}

// Each keyed field reaches the edit record through its one signal; the list
// editors' own fields reach nothing.
TEST_F(ConfigPagesTest, keyed_fields_record_edits_and_editor_fields_do_not)
{
    open();
    for (const KeyedRow& row : keyedRows) {
        if (!row.field)
            continue;
        // Fetched as a plain QWidget because the row does not say which kind of field it names;
        // the casts below pick the matching way to edit it.
        QWidget& field = child<QWidget>(row.field);
        SCOPED_TRACE(row.field);
        // Each row has to start with nothing recorded. Three rows share "lidar.installation_pose",
        // so a selection left by the X field would let the Y field pass without being wired.
        showEmpty();
        if (auto* edit = qobject_cast<QLineEdit*>(&field)) {
            // setText() does not emit textEdited, so the signal is emitted by hand to stand for
            // typing. Only the argument carries "1"; the text in the field itself does not change.
            emit edit->textEdited("1");
            EXPECT_TRUE(isSelected(row.key));
            // An emptied field must take its item out of the record again, not record an empty
            // value.
            emit edit->textEdited("");
            EXPECT_FALSE(isSelected(row.key));
        } else if (auto* check = qobject_cast<QCheckBox*>(&field)) {
            // toggle() flips whatever state the box is in and emits toggled but not clicked, so
            // the wiring has to listen to a state change.
            check->toggle();
            EXPECT_TRUE(isSelected(row.key));
        } else if (auto* combo = qobject_cast<QComboBox*>(&field)) {
            // The combo box signals a change only when the index differs from the current one, so
            // this step needs a box with at least two entries that is not already at index 1.
            combo->setCurrentIndex(1);
            EXPECT_TRUE(isSelected(row.key));
        } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(&field)) {
            // 0.55 lies within the 0 to 1 range and has two decimals, so it is neither clamped nor
            // rounded, and it signals only if it differs from the value shown.
            spin->setValue(0.55);
            EXPECT_TRUE(isSelected(row.key));
        }
    }
    showEmpty();
    // From here on the fields without a key are edited, all against one cleared record, so a
    // single check at the end covers them together.
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!edit->property("configItem").isValid())
            emit edit->textEdited("2");
    }
    for (QCheckBox* check : form->findChildren<QCheckBox*>()) {
        if (!check->property("configItem").isValid())
            check->toggle();
    }
    // These two are driven by name because the loops above cover only line edits and check boxes.
    child<QComboBox>("cmbxSensorType").setCurrentIndex(2);
    child<QSpinBox>("spnbxSensorId").setValue(9);
    EXPECT_TRUE(selected().empty());
}

// Pins the ranges set on the spin boxes and samples cells of three grids, so that a shifted row
// shows up even though every widget still exists.
TEST_F(ConfigPagesTest, limits_and_grid_rows)
{
    open();
    for (const char* name : {"dblspnbxBetteryLevelToGoHome", "dblspnbxBetteryLevelToResume"}) {
        const QDoubleSpinBox& spin = child<QDoubleSpinBox>(name);
        EXPECT_EQ(spin.minimum(), 0.0);
        EXPECT_EQ(spin.maximum(), 1.0);
        EXPECT_EQ(spin.singleStep(), 0.01);
        EXPECT_EQ(spin.decimals(), 2);
    }
    QDoubleSpinBox& home = child<QDoubleSpinBox>("dblspnbxBetteryLevelToGoHome");
    // The spin box clamps a value beyond its maximum, so 1.5 becomes 1.0 and is not refused.
    home.setValue(1.5);
    EXPECT_EQ(home.value(), 1.0);
    const QSpinBox& id = child<QSpinBox>("spnbxSensorId");
    EXPECT_EQ(id.minimum(), 0);
    // This is the largest value a 32-bit int holds, so the id is bounded only by the type of the
    // spin box.
    EXPECT_EQ(id.maximum(), 2147483647);

    const QGridLayout& lidar = child<QGridLayout>("gridLayout_LidarInstallationPose");
    // itemAtPosition takes row, then column, both from zero, and returns null for an empty cell.
    // Here the first cell of row 0 is empty and the X field sits in row 1.
    EXPECT_EQ(lidar.itemAtPosition(0, 0), nullptr);
    EXPECT_EQ(lidar.itemAtPosition(1, 1)->widget()->objectName(), "lnedtLidarInstallationPoseX");
    EXPECT_EQ(lidar.itemAtPosition(4, 1)->widget()->objectName(), "chkbxLidarReverseInstallation");
    const QGridLayout& docking = child<QGridLayout>("gridLayout_Docking");
    EXPECT_EQ(docking.itemAtPosition(6, 2)->widget()->objectName(), "lblCmOfDockDepth");
    // This label carries no item key, as its null entry in the table shows, so its name is checked
    // only here.
    EXPECT_EQ(child<QGridLayout>("gridLayout_MotionPlanning").itemAtPosition(7, 0)->widget()->objectName(),
              "lblMotionPlanBrakeDeceleration");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
