// What the operator sees: the editor on each page, filled from a robot's
// configuration, in the dark look the window's colours are made for.
#include "support/app/cut_texts.h"
#include "support/app/screenshot.h"
#include "config_tool/plugin/nrvn_show_config_form.h"
#include "plugins/config_tool/form/config_form_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableWidget>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

class ConfigFormScreenshotTest : public ConfigFormFixture {
protected:
    void showPage(int index)
    {
        const QListWidget& menu = child<QListWidget>("lstAllCfgPages");
        menu.itemWidget(menu.item(index))->findChild<QPushButton*>()->click();
        settle();
    }
    void shoot(const std::string& name) { EXPECT_FALSE(saveScreenshot(*form, name).empty()) << name; }

    // The program's look, in which the operator meets the form.
    const ProgramStyleSheet look;
};

TEST_F(ConfigFormScreenshotTest, each_page_filled_from_a_robot_configuration)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    form->show();
    const char* const pages[] = {"robot", "sensors", "lidar", "motion_plan", "feature", "docking"};
    for (int index = 0; index < 6; ++index) {
        showPage(index);
        EXPECT_EQ(child<QStackedWidget>("stkAllCfgPages").currentIndex(), index);
        shoot(std::string("config_tool_") + pages[index]);
        EXPECT_THAT(unreadableTexts(*form), testing::IsEmpty()) << pages[index];
    }
}

TEST_F(ConfigFormScreenshotTest, internal_mode_and_the_depth_camera_editor)
{
    addFacade();
    open();
    form->showConfigDocument(realisticConfig(), true);
    form->show();
    child<QTabWidget>("topMenuTabWidget").setCurrentIndex(1);
    shoot("config_tool_robot_internal");

    showPage(1);
    auto& sensors = child<QTableWidget>("tableSensorsList");
    sensors.selectRow(3);
    EXPECT_EQ(child<QComboBox>("cmbxSensorType").currentText(), "Depth Camera");
    shoot("config_tool_sensor_editor_depth_camera");
    // Scrolled to its right end, the distance columns' titles read whole.
    sensors.horizontalScrollBar()->setValue(sensors.horizontalScrollBar()->maximum());
    shoot("config_tool_sensor_list_right_end");
    EXPECT_THAT(cutTexts(sensors), testing::IsEmpty());
}

TEST_F(ConfigFormScreenshotTest, the_whole_robot_configuration_as_text)
{
    NrvnShowConfigForm dialog;
    EXPECT_EQ(dialog.windowTitle(), "NrvnShowConfigForm");
    EXPECT_EQ(dialog.size(), QSize(590, 479));
    Json::StreamWriterBuilder styled;
    styled["indentation"] = "   ";
    dialog.setText(QString::fromStdString(Json::writeString(styled, realisticConfig())));
    dialog.show();
    EXPECT_FALSE(saveScreenshot(dialog, "config_tool_show_config").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
