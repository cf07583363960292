// The sensor and aperture tables beside their element editors.
#include "plugins/config_tool/form/config_form_fixture.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Checks that the sensor and aperture tables and the element editors beside them agree with the
// configuration. Tests load a document or type into the editor fields, press the add, modify or
// delete buttons, and read the result from the cells or from a new RobotConfig filled by the form.
// Selecting a row loads it into the editor and replaces the Add button by Modify and Delete, so a
// test selects a row before pressing those. The tables show angles in degrees, while the editors
// and the configuration hold radians.
class ConfigListsTest : public ConfigFormFixture {
protected:
    QTableWidget& sensors() const { return child<QTableWidget>("tableSensorsList"); }
    QTableWidget& apertures() const { return child<QTableWidget>("tableLidarAperturesList"); }
    std::vector<SensorConfig> readSensors() const
    {
        RobotConfig config;
        form->readConfigFromForm(config);
        return config.sensors;
    }
    void selectSensor(int row) { sensors().selectRow(row); }
    QString text(const char* name) const { return child<QLineEdit>(name).text(); }
    void setText(const char* name, const QString& text) { child<QLineEdit>(name).setText(text); }
};

TEST_F(ConfigListsTest, rows_from_a_document_show_degrees_and_the_editor_radians)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    ASSERT_EQ(sensors().rowCount(), 5);
    EXPECT_EQ(sensors().item(2, 1)->text(), "Sonar");
    // The yaw of row 0 is 0.5 rad, and 0.5 × 180 / π = 28.64788975654116. The editor shows the
    // same value as 0.5 further down.
    EXPECT_EQ(sensors().item(0, 5)->text(), QString::fromUtf8("28.64788975654116\u00b0"));
    EXPECT_EQ(sensors().item(1, 3)->text(), "-0.1");
    EXPECT_EQ(sensors().item(2, 7)->text(), "2.5");
    // No text is cut: every column is as wide as its widest text.
    const QAbstractItemView& view = sensors();
    // Measures columns 1 to 8, as column 9 is hidden. The table is read through its base class
    // because QTableView makes sizeHintForColumn protected.
    for (int column = 1; column < 9; ++column) {
        const int widest = std::max(sensors().horizontalHeader()->sectionSizeHint(column), view.sizeHintForColumn(column));
        EXPECT_GE(sensors().columnWidth(column), widest) << sensors().horizontalHeaderItem(column)->text().toStdString();
    }
    EXPECT_EQ(sensors().horizontalHeaderItem(9)->text(), "Hidden");
    EXPECT_TRUE(sensors().isColumnHidden(9));
    ASSERT_EQ(apertures().rowCount(), 2);

    selectSensor(0);
    EXPECT_EQ(text("lnedtSensorInstallationPoseYaw"), "0.5");
    EXPECT_EQ(child<QSpinBox>("spnbxSensorId").value(), 0);
    // isHidden tells the button's own state whether or not the window is on screen, which
    // isVisible would not.
    EXPECT_TRUE(child<QPushButton>("btnAddSensor").isHidden());
    EXPECT_FALSE(child<QPushButton>("btnModifySensor").isHidden());

    selectSensor(3);
    EXPECT_EQ(child<QComboBox>("cmbxSensorType").currentText(), "Depth Camera");
    EXPECT_TRUE(child<QCheckBox>("chkbxSensorEnableUseFilter").isChecked());
    EXPECT_EQ(text("lnedtSensorMaxFilterHeight"), "1.2");

    apertures().selectRow(1);
    // Radians here too: 0.5235988 is about 30°.
    EXPECT_EQ(text("lnedtLidarApertureRangeStart"), "0.5235988");
}

TEST_F(ConfigListsTest, ok_without_change_keeps_the_row_and_the_roll_is_lost)
{
    open();
    Json::Value document = realisticConfig();
    // Pi with all its double digits, because the comparison after OK is exact: a value rebuilt
    // from rounded text or from the degrees in the table could differ in the last digits.
    document["base"]["sensors"][0]["installation_pose"]["yaw"] = 3.141592653589793;
    document["base"]["sensors"][0]["installation_pose"]["roll"] = 0.2;
    form->showConfigDocument(document, true);
    const std::vector<SensorConfig> before = readSensors();
    // The roll is dropped when the document is shown, not by OK: 0.2 goes in and 0 is read back
    // before any button is pressed.
    EXPECT_EQ(before[0].installation_pose.roll, 0);

    selectSensor(0);
    child<QPushButton>("btnModifySensor").click();
    const std::vector<SensorConfig> after = readSensors();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].installation_pose.yaw, 3.141592653589793);
    EXPECT_EQ(after[0].installation_pose, before[0].installation_pose);
    EXPECT_EQ(after[0].type, before[0].type);
    EXPECT_TRUE(isSelected("base.sensors"));
    // The editor is empty again.
    EXPECT_FALSE(child<QPushButton>("btnAddSensor").isHidden());
    EXPECT_EQ(child<QComboBox>("cmbxSensorType").currentText(), "Bumper");
}

