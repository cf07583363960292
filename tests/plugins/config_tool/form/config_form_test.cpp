// The editor window: hint labels, set-or-default colouring, the edit record,
// the combo rows, the page menu and the two modes.
#include "config_tool/form/config_form_fields.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/screenshot.h"
#include "plugins/config_tool/form/config_form_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

// The tool's compiled-in files gone, as from a build that lost them; back at
// the end. The resource functions live in the global namespace.
struct ConfigToolResourcesGone {
    // Once unregistered, the files cannot be opened under their :/ paths. The destructor registers
    // them again even when a failed assertion leaves the scope early, so later tests in the same
    // process find them. The name given to both macros must be the same, that of the resource
    // collection.
    ConfigToolResourcesGone() { Q_CLEANUP_RESOURCE(pilotdeck_config_tool); }
    ~ConfigToolResourcesGone() { Q_INIT_RESOURCE(pilotdeck_config_tool); }
};

namespace vemo::kairon::pilot_deck::test {
namespace {

using ConfigFormTest = ConfigFormFixture;

TEST_F(ConfigFormTest, live_displays_convert_as_the_operator_types)
{
    open();
    struct Row {
        const char* field;
        const char* display;
        QString typed;
        QString shown;
    };
    // The texts cover what conversion can meet. 255 gives FF, and -1 shows as its 32-bit two's
    // complement, FFFFFFFF. Text that is no whole number counts as 0, so abc gives Hex: 0 and 1.5
    // gives 0 s, and an empty length gives 0 cm. The lidar yaw keeps its double digits: 0.5 times
    // 180 divided by pi is 28.64788975654116.
    const Row rows[] = {
        {"lnedtManufactureId", "lblHexOfManufactureId", "255", "Hex: FF"},
        {"lnedtManufactureId", "lblHexOfManufactureId", "-1", "Hex: FFFFFFFF"},
        {"lnedtModelId", "lblHexOfModeId", "abc", "Hex: 0"},
        {"lnedtModelId", "lblHexOfModeId", "0", "Hex: 0"},
        {"lnedtRobotDiameter", "lblCmOfRobotDiameter", "0.36", "36 cm"},
        {"lnedtRobotWheelSpan", "lblCmOfRobotWheelSpan", "0.236", "23.6 cm"},
        {"lnedtDockDepth", "lblCmOfDockDepth", "", "0 cm"},
        {"lnedtKaironCorePoseYaw", "lblDegOfKaironCoreYaw", "3.141592653589793", QString::fromUtf8("180\u00b0")},
        // A float field: 180.00000495094017 in double degrees.
        {"lnedtKaironCorePoseYaw", "lblDegOfKaironCoreYaw", "3.14159274", QString::fromUtf8("180\u00b0")},
        {"lnedtLidarInstallationPoseYaw", "lblDegOfLidarInstallationPoseYaw", "0.5",
         QString::fromUtf8("28.64788975654116\u00b0")},
        {"lnedtLidarHibernateTime", "lblSecOfLidarHibernateTime", "60", "60 s"},
        {"lnedtLidarHibernateTime", "lblSecOfLidarHibernateTime", "1.5", "0 s"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.typed.toStdString());
        // setText() passes by the check on typed keys, so texts such as abc reach the display here
        // although the operator could not type them.
        child<QLineEdit>(row.field).setText(row.typed);
        EXPECT_EQ(child<QLabel>(row.display).text(), row.shown);
    }
    child<QDoubleSpinBox>("dblspnbxBetteryLevelToGoHome").setValue(0.3);
    EXPECT_EQ(child<QLabel>("lblPercentOfBatteryLevelToGoHome").text(), "30 %");
}

TEST_F(ConfigFormTest, right_after_construction_every_keyed_field_shows_default_in_grey)
{
    open();
    int keyed = 0;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        // The property marks the fields that stand for a configuration key. findChildren() also
        // returns line edits without it, such as the one inside each spin box.
        if (!edit->property("configItem").isValid())
            continue;
        ++keyed;
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->text(), "<default>");
        EXPECT_EQ(edit->styleSheet(), "color:#888888");
    }
    // Without the count the loop would pass even if it skipped each field. A keyed line edit added
    // to or removed from the form changes this number.
    EXPECT_EQ(keyed, 30);
    EXPECT_EQ(child<QComboBox>("cmbxDrivingModel").currentText(), "<default>");
    EXPECT_EQ(child<QComboBox>("cmbxDockingMethod").currentText(), "<default>");
    // The text <default> is no number, so these displays convert it to 0, while the battery
    // displays follow the 0.3 and 0.7 that their spin boxes really hold.
    EXPECT_EQ(child<QLabel>("lblHexOfManufactureId").text(), "Hex: 0");
    EXPECT_EQ(child<QLabel>("lblCmOfRobotDiameter").text(), "0 cm");
    EXPECT_EQ(child<QLabel>("lblSecOfLidarHibernateTime").text(), "0 s");
    EXPECT_EQ(child<QLabel>("lblPercentOfBatteryLevelToGoHome").text(), "30 %");
    EXPECT_EQ(child<QLabel>("lblPercentOfBatteryLevelToResume").text(), "70 %");
    EXPECT_TRUE(child<QCheckBox>("chkbxDockingSupported").isChecked());
    // Filling in the defaults must not count as editing, or an untouched form would already hold
    // keys to write.
    EXPECT_TRUE(selected().empty());
}

