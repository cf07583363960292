/*
 * Exercises the window that edits a robot's profile and, for the selected robot, its parameters,
 * with a fake controller as the robot. The order matters: connectRobot connects and scripts the
 * parameter answers, and only then does open build the window, which reads them. Tests then work
 * the child widgets and look at the window's signals, the writes the controller recorded and the
 * problem label. Tests that loop drop the window, disconnect and clear the journal before the next
 * round.
 */
#include "robots/nrvn_edit_robot_info_widget.h"

#include "app/robots/robot_manager_fixture.h"
#include "support/app/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The two closing flags allow editing; the test that passes false for both finds the name and
// address fields disabled. The avatar is the second of five, so row 1 is selected at the start.
RobotProfile typedProfile()
{
    return {"Robot B", ":/Robots/res/robots/robot_avatar_02.png", "tcp/ip", "10.0.0.7:1445", true, true};
}

class NrvnEditRobotInfoWidgetTest : public RobotManagerFixture {
protected:
    NrvnEditRobotInfoWidgetTest() { makeManager(quickOptions()); }

    // SN-1 connected and selected, its parameters answered as given.
    void connectRobot(boost::optional<std::string> speed, boost::optional<std::string> powerOff)
    {
        connectFirstRobot();
        // Picks the controller of the connection just made: index 0 in the first round of a loop,
        // 1 in the second. A connection made without this helper would put the count out of step.
        robot = controllers->controller(connections++);
        // One argument covers three cases: a value is the robot's answer, "fails" scripts a failed
        // request, and none scripts nothing, so the read gets no answer.
        if (speed)
            robot->scriptSystemParameter("base.max_moving_speed", *speed == "fails" ? boost::none : speed);
        if (powerOff)
            robot->scriptSystemParameter("base.power_off_wait_time", *powerOff == "fails" ? boost::none : powerOff);
    }

    void open(const QString& robotId, RobotProfile profile = typedProfile())
    {
        // The new window is built before the assignment destroys the old one, so spies and child
        // pointers from an earlier open are of no further use. The short 50 ms keeps a read that
        // gets no answer from holding up the test.
        window = std::make_unique<NrvnEditRobotInfoWidget>(profile, robotId, nullptr, context,
                                                           std::chrono::milliseconds(50));
        window->show();
    }

    // Lists the tab titles in display order, so comparisons check order as well as presence, and
    // indexOf on the result gives a tab's index.
    QStringList tabs() const
    {
        auto* tabWidget = window->findChild<QTabWidget*>();
        QStringList names;
        for (int i = 0; i < tabWidget->count(); ++i)
            names << tabWidget->tabText(i);
        return names;
    }

    template <typename T>
    T* child(const char* name) const
    {
        // Searches the whole window, pages of other tabs included. The result is null when type or
        // name does not match.
        return window->findChild<T*>(name);
    }

    std::shared_ptr<FakeController> robot;
    std::size_t connections = 0;
    std::unique_ptr<NrvnEditRobotInfoWidget> window;
};

TEST_F(NrvnEditRobotInfoWidgetTest, ProfileOkEmitsOnlyAChange)
{
    open("");
    EXPECT_EQ(tabs(), QStringList{"Profile"});
    QSignalSpy edits(window.get(), &NrvnEditRobotInfoWidget::editRobot);
    QSignalSpy closes(window.get(), &NrvnEditRobotInfoWidget::signalCloseEvent);
    EXPECT_EQ(child<QListWidget>("lstAvatars")->currentRow(), 1);
    child<QPushButton>("btnProfileOk")->click();
    EXPECT_EQ(edits.count(), 0);
    // Ok closes the window even when there is nothing to report.
    EXPECT_EQ(closes.count(), 1);

    open("");
    // A new spy is needed because the first one watched the window that open has just replaced.
    QSignalSpy changed(window.get(), &NrvnEditRobotInfoWidget::editRobot);
    // Row 4 is the fifth avatar, which arrives in the signal as robot_avatar_05.png.
    child<QListWidget>("lstAvatars")->setCurrentRow(4);
    child<QLineEdit>("txtAddress")->setText("10.0.0.9:2000");
    child<QPushButton>("btnProfileOk")->click();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(1).toString(), ":/Robots/res/robots/robot_avatar_05.png");
    EXPECT_EQ(changed.at(0).at(2).toString(), "10.0.0.9:2000");
}

TEST_F(NrvnEditRobotInfoWidgetTest, FieldsFollowWhatMayBeEdited)
{
    open("", {"Robot A", ":/elsewhere.png", "auto discovery", "", false, false});
    EXPECT_FALSE(child<QLineEdit>("txtName")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("txtAddress")->isEnabled());
    // An avatar that is none of the five selects none, and Ok keeps it.
    EXPECT_EQ(child<QListWidget>("lstAvatars")->currentItem(), nullptr);
    QSignalSpy edits(window.get(), &NrvnEditRobotInfoWidget::editRobot);
    child<QPushButton>("btnProfileOk")->click();
    EXPECT_EQ(edits.count(), 0);
}

TEST_F(NrvnEditRobotInfoWidgetTest, OnlyTheSelectedRobotHasSensorsAndParameterTabs)
{
    connectRobot(std::string("high"), std::string("30"));
    // SN-1 is the connected robot, so a window for SN-2 must not offer that robot's sensors and
    // parameters.
    open("SN-2");
    EXPECT_EQ(tabs(), QStringList{"Profile"});
    open("SN-1");
    EXPECT_EQ(tabs(), (QStringList{"Profile", "Sensors", "Parameter"}));
    EXPECT_NE(window->findChild<QTableWidget*>("sensorsTableWidget"), nullptr);
}

