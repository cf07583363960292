// Filling the pages from a document and collecting a record from them.
#include "config_tool/form/config_form_fields.h"
#include "config_tool/form/config_unit_texts.h"
#include "plugins/config_tool/form/config_form_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ConfigFormFieldsTest = ConfigFormFixture;

// Feeds JSON documents to the form through showConfigDocument(), checks the texts, colours and
// selected keys that result, then reads a RobotConfig back with readConfigFromForm(). Where the
// written JSON matters, toJson() gets form->selectedItems(), so the selection decides which values
// are written. The form tests call open() before they reach a widget; the last test exercises the
// value helpers without a window. A document that parsed() cannot read fails the test without
// stopping it.
Json::Value parsed(const char* text)
{
    Json::Value document;
    EXPECT_TRUE(Json::Reader().parse(text, document));
    return document;
}

TEST_F(ConfigFormFieldsTest, an_empty_document_shows_defaults_and_keeps_the_default_record_values)
{
    open();
    showEmpty();
    EXPECT_EQ(child<QLineEdit>("lnedtModelId").text(), "<default>");
    // Row 0 is the <default> row; it reads back below as the record's own default, the laser
    // pattern.
    EXPECT_EQ(child<QComboBox>("cmbxDockingMethod").currentIndex(), 0);
    for (const char* name : {"chkbxKaironCore_HeadUp", "chkbxHasIRTower", "chkbxDockingSupported",
                             "chkbxBackwardDocking"})
        EXPECT_TRUE(child<QCheckBox>(name).isChecked()) << name;
    EXPECT_FALSE(child<QCheckBox>("chkbxAutomaticallyCharging").isChecked());
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("dblspnbxBetteryLevelToGoHome").value(), 0.3);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("dblspnbxBetteryLevelToResume").value(), 0.7);

    RobotConfig config;
    form->readConfigFromForm(config);
    EXPECT_EQ(config.model_id, 0);
    EXPECT_EQ(config.docking_method, dockingMethodLaserPattern);
    Json::Value written;
    // The record has a value for each field, shown or defaulted, so only the empty selection keeps
    // base out of the output.
    config.toJson(written, false, false, Json::Value(), form->selectedItems());
    EXPECT_FALSE(written.isMember("base"));
}

TEST_F(ConfigFormFieldsTest, values_show_with_their_precision_and_read_back)
{
    open();
    form->showConfigDocument(parsed(R"({"base": {"robot_size": 0.36, "model_id": 4097},
        "docking": {"dock_length": 0.7, "docking_method": "irtower_2p"},
        "lidar": {"installation_pose": {"x": -0.0304, "y": 0.01, "z": 0.2, "yaw": 3.141592653589793}}})"),
                             true);
    struct Row {
        const char* field;
        QString shown;
        QString style;
    };
    // The texts are the shortest that give the number back: 0.36 does not turn into a long binary
    // fraction, and the yaw keeps its 16 digits. The wheel span is not in the document, so it
    // stays at the grey default.
    const Row rows[] = {
        {"lnedtRobotDiameter", "0.36", "color:white"},
        {"lnedtDockLength", "0.7", "color:white"},
        {"lnedtModelId", "4097", "color:white"},
        {"lnedtLidarInstallationPoseYaw", "3.141592653589793", "color:white"},
        {"lnedtRobotWheelSpan", "<default>", "color:#888888"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(child<QLineEdit>(row.field).text(), row.shown) << row.field;
        EXPECT_EQ(child<QLineEdit>(row.field).styleSheet(), row.style) << row.field;
    }
    QComboBox& method = child<QComboBox>("cmbxDockingMethod");
    EXPECT_EQ(method.currentText(), "IR Tower 2P");
    EXPECT_EQ(method.styleSheet(), "color:white");
    EXPECT_EQ(child<QComboBox>("cmbxDrivingModel").styleSheet(), "color:#888888");

    RobotConfig config;
    form->readConfigFromForm(config);
    EXPECT_EQ(config.robot_size, 0.36);
    // EXPECT_EQ compares exactly, and 0.7 as a double is not the number a float holds for 0.7,
    // hence the f.
    EXPECT_EQ(config.dock_length, 0.7f);
    EXPECT_EQ(config.model_id, 4097);
    EXPECT_EQ(config.docking_method, dockingMethodIrTower2p);
    EXPECT_EQ(config.lidar_pose.x, -0.0304);
    EXPECT_EQ(config.lidar_pose.y, 0.01);
    // Not a field of the form: the default stays.
    EXPECT_EQ(config.lidar_pose.z, RobotConfig().lidar_pose.z);
}

