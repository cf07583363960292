// The sensor record of the Sensors page: its JSON form, its trip through a
// variant, and the depth camera's filter editor.
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_edit_widget.h"
#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/sensors/vexel_cfg_sensor_edit_data.h"
#include "vexel_cfg_tool/widgets/check_box_widget.h"
#include "vexel_cfg_tool/widgets/text_box_widget.h"

#include "support/json_text.h"

#include <QCheckBox>
#include <QLineEdit>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::parseJson;

// Reads into a new record, so whatever the text leaves out shows the default.
VexelCfgSensorEditData fromText(const std::string& text)
{
    VexelCfgSensorEditData record;
    record.fromJson(parseJson(text));
    return record;
}

TEST(VexelCfgSensorEditData, serialises_only_what_is_set)
{
    // Model, board and disabled are set here but must not appear in the JSON, because they are
    // kept in the sensor hub and not in the sensor list.
    VexelCfgSensorEditData bumper;
    bumper.type = "bumper";
    bumper.id = 3;
    bumper.model = 2;
    bumper.board = "sensor_board_1";
    bumper.disabled = true;
    EXPECT_EQ(bumper.toJson(), parseJson(R"({"type": "bumper", "id": 3})"));

    // Type and id are written even when empty or zero. The pose appears only because one of its
    // values is set, and holds just that value.
    VexelCfgSensorEditData yawOnly;
    yawOnly.pose.yaw = 1.5;
    EXPECT_EQ(yawOnly.toJson(), parseJson(R"({"type": "", "id": 0, "installation_pose": {"yaw": 1.5}})"));

    VexelCfgSensorEditData camera;
    camera.type = "depth_camera";
    camera.id = 7;
    camera.driver = "messaging";
    // An optional holding false counts as set and is written. Only an empty one is left out, so
    // "off" and "not given" stay apart in the file.
    camera.useFilter = false;
    camera.minFilterHeight = 0.05;
    camera.isolatedPointFilter.maxCheckOffset = 4;
    camera.beamAngle = 0.5;
    const Json::Value json = camera.toJson();
    EXPECT_EQ(json, parseJson(R"({"type": "depth_camera", "id": 7, "driver": "messaging",
        "enable_use_filter": false, "min_filter_height": 0.05,
        "config": {"isolated_point_filter": {"max_check_offset": 4}}, "sensor_detail_config": {"beam_angle": 0.5}})"));
    EXPECT_TRUE(json["config"]["isolated_point_filter"]["max_check_offset"].isInt());
    VexelCfgSensorEditData back;
    back.fromJson(json);
    EXPECT_EQ(back.toJson(), json);
}

TEST(VexelCfgSensorEditData, reads_what_fits_and_skips_the_rest)
{
    // A real number is accepted as an id when it is whole. 2.5 below is skipped, and the record
    // keeps the id it had.
    EXPECT_EQ(fromText(R"({"id": 2.0})").id, 2);
    VexelCfgSensorEditData kept;
    kept.id = 9;
    kept.fromJson(parseJson(R"({"id": 2.5, "type": 4, "driver": ["x"]})"));
    EXPECT_EQ(kept.id, 9);
    EXPECT_TRUE(kept.type.isEmpty());
    EXPECT_TRUE(kept.driver.isEmpty());

    // Flags take numbers as well as booleans: 0 gives false and 3 gives true. A null sets the flag
    // to false and does not leave it unset.
    const VexelCfgSensorEditData flags = fromText(R"({"inversion": 0, "enable_use_filter": null,
        "enable_use_morphology_filter": 3})");
    EXPECT_EQ(flags.inversion, boost::make_optional(false));
    EXPECT_EQ(flags.useFilter, boost::make_optional(false));
    EXPECT_EQ(flags.useMorphologyFilter, boost::make_optional(true));

    // Each nested value is judged alone, so a bad "y" does not cost the good "x". The offset 2.7
    // is cut to 2, unlike an id, which has to be whole. A boolean is not taken as the beam angle.
    const VexelCfgSensorEditData nested = fromText(R"({"installation_pose": {"x": 1, "y": "2"},
        "min_distance": "far", "config": {"isolated_point_filter": {"enable": 1, "max_check_offset": 2.7,
        "max_offset": 0.2}}, "sensor_detail_config": {"beam_angle": true}})");
    EXPECT_EQ(nested.pose.x, boost::make_optional(1.0));
    EXPECT_FALSE(nested.pose.y);
    EXPECT_FALSE(nested.minDistance);
    EXPECT_EQ(nested.isolatedPointFilter.enable, boost::make_optional(true));
    EXPECT_EQ(nested.isolatedPointFilter.maxCheckOffset, boost::make_optional(2));
    EXPECT_FALSE(nested.beamAngle);
}