TEST_F(ConfigFormTest, clearing_and_retyping_a_field_colours_it_and_records_the_edit)
{
    open();
    QLineEdit& diameter = child<QLineEdit>("lnedtRobotDiameter");
    // Qt sends textEdited for typing but not for setText(), so the test emits it in the operator's
    // place.
    emit diameter.textEdited("0.4");
    EXPECT_EQ(diameter.styleSheet(), "color:white");
    EXPECT_TRUE(isSelected("base.robot_size"));
    emit diameter.textEdited("");
    EXPECT_EQ(diameter.styleSheet(), "color:#888888");
    EXPECT_FALSE(isSelected("base.robot_size"));

    QComboBox& driving = child<QComboBox>("cmbxDrivingModel");
    // A combo box needs no emitted signal, since setCurrentIndex() reports a changed row itself.
    driving.setCurrentIndex(driving.findText("Holonomic"));
    EXPECT_EQ(driving.styleSheet(), "color:white");
    EXPECT_TRUE(isSelected("base.driving_model"));
    // Choosing the first row is to a combo box what clearing is to a line edit: the key leaves the
    // record.
    driving.setCurrentIndex(0);
    EXPECT_EQ(driving.currentText(), "<default>");
    EXPECT_EQ(driving.styleSheet(), "color:#888888");
    EXPECT_FALSE(isSelected("base.driving_model"));

    // Spin and check boxes have no <default> to return to, so a change of value records the key.
    // The new values must differ from those shown, 0.3 and checked, because Qt sends no change
    // signal for an equal value.
    child<QDoubleSpinBox>("dblspnbxBetteryLevelToGoHome").setValue(0.5);
    EXPECT_TRUE(isSelected("base.low_battery_percentage_for_charging"));
    child<QCheckBox>("chkbxBackwardDocking").setChecked(false);
    EXPECT_TRUE(isSelected("docking.backward_docking"));
}

