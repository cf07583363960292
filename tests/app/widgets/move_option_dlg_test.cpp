/*
 * Sets the controls of the move options dialog and checks what moveOptions() makes of them. Each
 * case builds a new dialog, so no tick or value carries over from the case before. The firmware
 * version decides which check boxes can be used, a check box decides whether its spin box is
 * enabled and its value reported, and the radio buttons give the mode.
 */
#include "widgets/nrvn_move_option_dlg.h"

#include "support/app/screenshot.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// Finds a control by its object name and reports a missing one under that name. QWidget is enough
// to ask whether it is enabled; name the class W where its own methods are needed.
template <class W = QWidget>
W* child(QDialog& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TEST(MoveOptionDlg, firmware_gates_the_two_groups)
{
    struct Case {
        FirmwareVersion version;
        bool dynamicAndPrecision;
        bool speedRatio;
    };
    // Neither group is a plain "from this version on". The speed ratio is open at 2.8 and 3.9,
    // closed at 4.4 and open again from 4.5, while the other two boxes are closed at 2.8 and open
    // at 3.9. The last row, with false as its third value, opens everything in spite of its low
    // number 1.0.
    const Case cases[] = {
        {{2, 3, true}, false, false}, {{2, 8, true}, false, true}, {{3, 9, true}, true, true},
        {{4, 4, true}, true, false},  {{4, 5, true}, true, true},  {{5, 0, true}, true, true},
        {{1, 0, false}, true, true},
    };
    for (const Case& c : cases) {
        NrvnMoveOptionDlg dialog;
        dialog.enableForFirmware(c.version);
        const std::string label = std::to_string(c.version.major) + "." + std::to_string(c.version.minor);
        EXPECT_EQ(child(dialog, "chkBoxIgnoreDynamicObstacle")->isEnabled(), c.dynamicAndPrecision) << label;
        EXPECT_EQ(child(dialog, "chkBoxAcceptablePrecision")->isEnabled(), c.dynamicAndPrecision) << label;
        EXPECT_EQ(child(dialog, "chkBoxSpeedRatio")->isEnabled(), c.speedRatio) << label;
        // A disabled box cannot be ticked by the operator.
        child<QCheckBox>(dialog, "chkBoxSpeedRatio")->click();
        // click() does nothing on a disabled button, so the option stays unset; on an enabled one
        // it ticks the box and the value appears.
        EXPECT_EQ(dialog.moveOptions().speed_ratio.has_value(), c.speedRatio) << label;
    }
}

TEST(MoveOptionDlg, checked_controls_give_their_flags_and_values)
{
    struct Case {
        std::vector<const char*> checked;
        int32_t flags;
        int32_t mode;
    };
    // 0x2 is set in every row. The yaw box adds 0x20, precise and directly together 0x50, retry
    // and ignore together 0x600. Precision and speed ratio add no flag and show only in their
    // optional values. The mode is 0 unless the second or third radio button is checked, which
    // give 1 and 2.
    const Case cases[] = {
        {{}, 0x2, 0},
        {{"chkBoxPrecise", "chkBoxDirectly"}, 0x52, 0},
        {{"chkBoxRetryCount", "chkBoxIgnoreDynamicObstacle", "radioButton2"}, 0x602, 1},
        {{"chkBoxAcceptablePrecision", "chkBoxSpeedRatio", "radioButton3"}, 0x2, 2},
        {{"chkBoxWithYaw"}, 0x22, 0},
    };
    for (const Case& c : cases) {
        NrvnMoveOptionDlg dialog;
        // All four values are set in every row, ticked or not, so that an unset option below
        // proves the check box decides and not the value.
        child<QSpinBox>(dialog, "spinBoxYaw")->setValue(90);
        child<QSpinBox>(dialog, "spinBoxRetryCount")->setValue(30);
        child<QDoubleSpinBox>(dialog, "spinBoxPrecision")->setValue(0.25);
        child<QDoubleSpinBox>(dialog, "spinBoxSpeedRatio")->setValue(0.5);
        for (const char* name : c.checked) child<QAbstractButton>(dialog, name)->setChecked(true);
        const auto options = dialog.moveOptions();
        // Compares as strings, because == on two const char* would compare addresses.
        const auto has = [&](const char* name) {
            return std::find_if(c.checked.begin(), c.checked.end(),
                                [&](const char* n) { return std::string(n) == name; }) != c.checked.end();
        };
        EXPECT_EQ(options.flags, c.flags);
        EXPECT_EQ(options.mode, c.mode);
        // 90 degrees become pi/2 radians, rounded through float on the way. The comparison is
        // exact, so the expected value has to take the same rounding.
        EXPECT_EQ(options.yaw, has("chkBoxWithYaw") ? boost::optional<double>(double(float(M_PI / 2)))
                                                     : boost::none);
        EXPECT_EQ(options.fail_retry_count, has("chkBoxRetryCount") ? boost::optional<int32_t>(30) : boost::none);
        EXPECT_EQ(options.acceptable_precision,
                  has("chkBoxAcceptablePrecision") ? boost::optional<double>(0.25) : boost::none);
        EXPECT_EQ(options.speed_ratio, has("chkBoxSpeedRatio") ? boost::optional<double>(0.5) : boost::none);
    }
}

TEST(MoveOptionDlg, a_check_box_enables_its_spin_box_and_the_modes_exclude_each_other)
{
    NrvnMoveOptionDlg dialog;
    // The first entry spells out std::pair to give the list its element type; the braces after it
    // could not be deduced alone.
    for (auto [box, spin] : {std::pair{"chkBoxWithYaw", "spinBoxYaw"}, {"chkBoxRetryCount", "spinBoxRetryCount"},
                             {"chkBoxAcceptablePrecision", "spinBoxPrecision"},
                             {"chkBoxSpeedRatio", "spinBoxSpeedRatio"}}) {
        EXPECT_FALSE(child(dialog, spin)->isEnabled()) << spin;
        child<QCheckBox>(dialog, box)->setChecked(true);
        EXPECT_TRUE(child(dialog, spin)->isEnabled()) << spin;
        child<QCheckBox>(dialog, box)->setChecked(false);
        EXPECT_FALSE(child(dialog, spin)->isEnabled()) << spin;
    }
    EXPECT_TRUE(child<QRadioButton>(dialog, "radioButton1")->isChecked());
    // Checking the second before the third shows that a later choice clears an earlier one as well
    // as the default.
    child<QRadioButton>(dialog, "radioButton2")->setChecked(true);
    child<QRadioButton>(dialog, "radioButton3")->setChecked(true);
    EXPECT_FALSE(child<QRadioButton>(dialog, "radioButton2")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(dialog, "radioButton1")->isChecked());
}

TEST(MoveOptionDlg, screenshot_for_release_firmware_2_8)
{
    NrvnMoveOptionDlg dialog;
    // At 2.8 the speed ratio is open and the precision box is not, so one picture shows both
    // states.
    dialog.enableForFirmware({2, 8, true});
    child<QCheckBox>(dialog, "chkBoxWithYaw")->setChecked(true);
    child<QSpinBox>(dialog, "spinBoxYaw")->setValue(90);
    child<QCheckBox>(dialog, "chkBoxSpeedRatio")->setChecked(true);
    dialog.show();
    EXPECT_FALSE(test::saveScreenshot(dialog, "move_options").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
