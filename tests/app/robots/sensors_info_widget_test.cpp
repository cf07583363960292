/*
 * Drives the sensors panel against a fake robot manager whose robot data the tests write directly.
 * A report reaches the panel when it is built or when onSigPDMainUpdate() is called by hand, and
 * the table's texts are then compared. Mask requests run the other way: a scripted menu choice
 * answers a context menu event and ends in a fake facade that records the call. The facade joins
 * the context only in the tests that add it, because its absence is a case of its own.
 */
#include "robots/nrvn_sensors_info_widget.h"

#include "robots/i_sensor_plugin_facade.h"
#include "robots/nrvn_sensors_table_widget.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"

#include "context/application_context.h"
#include "context/base_service.h"

#include <QApplication>
#include <QContextMenuEvent>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Sensor = NrvnSensorsInfoWidget::SensorBriefInfo;
using features::impact_sensor::ImpactSensorType;

class FakeSensorFacade : public context::BaseService<FakeSensorFacade>, public ISensorPluginFacade {
public:
    FakeSensorFacade() { addProvide(typeid(ISensorPluginFacade)); }
    void applySensorMask(const std::string& text, QWidget* parent, const std::string& robotId,
                         const std::vector<core::SensorMaskCtrlData>& entries) override
    {
        // A call reads like "[] SN-1 parent 3+A 1+A": the text in brackets, the robot id, whether
        // a parent widget came along, then for each entry the sensor id, + or - for enabled, and A
        // or O for always or once.
        std::string call = "[" + text + "] " + robotId + (parent ? " parent" : " none");
        for (const auto& entry : entries)
            call += " " + std::to_string(entry.id) + (entry.isEnabled ? "+" : "-") + (entry.isAlways ? "A" : "O");
        calls.push_back(call);
    }
    std::vector<std::string> calls;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

// Type and permanency come in as plain ints so that a test can pass values the panel has no name
// for, such as type 9 and permanency 7, which it shows as "Unknown".
Sensor sensor(int32_t id, int type, bool enabled = true, int permanency = 0)
{
    Sensor s;
    s.id = id;
    s.type = ImpactSensorType(type);
    s.isEnabled = enabled;
    s.maskPermanencyType = core::MaskPermanencyType(permanency);
    return s;
}

class SensorsInfoWidgetTest : public ::testing::Test {
protected:
    SensorsInfoWidgetTest()
    {
        context->addService(robots);
        robots->connectRobot();
    }

    // Replaces the list instead of adding to it, so a sensor left out of the next report counts as
    // gone. A panel already built shows nothing of it until its next update.
    void report(std::vector<Sensor> sensors)
    {
        robots->robotData().sensorsBrief = std::move(sensors);
        robots->robotData().sensorsBriefChanged = true;
    }
    std::unique_ptr<NrvnSensorsInfoWidget> makePanel()
    {
        return std::make_unique<NrvnSensorsInfoWidget>("SN-1", &parent, context);
    }
    static QStringList rows(const NrvnSensorsInfoWidget& panel, int column = 0)
    {
        QStringList texts;
        // The item is dereferenced unchecked, so the panel must have filled each cell of the
        // column asked for.
        for (int row = 0; row < panel.table()->rowCount(); ++row) texts << panel.table()->item(row, column)->text();
        return texts;
    }
    void contextMenu(NrvnSensorsInfoWidget& panel)
    {
        panel.show();
        const QPoint at(10, 40);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, panel.table()->viewport()->mapToGlobal(at));
        // sendEvent() runs the handler before it returns, so the journal and the facade's calls
        // can be checked straight afterwards.
        QApplication::sendEvent(panel.table()->viewport(), &event);
    }

    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<FakeSensorFacade> facade = boost::make_shared<FakeSensorFacade>();
    ScriptedPromptRunner::Scope prompts;
    // The test's unique_ptr deletes the panel while this parent is still alive, which takes it off
    // the parent's list of children and leaves nothing to delete twice.
    QWidget parent;
};

TEST_F(SensorsInfoWidgetTest, rows_keep_their_places_and_new_sensors_are_appended)
{
    // Reported as 3, 1, 2 but expected as 1, 2, 3: the first fill comes out in ascending id.
    report({sensor(3, 2), sensor(1, 0), sensor(2, 1)});
    const auto panel = makePanel();
    EXPECT_EQ(rows(*panel), QStringList({"1", "2", "3"}));
    QTableWidgetItem* kept = panel->table()->item(1, 0);

    // Sensors 1 and 3 are gone, 2 returns with new values and 5 is new. The row of 2 moves up from
    // place 1 to 0, and 5 goes below it.
    report({sensor(5, 4), sensor(2, 9, false, 7)});
    panel->onSigPDMainUpdate();
    EXPECT_EQ(rows(*panel), QStringList({"2", "5"}));
    // The same item pointer shows that the row was updated in place and not built anew.
    EXPECT_EQ(panel->table()->item(0, 0), kept);
    EXPECT_EQ(rows(*panel, 1), QStringList({"Unknown", "WallSensor"}));
    EXPECT_EQ(rows(*panel, 2), QStringList({"Disabled", "Enabled"}));
    EXPECT_EQ(rows(*panel, 3), QStringList({"Unknown", "Once"}));
    EXPECT_EQ(panel->rowOfSensor(5), 1);
    EXPECT_EQ(panel->rowOfSensor(3), -1);

    // Bypasses report(), which would raise the flag: sensor 7 is in the data but must not reach
    // the table.
    robots->robotData().sensorsBrief = {sensor(7, 0)};
    robots->robotData().sensorsBriefChanged = false;
    panel->onSigPDMainUpdate();
    EXPECT_EQ(rows(*panel), QStringList({"2", "5"})) << "an unchanged report is not read";
}

