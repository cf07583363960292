// The main window's dialogs and the health form as the commands and the
// default work mode reach them through its shell.
#include "main_window_fixture.h"

#include "main/nrvn_base_health_info_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Runs the window's dialogs and the health form through the calls that the shell offers, on a
// window built by the constructor and never shown. Dialogs go to the scripted prompt runner, which
// performs a queued action on the next dialog and rejects a dialog that has none. The health form
// is a real widget that appears, refreshes and goes through the event loop, so its test spins
// until each change has happened.
class MainWindowPanelsTest : public MainWindowFixture {
protected:
    MainWindowPanelsTest() { makeWindow(); }
};

TEST_F(MainWindowPanelsTest, the_dialogs_run_through_the_prompt_runner)
{
    window->runAboutDialog();
    window->runLanguageDialog();
    window->runReleaseNotesDialog();
    EXPECT_EQ(prompts->journal(),
              (std::vector<std::string>{"dialog About Norvane", "dialog Language", "dialog Release Notes"}));
}

TEST_F(MainWindowPanelsTest, the_home_dock_dialog_gives_the_name_as_typed_only_when_accepted)
{
    // The action serves one dialog, so the second run below is rejected. The spaces around the
    // name must survive, as the result is not trimmed.
    prompts->actOnDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.parent(), nullptr);
        dialog.findChild<QLineEdit*>("lnedtDisplayName")->setText(" Dock A ");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(window->runHomeDockDialog(), boost::optional<QString>(QString(" Dock A ")));
    EXPECT_FALSE(window->runHomeDockDialog()) << "an unanswered dialog is rejected";
}

TEST_F(MainWindowPanelsTest, the_move_options_follow_the_firmware_and_only_an_accepted_dialog_gives_them)
{
    robot_platforms::kairon::ctrl::ControllerDeviceInfo device;
    device.setKdkVersion("2.3.0-rtm");
    // Starts as true, so the check below passes only if the action ran and found the box disabled
    // for this firmware version.
    bool speedRatioEnabled = true;
    prompts->actOnDialog([&](QDialog& dialog) {
        speedRatioEnabled = dialog.findChild<QCheckBox*>("chkBoxSpeedRatio")->isEnabled();
        dialog.findChild<QCheckBox*>("chkBoxPrecise")->setChecked(true);
        return int(QDialog::Accepted);
    });
    const auto options = window->runMoveOptionsDialog(device);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->flags, 0x12);
    EXPECT_FALSE(speedRatioEnabled);
    EXPECT_FALSE(window->runMoveOptionsDialog(device)) << "an unanswered dialog is rejected";
}

TEST_F(MainWindowPanelsTest, the_health_form_opens_once_follows_the_frames_and_goes_when_closed)
{
    window->showBaseHealthInfoForm();
    window->showBaseHealthInfoForm();
    ASSERT_TRUE(spinUntil([&] { return window->healthForm() != nullptr; }));
    // A QPointer turns null when the form is deleted, which lets the wait after close see the
    // deletion without touching a dead object.
    QPointer<NrvnBaseHealthInfoForm> form = window->healthForm();
    EXPECT_EQ(window->findChildren<NrvnBaseHealthInfoForm*>().size(), 1);
    EXPECT_TRUE(form->isVisible());

    window->onRobotConnected(nullptr);
    features::system_resource::BaseError stale;
    stale.id = 5;
    // The connected data holds no such error, so an empty table shows that a refresh replaced this
    // row.
    form->updateBaseErrors({stale});
    EXPECT_TRUE(spinUntil([&] { return form->table()->rowCount() == 0; })) << "the frame refresh reads the robot data";

    form->close();
    EXPECT_TRUE(spinUntil([&] { return form == nullptr; }));
    EXPECT_EQ(window->healthForm(), nullptr);
    window->onRobotDisconnected();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