// Mended: JsonCpp refuses these conversions and lookups with an exception.
TEST(VexelCfgSensorEditData, malformed_sensors_never_throw)
{
    // One value of each kind that cannot be converted: text, an array and an object for flags, a
    // number too large for an int, a pose that is no object, and an id of 2 to the power of 64
    // less one. The fields must stay unset, since an exception here would break off the load.
    VexelCfgSensorEditData flags;
    EXPECT_NO_THROW(flags.fromJson(parseJson(R"({"inversion": "yes", "enable_use_filter": [true],
        "enable_use_morphology_filter": {}, "config": {"isolated_point_filter": {"enable": "on",
        "max_check_offset": 1e12}}, "installation_pose": 5, "id": 18446744073709551615})")));
    EXPECT_FALSE(flags.inversion);
    EXPECT_FALSE(flags.useFilter);
    EXPECT_FALSE(flags.useMorphologyFilter);
    EXPECT_FALSE(flags.isolatedPointFilter.enable);
    EXPECT_FALSE(flags.isolatedPointFilter.maxCheckOffset);

    for (const char* text : {"[1, 2]", "\"bumper\"", "7"}) {
        SCOPED_TRACE(text);
        // A root that is neither an object nor null resets the record, so the type and id set
        // beforehand are lost.
        VexelCfgSensorEditData record;
        record.type = "cliff";
        record.id = 4;
        EXPECT_NO_THROW(record.fromJson(parseJson(text)));
        EXPECT_EQ(record.toJson(), VexelCfgSensorEditData().toJson());
    }
    // A null root counts as nothing to read and leaves the record as it was, in contrast to the
    // roots above.
    VexelCfgSensorEditData fromNull;
    fromNull.id = 5;
    fromNull.fromJson(Json::Value());
    EXPECT_EQ(fromNull.id, 5);
}

TEST(VexelCfgSensorEditData, survives_a_variant_under_its_registered_name)
{
    VexelCfgSensorEditData record;
    record.type = "sonar";
    record.id = 12;
    record.model = 8;
    record.board = "sensor_board_2";
    record.disabled = true;
    record.pose.yaw = -0.25;
    const QVariant variant = sensorToVariant(record);
    // The name is spelled with its namespaces, and looking it up must lead to the same type as the
    // variant's. Code that finds the type by its text depends on this exact spelling.
    EXPECT_STREQ(variant.typeName(), "vemo::kairon::pilot_deck::VexelCfgSensorEditData");
    EXPECT_EQ(QMetaType::type("vemo::kairon::pilot_deck::VexelCfgSensorEditData"), variant.userType());
    const VexelCfgSensorEditData back = sensorFromVariant(variant);
    EXPECT_EQ(back.toJson(), record.toJson());
    // Compared one by one, because toJson() leaves these three fields out and the check before
    // would not notice their loss.
    EXPECT_EQ(back.model, 8);
    EXPECT_EQ(back.board, "sensor_board_2");
    EXPECT_TRUE(back.disabled);
    // An empty variant or one of another type gives a default record, so callers get no error to
    // handle.
    for (const QVariant& other : {QVariant(), QVariant(3), QVariant(QString("sonar"))})
        EXPECT_EQ(sensorFromVariant(other).toJson(), VexelCfgSensorEditData().toJson());
}

class VexelCfgSensorEditWidgetTest : public ::testing::Test {
protected:
    VexelCfgSensorEditWidget editor{nullptr};
};

TEST_F(VexelCfgSensorEditWidgetTest, a_depth_camera_shows_and_returns_its_filters)
{
    // useFilter and minFilterHeight are left unset on purpose, to show how the editor displays a
    // missing value.
    VexelCfgSensorEditData camera;
    camera.type = "depth_camera";
    camera.id = 20;
    camera.inversion = true;
    camera.useMorphologyFilter = false;
    camera.maxFilterHeight = 1.25;
    editor.setSensor(camera);
    // isHidden() is asked because the editor itself is not shown. isVisible() would be false for
    // its children in any case.
    EXPECT_FALSE(editor.flags()[0]->isHidden());
    // The three states of the box stand for an optional flag: partial is unset, unchecked is
    // false, checked is true. The boxes are, in order, the filter, the morphology filter and the
    // inversion.
    EXPECT_EQ(editor.flags()[0]->editor()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(editor.flags()[1]->editor()->checkState(), Qt::Unchecked);
    EXPECT_EQ(editor.flags()[2]->editor()->checkState(), Qt::Checked);
    EXPECT_EQ(editor.heights()[0]->editor()->text(), defaultDisplayText());
    EXPECT_EQ(editor.heights()[1]->editor()->text(), "1.25");

    // Left as shown, the partial box stays unset; the driver becomes "messaging".
    VexelCfgSensorEditData same = editor.sensor();
    EXPECT_FALSE(same.useFilter);
    EXPECT_EQ(same.driver, "messaging");
    EXPECT_EQ(same.toJson(), parseJson(R"({"type": "depth_camera", "id": 20, "driver": "messaging",
        "enable_use_morphology_filter": false, "inversion": true, "max_filter_height": 1.25})"));

    editor.flags()[0]->editor()->setCheckState(Qt::Checked);
    // Going back to the partial state clears a flag that was set, and an empty height text clears
    // its value in the same way.
    editor.flags()[2]->editor()->setCheckState(Qt::PartiallyChecked);
    editor.heights()[0]->editor()->setText("0.1");
    editor.heights()[1]->editor()->setText("");
    const VexelCfgSensorEditData edited = editor.sensor();
    EXPECT_EQ(edited.useFilter, boost::make_optional(true));
    EXPECT_FALSE(edited.inversion);
    EXPECT_EQ(edited.minFilterHeight, boost::make_optional(0.1));
    EXPECT_FALSE(edited.maxFilterHeight);
}

TEST_F(VexelCfgSensorEditWidgetTest, other_types_pass_through_unchanged)
{
    VexelCfgSensorEditData sonar;
    sonar.type = "sonar";
    sonar.id = 2;
    editor.setSensor(sonar);
    EXPECT_TRUE(editor.flags()[0]->isHidden());
    EXPECT_TRUE(editor.heights()[1]->isHidden());
    // Changes made in the hidden fields must not leak into a sonar. It also does not get the
    // "messaging" driver that a depth camera is given.
    editor.flags()[0]->editor()->setCheckState(Qt::Checked);
    editor.heights()[0]->editor()->setText("3");
    EXPECT_EQ(editor.sensor().toJson(), sonar.toJson());
    EXPECT_FALSE(editor.sensor().useFilter);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