TEST_F(ConfigFormTest, combo_rows_hold_their_values_and_the_sensor_type_shows_depth_camera_rows)
{
    open();
    const auto rows = [this](const char* name) {
        std::vector<std::pair<QString, int>> out;
        const QComboBox& combo = child<QComboBox>(name);
        for (int row = 0; row < combo.count(); ++row)
            out.emplace_back(combo.itemText(row), combo.itemData(row).toInt());
        return out;
    };
    using Rows = std::vector<std::pair<QString, int>>;
    EXPECT_EQ(rows("cmbxDrivingModel"), (Rows{{"<default>", -1}, {"Differential", 0}, {"Holonomic", 1}}));
    // The item data is the value, not the row number: Laser Pattern is in row 1 but holds 2, and
    // IR Tower 2P is in row 2 but holds 1. The -1 marks <default>, which the sensor types below do
    // not offer.
    EXPECT_EQ(rows("cmbxDockingMethod"), (Rows{{"<default>", -1}, {"Laser Pattern", 2}, {"IR Tower 2P", 1}}));
    EXPECT_EQ(rows("cmbxSensorType"), (Rows{{"Bumper", 0}, {"Cliff", 1}, {"Sonar", 2}, {"Depth Camera", 3},
                                            {"Wall Sensor", 4}, {"Magnetic Tape Detector", 5}}));

    form->show();
    const char* depthRows[] = {"lblSensorEnableUseFilter", "chkbxSensorEnableUseFilter", "lnedtSensorMinFilterHeight",
                               "lblSensorMaxFilterHeight", "chkbxSensorInversion"};
    const auto visible = [&](bool expected) {
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false
        // throughout, because the sensor page is not the current one.
        for (const char* name : depthRows)
            EXPECT_EQ(!child<QWidget>(name).isHidden(), expected) << name;
    };
    visible(false);
    QComboBox& type = child<QComboBox>("cmbxSensorType");
    type.setCurrentIndex(3);
    visible(true);
    // Moving on to Wall Sensor checks that the rows are hidden again, not just shown once.
    type.setCurrentIndex(4);
    visible(false);
    // The type belongs to the sensor being edited, so choosing one records no configuration key.
    EXPECT_TRUE(selected().empty());
}

TEST_F(ConfigFormTest, page_menu_switches_pages_and_keeps_one_button_checked)
{
    open();
    const QListWidget& menu = child<QListWidget>("lstAllCfgPages");
    ASSERT_EQ(menu.count(), 6);
    // Each menu row carries its button inside an item widget, and the row number is also the index
    // of the page it opens.
    std::vector<QPushButton*> buttons;
    for (int row = 0; row < menu.count(); ++row)
        buttons.push_back(menu.itemWidget(menu.item(row))->findChild<QPushButton*>());
    EXPECT_EQ(buttons[2]->text(), "LIDAR");
    const QStackedWidget& pages = child<QStackedWidget>("stkAllCfgPages");
    const auto checked = [&] {
        std::vector<int> out;
        for (size_t index = 0; index < buttons.size(); ++index) {
            if (buttons[index]->isChecked())
                out.push_back(static_cast<int>(index));
        }
        return out;
    };
    EXPECT_EQ(pages.currentWidget()->objectName(), "cfgpageRobot");
    EXPECT_EQ(checked(), std::vector<int>{0});

    // A click on the button already checked must not uncheck it, or the menu would show no current
    // page.
    buttons[0]->click();
    settle();
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_EQ(checked(), std::vector<int>{0});

    buttons[4]->click();
    settle();
    EXPECT_EQ(pages.currentWidget()->objectName(), "cfgpageFeature");
    EXPECT_EQ(checked(), std::vector<int>{4});
}

// The rows a public editor hides with the shipped list: label, field and unit.
const char* const nonPublicWidgets[] = {
    "lblAutomaticallyCharging", "chkbxAutomaticallyCharging", "lblBetteryLevelToGoHome",
    "dblspnbxBetteryLevelToGoHome", "lblPercentOfBatteryLevelToGoHome", "lblBatteryLevelToResume",
    "dblspnbxBetteryLevelToResume", "lblPercentOfBatteryLevelToResume", "lblDockingSupported",
    "chkbxDockingSupported", "lblDockingIRTowerForwardSpeedRatio", "lnedtDockingIRTowerForwardSpeedRatio",
    "lblDockingIRTowerTurnSpeedRatio", "lnedtDockingIRTowerTurnSpeedRatio", "lblDockingLandingBackwardSpeedRatio",
    "lnedtDockingLandingBackwardSpeedRatio",
};