TEST_F(SensorsInfoWidgetTest, one_request_entry_per_selected_row_in_selection_order)
{
    context->addService(facade);
    report({sensor(1, 0), sensor(2, 1), sensor(3, 2)});
    const auto panel = makePanel();
    // Selects two cells of row 2 and then the whole of row 0, which hold sensors 3 and 1. Several
    // selected cells of one row must still give one entry.
    panel->table()->setCurrentCell(2, 1, QItemSelectionModel::Select);
    panel->table()->setCurrentCell(2, 3, QItemSelectionModel::Select);
    panel->table()->setCurrentCell(0, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    struct Case {
        const char* action;
        const char* flags;
    };
    for (const Case& c : {Case{"Enable", "+A"}, Case{"Disable Once", "-O"}, Case{"Disable Always", "-A"}}) {
        prompts->chooseMenuAction(c.action);
        contextMenu(*panel);
    }
    ASSERT_EQ(facade->calls.size(), 3u);
    EXPECT_EQ(facade->calls[0].substr(0, 15), "[] SN-1 parent ");
    EXPECT_NE(facade->calls[0].find("3+A"), std::string::npos);
    EXPECT_NE(facade->calls[0].find("1+A"), std::string::npos);
    // One plus sign per enabled entry: a duplicate from the second cell of row 2 would make three.
    EXPECT_EQ(std::count(facade->calls[0].begin(), facade->calls[0].end(), '+'), 2) << facade->calls[0];
    EXPECT_NE(facade->calls[1].find("3-O"), std::string::npos);
    EXPECT_NE(facade->calls[2].find("1-A"), std::string::npos);
    EXPECT_EQ(prompts->journal().front(), "menu 4");
}

TEST_F(SensorsInfoWidgetTest, without_a_facade_there_is_no_menu_and_no_request)
{
    report({sensor(1, 0)});
    const auto panel = makePanel();
    panel->table()->selectRow(0);
    EXPECT_FALSE(panel->canRequestSensorMask());
    contextMenu(*panel);
    // Called directly, past the menu, because the slot itself has to cope with a missing facade.
    panel->onReqEnableSensor();
    EXPECT_TRUE(prompts->journal().empty());

    context->addService(facade);
    // The facade is present from here on, so only the empty selection can be what refuses the
    // request.
    panel->table()->clearSelection();
    EXPECT_FALSE(panel->canRequestSensorMask()) << "nothing selected";
    panel->onReqDisableSensorOnce();
    EXPECT_TRUE(facade->calls.empty());
}

TEST_F(SensorsInfoWidgetTest, only_its_own_robots_disconnect_empties_the_table)
{
    report({sensor(1, 0), sensor(2, 1)});
    const auto panel = makePanel();
    panel->onSigRobotDisconnected("SN-2");
    EXPECT_EQ(panel->table()->rowCount(), 2);
    panel->onSigRobotDisconnected("SN-1");
    EXPECT_EQ(panel->table()->rowCount(), 0);
    report({sensor(4, 3)});
    panel->onSigPDMainUpdate();
    EXPECT_EQ(rows(*panel), QStringList({"4"})) << "the next report fills it again";

    robots->setSelectedRobot(nullptr);
    // A panel must also build for an id while no robot is selected, and come up empty.
    NrvnSensorsInfoWidget unknown("SN-9", nullptr, context);
    EXPECT_EQ(unknown.table()->rowCount(), 0);
}

TEST_F(SensorsInfoWidgetTest, screenshot_of_six_sensors_of_all_types)
{
    // Types 0 to 5 appear once each, and the rows cover all four pairs of enabled or disabled with
    // permanency 0 or 1.
    report({sensor(11, 0), sensor(12, 1, false, 0), sensor(13, 2), sensor(21, 3, false, 1), sensor(22, 4),
            sensor(31, 5, true, 1)});
    const auto panel = makePanel();
    panel->setStyleSheet("QWidget { background-color: rgb(45, 45, 45); color: white; }");
    panel->table()->selectRow(1);
    panel->resize(640, 460);
    panel->show();
    EXPECT_FALSE(saveScreenshot(*panel, "sensors_panel").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