TEST_F(NrvnEditRobotInfoWidgetTest, ParametersAreReadIntoThePage)
{
    struct Case {
        const char* speed;
        const char* powerOff;
        // The entry expected in the speed box. A speed that is not a named choice, such as 0.7,
        // selects "customized" and appears in the custom field. A failed power-off read hides only
        // its own field.
        const char* choice;
        bool customShown;
        bool powerOffShown;
    };
    for (const Case& c : {Case{"medium", "30", "medium", false, true}, Case{"0.7", "fails", "customized", true, false},
                          Case{"customized", "45", "customized", true, true}}) {
        SCOPED_TRACE(c.speed);
        connectRobot(std::string(c.speed), std::string(c.powerOff));
        open("SN-1");
        EXPECT_EQ(child<QComboBox>("cbxSpeed")->currentData().toString(), c.choice);
        EXPECT_EQ(child<QLineEdit>("txtCustomSpeed")->isHidden(), !c.customShown);
        if (c.customShown) {
            EXPECT_EQ(child<QLineEdit>("txtCustomSpeed")->text(), c.speed);
        }
        EXPECT_EQ(child<QLineEdit>("txtPowerOff")->isHidden(), !c.powerOffShown);
        if (c.powerOffShown) {
            EXPECT_EQ(child<QLineEdit>("txtPowerOff")->text(), c.powerOff);
        }
        // The window goes before its robot disconnects. The journal is cleared last, so that the
        // next round waits for its own disconnect and not for this one's entry.
        window.reset();
        manager->onDisconnectCurrentRobot();
        ASSERT_TRUE(waitFor("stateDisconnected SN-1"));
        journal.clear();
    }
}

TEST_F(NrvnEditRobotInfoWidgetTest, AFailedOrUnansweredSpeedReadDisablesThePage)
{
    // "fails": the request fails; none: the robot never answers, and the read gives up.
    for (boost::optional<std::string> speed : {boost::optional<std::string>("fails"), boost::optional<std::string>()}) {
        connectRobot(speed, std::string("30"));
        open("SN-1");
        // The power-off time was answered with 30, yet the page is disabled: without the speed
        // nothing can be written, whereas a missing power-off time still leaves the page usable.
        EXPECT_FALSE(child<QComboBox>("cbxSpeed")->isEnabled());
        EXPECT_FALSE(child<QPushButton>("btnParamOk")->isEnabled());
        EXPECT_EQ(child<QLabel>("lblParamProblem")->text(), "Could not read the robot's parameters.");
        if (speed) {
            // The parameter page as the operator turns to it, the problem in red under the fields.
            const ProgramStyleSheet look;
            // A named object, so that the style lasts until the picture has been taken at the end
            // of this block.
            auto* tabWidget = window->findChild<QTabWidget*>();
            tabWidget->setCurrentIndex(tabs().indexOf("Parameter"));
            EXPECT_FALSE(saveScreenshot(*window, "edit_robot_parameters_unreadable").empty());
        }
        window.reset();
        manager->onDisconnectCurrentRobot();
        ASSERT_TRUE(waitFor("stateDisconnected SN-1"));
        journal.clear();
    }
}

TEST_F(NrvnEditRobotInfoWidgetTest, ParameterOkWritesAndClosesOnlyOnSuccess)
{
    connectRobot(std::string("high"), std::string("30"));
    open("SN-1");
    QSignalSpy closes(window.get(), &NrvnEditRobotInfoWidget::signalCloseEvent);
    auto* speed = child<QComboBox>("cbxSpeed");
    // Selected by the item's data and not by its visible text, so rewording the list does not
    // affect the test.
    speed->setCurrentIndex(speed->findData("customized"));
    EXPECT_FALSE(child<QLineEdit>("txtCustomSpeed")->isHidden());
    child<QLineEdit>("txtPowerOff")->setText("60");
    robot->refuseSystemParameterWrites("base.power_off_wait_time");
    child<QPushButton>("btnParamOk")->click();
    // The refused write is recorded too, so both entries appear, speed first.
    EXPECT_THAT(robot->systemParameterWrites(),
                ElementsAre("base.max_moving_speed=", "base.power_off_wait_time=60"));
    EXPECT_EQ(closes.count(), 0);
    // Only the refused parameter is named, and the window stays open so that the operator can read
    // it.
    EXPECT_EQ(child<QLabel>("lblParamProblem")->text(), "The robot did not take: base.power_off_wait_time");

    speed->setCurrentIndex(speed->findData("low"));
    EXPECT_TRUE(child<QLineEdit>("txtCustomSpeed")->isHidden());
    // Cancel closes the window even after a refused write; this is the first close signal the spy
    // sees.
    child<QPushButton>("btnParamCancel")->click();
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(NrvnEditRobotInfoWidgetTest, WithoutPowerOffOnlyTheSpeedIsWritten)
{
    connectRobot(std::string("low"), std::string("fails"));
    open("SN-1");
    QSignalSpy closes(window.get(), &NrvnEditRobotInfoWidget::signalCloseEvent);
    child<QPushButton>("btnParamOk")->click();
    // The failed read left no power-off field to take a value from, so the speed, unchanged at
    // "low", is the only write. Its success is enough to close the window.
    EXPECT_THAT(robot->systemParameterWrites(), ElementsAre("base.max_moving_speed=low"));
    EXPECT_EQ(closes.count(), 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