int hiddenKeyedWidgets(const NrvnConfigToolForm& form)
{
    int hidden = 0;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // Labels and units carry the property as well and are counted. isHidden() leaves out
        // widgets that are out of sight only because their page is not the current one, so the
        // number does not depend on the page.
        if (widget->property("configItem").isValid() && widget->isHidden())
            ++hidden;
    }
    return hidden;
}

TEST_F(ConfigFormTest, public_mode_hides_the_internal_tab_and_the_non_public_rows)
{
    open();
    EXPECT_TRUE(form->isPublicMode());
    const QTabWidget& tabs = child<QTabWidget>("topMenuTabWidget");
    // count() includes tabs that are merely hidden, so 1 means the Internal tab is not in the
    // widget at all.
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabText(0), "Operation");
    // The loop proves that the listed widgets are hidden, and the exact total after it that no
    // others are: 16 listed and 4 more make 20. A row that stops being public has to be added to
    // the list.
    for (const char* name : nonPublicWidgets)
        EXPECT_TRUE(child<QWidget>(name).isHidden()) << name;
    // The list editors' OK and Delete start hidden in either mode.
    EXPECT_EQ(hiddenKeyedWidgets(*form), static_cast<int>(std::size(nonPublicWidgets)) + 4);
    EXPECT_FALSE(child<QWidget>("lblDockLength").isHidden());
}

TEST_F(ConfigFormTest, with_a_facade_both_tabs_show_and_nothing_is_hidden)
{
    addFacade();
    open();
    EXPECT_FALSE(form->isPublicMode());
    const QTabWidget& tabs = child<QTabWidget>("topMenuTabWidget");
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(1), "Internal");
    for (const char* name : nonPublicWidgets)
        EXPECT_FALSE(child<QWidget>(name).isHidden()) << name;
    // These are the four that start hidden in either mode, so internal mode itself hides nothing.
    EXPECT_EQ(hiddenKeyedWidgets(*form), 4);
}

TEST_F(ConfigFormTest, an_unreadable_built_in_public_list_warns_naming_it_and_hides_every_item_in_chinese)
{
    // Loaded before open(), because the warning is raised and its text translated while the window
    // is being built.
    const ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.config_tool");
    ASSERT_TRUE(chinese.loaded());
    {
        // The files are missing only while the window is built, which is when the public list is
        // read; they are back before the checks and the picture.
        const ConfigToolResourcesGone gone;
        open();
    }
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    // The form is still under construction when the box appears, and the box is given no parent
    // window.
    EXPECT_EQ(box.parent, nullptr);
    EXPECT_EQ(box.title.toStdString(), "警告");
    EXPECT_EQ(box.text.toStdString(), "加载配置文件失败\n无法读取工具内置的公开项列表；所有项都不视为公开项。");
    // The title and text are translated, while the details keep the resource path and the English
    // reason.
    EXPECT_EQ(box.detailedText.toStdString(), ":/PilotdeckConfigToolPlugin/res/PublicConfig.json: failed to open file");
    EXPECT_EQ(form->publicConfig(), Json::Value(Json::objectValue));
    // With an empty public list no item counts as public, so the hidden widgets must equal all
    // keyed ones, a total taken from the form itself so that new fields are covered too.
    int keyed = 0;
    for (QWidget* widget : form->findChildren<QWidget*>())
        keyed += widget->property("configItem").isValid() ? 1 : 0;
    EXPECT_EQ(hiddenKeyedWidgets(*form), keyed);
    EXPECT_FALSE(saveBoxPicture(box, "config_tool_zh_public_list_unreadable_box").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