TEST_F(ConfigListsTest, adding_sensors_keeps_depth_camera_details_only_and_refuses_a_listed_id)
{
    open();
    form->show();
    // The first sensor takes the editor as it opens. The next two set the IDs 1 and 7, and the
    // empty prompt journal below shows that none of the three collide.
    child<QPushButton>("btnAddSensor").click();
    ASSERT_EQ(sensors().rowCount(), 1);

    // A Bumper with the hidden filter boxes ticked stores cleared details.
    child<QSpinBox>("spnbxSensorId").setValue(1);
    child<QCheckBox>("chkbxSensorEnableUseFilter").setChecked(true);
    child<QPushButton>("btnAddSensor").click();

    child<QSpinBox>("spnbxSensorId").setValue(7);
    // Index 3 is Depth Camera, as the table text below confirms. It is the type that keeps its
    // driver and filter settings here, while the Bumper above loses them.
    child<QComboBox>("cmbxSensorType").setCurrentIndex(3);
    child<QCheckBox>("chkbxSensorEnableUseFilter").setChecked(true);
    setText("lnedtSensorMinFilterHeight", "0.05");
    setText("lnedtSensorMaxFilterHeight", "1.5");
    setText("lnedtSensorInstallationPoseYaw", "0.5");
    child<QPushButton>("btnAddSensor").click();

    const std::vector<SensorConfig> read = readSensors();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].driver, "");
    EXPECT_FALSE(read[1].enable_use_filter);
    EXPECT_EQ(read[2].driver, "messaging");
    EXPECT_TRUE(read[2].enable_use_filter);
    // The heights are compared with float literals because 0.05 as a double is not equal to 0.05f.
    EXPECT_EQ(read[2].min_filter_height, 0.05f);
    EXPECT_EQ(read[2].max_filter_height, 1.5f);
    EXPECT_EQ(read[2].installation_pose.yaw, 0.5);
    EXPECT_EQ(sensors().item(2, 1)->text(), "Depth Camera");
    EXPECT_TRUE(prompts->journal().empty());

    // ID 7 already belongs to the third row, so this add must leave the table at three rows and
    // show one box.
    child<QSpinBox>("spnbxSensorId").setValue(7);
    child<QPushButton>("btnAddSensor").click();
    EXPECT_EQ(sensors().rowCount(), 3);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(prompts->boxes()[0].title, "add Sensor");
    EXPECT_EQ(prompts->boxes()[0].text, "Sensor ID duplicated\nSensor ID: 7");
    EXPECT_EQ(prompts->boxes()[0].parent, form.get());

    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    // The refused add left 7 in the editor, so pressing again is enough to get the same refusal in
    // Chinese.
    child<QPushButton>("btnAddSensor").click();
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[1].title.toStdString(), "添加传感器");
    EXPECT_EQ(prompts->boxes()[1].text.toStdString(), "传感器 ID 重复\n传感器 ID：7");
    EXPECT_FALSE(saveBoxPicture(prompts->boxes()[1], "config_tool_zh_sensor_id_duplicated_box").empty());
}

TEST_F(ConfigListsTest, deleting_the_last_sensor_writes_an_empty_list)
{
    open();
    Json::Value document;
    // Indexing and appending turn the empty value into nested objects holding an array with a
    // single sensor.
    document["base"]["sensors"].append(realisticConfig()["base"]["sensors"][2]);
    form->showConfigDocument(document, true);
    ASSERT_EQ(sensors().rowCount(), 1);
    selectSensor(0);
    child<QPushButton>("btnDeleteSensor").click();
    EXPECT_EQ(sensors().rowCount(), 0);
    RobotConfig config;
    form->readConfigFromForm(config);
    Json::Value written;
    config.toJson(written, false, false, Json::Value(), form->selectedItems());
    // An empty array is required and not just the absence of sensors: a missing member would read
    // as null, which is not equal to it.
    EXPECT_EQ(written["base"]["sensors"], Json::Value(Json::arrayValue));
}