TEST_F(ConfigFormFieldsTest, showing_a_document_selects_only_what_the_document_holds)
{
    open();
    form->showConfigDocument(parsed(R"({"docking": {"dock_supported": false}})"), true);
    EXPECT_EQ(selected(), std::vector<std::string>{"docking.dock_supported"});
    // A second document replaces the first and is not merged into it: docking.dock_supported
    // leaves the selection and its box returns from false to the checked default.
    form->showConfigDocument(parsed(R"({"base": {"model_id": 1}})"), true);
    EXPECT_EQ(selected(), std::vector<std::string>{"base.model_id"});
    EXPECT_TRUE(child<QCheckBox>("chkbxDockingSupported").isChecked());
    // Editing goes on being recorded afterwards.
    child<QCheckBox>("chkbxBackwardDocking").toggle();
    EXPECT_TRUE(isSelected("docking.backward_docking"));
}

TEST_F(ConfigFormFieldsTest, clearing_a_field_selected_through_its_ancestor_unsets_it)
{
    open();
    form->showConfigDocument(parsed(R"({"base": {"kairon_core_pose": {"yaw": 1.5, "head_up": false}}})"), true);
    // One key for the parent stands for both values of the pose, yaw and head_up.
    ASSERT_EQ(selected(), std::vector<std::string>{"base.kairon_core_pose"});
    // The emit leaves the widget's own text as it was, so the clearing is known only from the
    // signal's argument.
    emit child<QLineEdit>("lnedtKaironCorePoseYaw").textEdited("");
    // Unsetting yaw splits the parent's key into the children that remain. Were
    // base.kairon_core_pose kept, yaw would be written again.
    EXPECT_EQ(selected(), std::vector<std::string>{"base.kairon_core_pose.head_up"});

    RobotConfig config;
    form->readConfigFromForm(config);
    Json::Value written;
    config.toJson(written, false, false, Json::Value(), form->selectedItems());
    EXPECT_FALSE(written["base"]["kairon_core_pose"].isMember("yaw"));
    EXPECT_EQ(written["base"]["kairon_core_pose"]["head_up"], false);
}

TEST_F(ConfigFormFieldsTest, number_fields_refuse_junk_typed_by_the_operator)
{
    open();
    form->show();
    struct Row {
        const char* field;
        const char* typed;
        QString kept;
    };
    // A refused key is dropped and the next ones are still taken, so 1.5 in a whole-number field
    // ends as 15, and -1,5 loses its comma and ends as -15. The name field takes letters, digits
    // and blanks alike.
    const Row rows[] = {
        {"lnedtManufactureId", "12abc", "12"},
        {"lnedtLidarHibernateTime", "1.5", "15"},
        {"lnedtRobotDiameter", "0.4x", "0.4"},
        {"lnedtDockDepth", "-1,5", "-15"},
        {"lnedtManufactureName", "Norvane 2", "Norvane 2"},
    };
    for (const Row& row : rows) {
        QLineEdit& edit = child<QLineEdit>(row.field);
        // The field starts out holding <default>, which would otherwise mix with the typed keys.
        edit.clear();
        QTest::keyClicks(&edit, row.typed);
        EXPECT_EQ(edit.text(), row.kept) << row.field;
    }
}

TEST(ConfigFormValueHelpersTest, hex_and_sensor_detail)
{
    // With true the leading zeros go, though zero keeps one digit; with false the text is padded
    // to eight digits.
    EXPECT_EQ(formatHex32(255, true), "FF");
    EXPECT_EQ(formatHex32(255, false), "000000FF");
    EXPECT_EQ(formatHex32(0, true), "0");
    EXPECT_EQ(formatHex32(0xFFFFFFFFu, true), "FFFFFFFF");

    SensorConfig sensor;
    sensor.driver = "messaging";
    sensor.enable_use_filter = true;
    // This flag differs from the one before and the one after it, so a mix-up with either shows in
    // the round trip.
    sensor.enable_use_morphology_filter = false;
    sensor.inversion = true;
    sensor.min_filter_height = 0.02f;
    sensor.max_filter_height = 1.2f;
    SensorConfig back;
    ASSERT_TRUE(sensorDetailFromVariant(sensorDetailToVariant(sensor), back));
    EXPECT_EQ(back.driver, "messaging");
    EXPECT_TRUE(back.enable_use_filter);
    EXPECT_FALSE(back.enable_use_morphology_filter);
    EXPECT_TRUE(back.inversion);
    EXPECT_EQ(back.min_filter_height, 0.02f);
    EXPECT_EQ(back.max_filter_height, 1.2f);

    // A list of five entries, one short of the six values sent above, and a bare number are both
    // refused, and the target keeps its default driver.
    SensorConfig untouched;
    EXPECT_FALSE(sensorDetailFromVariant(QVariantList{"messaging", true, true, true, 1.0}, untouched));
    EXPECT_FALSE(sensorDetailFromVariant(QVariant(3), untouched));
    EXPECT_EQ(untouched.driver, SensorConfig().driver);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