TEST_F(ConfigListsTest, public_list_items_switch_their_buttons_in_public_mode_too)
{
    open();
    // A precondition: without public mode the button checks below would not prove what the test is
    // about.
    ASSERT_TRUE(form->isPublicMode());
    form->showConfigDocument(realisticConfig(), true);
    selectSensor(1);
    EXPECT_FALSE(child<QPushButton>("btnDeleteSensor").isHidden());
    EXPECT_TRUE(child<QPushButton>("btnAddSensor").isHidden());
    apertures().selectRow(0);
    EXPECT_FALSE(child<QPushButton>("btnLidarModifyAperture").isHidden());
    // Showing a document again drops the selection, so the buttons go back from Modify and Delete
    // to Add.
    form->showConfigDocument(realisticConfig(), true);
    EXPECT_TRUE(child<QPushButton>("btnDeleteSensor").isHidden());
    EXPECT_FALSE(child<QPushButton>("btnLidarAddAperture").isHidden());
}

TEST_F(ConfigListsTest, a_list_item_that_is_not_public_never_shows_its_buttons)
{
    open();
    Json::Value items = form->publicConfig();
    // Only the sensors item is switched off; the aperture item stays as it was and serves as the
    // comparison at the end.
    items["base"]["sensors"] = false;
    form->setPublicConfig(items);
    form->showConfigDocument(realisticConfig(), true);
    const char* buttons[] = {"btnAddSensor", "btnModifySensor", "btnDeleteSensor"};
    // Two rows and then -1, which stands for no selection. Add would come back in that last case
    // if the item were public.
    for (int row : {1, 3, -1}) {
        SCOPED_TRACE(row);
        if (row < 0)
            sensors().clearSelection();
        else
            selectSensor(row);
        for (const char* name : buttons)
            EXPECT_TRUE(child<QPushButton>(name).isHidden()) << name;
    }
    // The public aperture item beside it still switches its buttons.
    apertures().selectRow(0);
    EXPECT_FALSE(child<QPushButton>("btnLidarModifyAperture").isHidden());
}

TEST(ConfigTableItemsTest, number_items_show_the_scaled_value_and_keep_the_value)
{
    QTableWidgetItem item;
    // The factor changes only the text: 0.125 × 100 shows as 12.5, while the user role keeps
    // 0.125.
    NrvnConfigToolForm::setNumberItem(item, 0.125, 100);
    EXPECT_EQ(item.text(), "12.5");
    EXPECT_EQ(item.data(Qt::UserRole), QVariant(0.125));
    // A float keeps its float digits through the factor.
    NrvnConfigToolForm::setNumberItem(item, 0.3f, 1);
    EXPECT_EQ(item.text(), "0.3");
    // 0.3f widened to double is about 0.300000012. The stored value keeps that, while the text
    // shows the short 0.3.
    EXPECT_EQ(item.data(Qt::UserRole), QVariant(static_cast<double>(0.3f)));
    // A negative factor works as well: 2.5 × -2 = -5, shown without a decimal part.
    NrvnConfigToolForm::setNumberItem(item, 2.5f, -2);
    EXPECT_EQ(item.text(), "-5");
    EXPECT_EQ(item.data(Qt::UserRole), QVariant(2.5));
}

TEST_F(ConfigListsTest, apertures_are_added_changed_and_removed)
{
    open();
    // The editor takes radians: -π/2 is typed here and the table shows it as -90°.
    setText("lnedtLidarApertureRangeStart", "-1.5707963267948966");
    setText("lnedtLidarApertureRangeSize", "3.141592653589793");
    child<QPushButton>("btnLidarAddAperture").click();
    ASSERT_EQ(apertures().rowCount(), 1);
    EXPECT_EQ(apertures().item(0, 0)->text(), QString::fromUtf8("-90\u00b0"));
    EXPECT_TRUE(isSelected("lidar.aperture"));

    apertures().selectRow(0);
    // Only the size changes. The start goes from the row to the editor and back, and must still
    // equal the typed value exactly.
    setText("lnedtLidarApertureRangeSize", "1");
    child<QPushButton>("btnLidarModifyAperture").click();
    RobotConfig config;
    form->readConfigFromForm(config);
    ASSERT_EQ(config.lidar_apertures.size(), 1u);
    EXPECT_EQ(config.lidar_apertures[0].start, -1.5707963267948966);
    EXPECT_EQ(config.lidar_apertures[0].size, 1);

    // Without a selected row OK and Delete do nothing.
    child<QPushButton>("btnLidarDeleteAperture").click();
    EXPECT_EQ(apertures().rowCount(), 1);
    // OK cleared the selection, which is why the delete above had no effect; the row has to be
    // selected again first.
    apertures().selectRow(0);
    child<QPushButton>("btnLidarDeleteAperture").click();
    EXPECT_EQ(apertures().rowCount(), 0);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
