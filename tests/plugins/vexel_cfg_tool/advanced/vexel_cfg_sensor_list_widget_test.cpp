// The sensor list and the Sensors page offscreen: new rows, locks, moves,
// cell edits through the delegates' announcements, unique IDs, and the page's
// filter editor and save reports.
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_edit_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_list_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensors_stk_page_widget.h"

#include "plugins/vexel_cfg_tool/sensor_catalogue.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/json_text.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include <boost/optional/optional_io.hpp>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::parseJson;
using ::testing::ElementsAre;
using List = VexelCfgSensorListWidget;

// Exercises the sensor table and the Sensors page around it without a user. Rows enter through
// appendSensor() or as untyped rows that get their type later, edits arrive through
// onCommitUserData() as the cell delegates would announce them, and the result is read back as
// records. Boxes and menus go to a scripted prompt runner, whose list shows what was reported and
// in which order. The page tests load and save whole documents, where the base and the kairon
// target run different checks on the same rows.
VexelCfgSensorEditData sensorRecord(const char* type, int32_t id, const char* board = "sensor_board_1", int32_t model = 1)
{
    VexelCfgSensorEditData record;
    record.type = type;
    record.id = id;
    record.board = board;
    record.model = model;
    return record;
}

// Keeps the row order, so one comparison shows both which rows exist and where a move has put
// them.
std::vector<int32_t> ids(const std::vector<VexelCfgSensorEditData>& records)
{
    std::vector<int32_t> out;
    for (const auto& record : records)
        out.push_back(record.id);
    return out;
}

class VexelCfgSensorListWidgetTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the list is handed metadata while it is still
    // empty. Names can therefore be looked up only once the catalogue has been read here.
    VexelCfgSensorListWidgetTest() { test::loadSensorCatalogue(folder, metadata); }

    // A new row at the end, typed as a user would through column 1.
    int addTyped(const QString& type)
    {
        // A new row goes in after the selected one, so the last row is selected first to put the
        // new one at the end.
        list.selectRow(list.rowCount() - 1);
        list.onAddNewClicked(false);
        const int row = list.selectedRow() < 0 ? 0 : list.rowCount() - 1;
        list.onCommitUserData(row, List::TypeColumn, type);
        return row;
    }
    bool editable(int row, int col) const { return (list.item(row, col)->flags() & Qt::ItemIsEditable) != 0; }

    // The list takes metadata in its initialiser, so metadata has to stay declared above it.
    test::MetadataFolder folder;
    VexelCfgMetadata metadata;
    test::ScriptedPromptRunner::Scope prompts;
    List list{nullptr, metadata};
};

TEST_F(VexelCfgSensorListWidgetTest, new_rows_get_the_next_free_id_when_typed)
{
    list.appendSensor(sensorRecord("bumper", 4));
    // The record holds keys; the cells show the catalogue's names for them, so model 8 reads
    // "Sonar Wide".
    list.appendSensor(sensorRecord("sonar", 9, "sensor_board_2", 8));
    EXPECT_EQ(list.item(1, List::ModelColumn)->text(), "Sonar Wide");
    EXPECT_EQ(list.item(1, List::BoardColumn)->text(), "Sensor Board 2");
    EXPECT_EQ(list.item(1, List::StatusColumn)->text(), "Enabled");

    list.selectRow(1);
    list.onAddNewClicked(false);
    ASSERT_EQ(list.rowCount(), 3);
    // Until a row has a type, its type cell is the one open to editing; the choice decides what
    // the other cells offer.
    for (int col = 0; col < List::ColumnCount; ++col)
        EXPECT_EQ(editable(2, col), col == List::TypeColumn) << col;
    EXPECT_THAT(ids(list.sensors()), ElementsAre(4, 9));  // untyped rows are left out

    list.onCommitUserData(2, List::TypeColumn, QString("cliff"));
    const VexelCfgSensorEditData cliff = list.sensorAt(2);
    // One above the highest ID in use: 9 gives 10, although 5 to 8 are free. Board and model are
    // filled in with defaults for a cliff sensor in the same step.
    EXPECT_EQ(cliff.id, 10);
    EXPECT_EQ(cliff.board, "sensor_board_1");
    EXPECT_EQ(cliff.model, 5);
    // The type can be chosen once. Afterwards its cell is locked and the others open.
    EXPECT_FALSE(editable(2, List::TypeColumn));
    EXPECT_TRUE(editable(2, List::BoardColumn));

    // Mended: a typed ID counts, so the next new row cannot take it.
    list.onCommitUserData(0, List::IdColumn, 40);
    EXPECT_EQ(list.sensorAt(0).id, 40);
    const int row = addTyped("bumper");
    // The highest ID is now the typed 40, so the new row gets 41 and not 11.
    EXPECT_EQ(list.sensorAt(row).id, 41);
    EXPECT_THAT(ids(list.sensors()), ElementsAre(40, 9, 10, 41));
    EXPECT_TRUE(prompts->boxes().empty());
}

TEST_F(VexelCfgSensorListWidgetTest, depth_cameras_and_wall_sensors_when_typed)
{
    QSignalSpy selection(&list, &QTableWidget::itemSelectionChanged);
    const int camera = addTyped("depth_camera");
    const VexelCfgSensorEditData record = list.sensorAt(camera);
    // A depth camera comes with a driver in place of a board and a model. The cells for board,
    // model and status stay locked, while the pose can still be edited.
    EXPECT_EQ(record.driver, "messaging");
    EXPECT_EQ(record.board, "");
    EXPECT_EQ(record.model, 0);
    for (const int col : {List::BoardColumn, List::ModelColumn, List::StatusColumn, List::TypeColumn})
        EXPECT_FALSE(editable(camera, col)) << col;
    EXPECT_TRUE(editable(camera, List::XColumn));
    EXPECT_GE(selection.count(), 1);

    const int wall = addTyped("wall_sensor");
    // Model 0 has no name in the catalogue for this type, so the cell falls back to "Unknown".
    EXPECT_EQ(list.sensorAt(wall).model, 0);
    EXPECT_EQ(list.item(wall, List::ModelColumn)->text(), "Unknown");
}

TEST_F(VexelCfgSensorListWidgetTest, cell_edits_update_the_record)
{
    VexelCfgSensorEditData bumper = sensorRecord("bumper", 3);
    bumper.pose.x = 0.3;
    bumper.pose.yaw = 0.2;
    list.appendSensor(bumper);
    list.appendSensor(sensorRecord("bumper", 5));

    // An empty text takes the value out instead of storing 0: the record below has a pose with yaw
    // alone, and the x of 0.3 is gone. The text "1.5" on the next line is stored as a number.
    list.onCommitUserData(0, List::XColumn, QString());
    list.onCommitUserData(0, List::MaxDistanceColumn, QString("1.5"));
    list.onCommitUserData(0, List::BoardColumn, QString("sensor_board_2"));
    list.onCommitUserData(0, List::ModelColumn, 2);
    list.onCommitUserData(0, List::StatusColumn, true);
    const VexelCfgSensorEditData edited = list.sensorAt(0);
    // Board, model and status are not part of this JSON, so they are checked one by one below.
    EXPECT_EQ(edited.toJson(),
              parseJson(R"({"type": "bumper", "id": 3, "installation_pose": {"yaw": 0.2}, "max_distance": 1.5})"));
    EXPECT_EQ(edited.board, "sensor_board_2");
    EXPECT_EQ(edited.model, 2);
    EXPECT_TRUE(edited.disabled);
    // The status editor opens as the cell reads, so confirming it keeps the state.
    list.updateSensor(0, edited);
    EXPECT_EQ(list.item(0, List::StatusColumn)->text(), "Disabled");
    EXPECT_EQ(list.item(0, List::StatusColumn)->data(Qt::UserRole), QVariant(true));
    VexelCfgSensorEditData loadedDisabled = sensorRecord("bumper", 8);
    loadedDisabled.disabled = true;
    list.appendSensor(loadedDisabled);
    QCheckBox box;
    // The column's delegate fills a plain check box here. Row 2 is the third row, whose record was
    // already disabled when it was appended and not switched by an edit.
    list.itemDelegateForColumn(List::StatusColumn)->setEditorData(&box, list.model()->index(2, List::StatusColumn));
    EXPECT_TRUE(box.isChecked()) << "a sensor read as disabled opens ticked";

    // Another row's ID is refused and shown again; the row's own is taken.
    list.item(0, List::IdColumn)->setText("5");
    // The editor writes its text into the cell before it announces the value, which the setText
    // above imitates. A refusal must therefore also put the old "3" back into the cell and not
    // just leave the record alone.
    list.onCommitUserData(0, List::IdColumn, 5);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "add Sensor");
    EXPECT_EQ(prompts->boxes()[0].text, "Sensor ID duplicated: 5");
    EXPECT_EQ(list.item(0, List::IdColumn)->text(), "3");
    EXPECT_EQ(list.sensorAt(0).id, 3);
    // The row must be left out of its own duplicate check, or confirming an unchanged ID would
    // raise a second box.
    list.onCommitUserData(0, List::IdColumn, 3);
    EXPECT_EQ(prompts->boxes().size(), 1u);
}

TEST_F(VexelCfgSensorListWidgetTest, moves_at_the_edges_and_the_menu)
{
    for (const int id : {1, 2, 3})
        list.appendSensor(sensorRecord("cliff", id));
    list.selectRow(0);
    // Row 0 cannot go up and row 2 cannot go down; both calls leave the order as it was.
    list.onMoveUpClicked(false);
    list.selectRow(2);
    list.onMoveDownClicked(false);
    EXPECT_THAT(ids(list.sensors()), ElementsAre(1, 2, 3));
    list.selectRow(1);
    // Row 1 changes places with row 2, and the selection goes along with the moved sensor. That is
    // why the next call, made without selecting again, brings it back to row 1.
    list.onMoveDownClicked(false);
    EXPECT_THAT(ids(list.sensors()), ElementsAre(1, 3, 2));
    EXPECT_EQ(list.selectedRow(), 2);
    list.onMoveUpClicked(false);
    EXPECT_THAT(ids(list.sensors()), ElementsAre(1, 2, 3));
    EXPECT_EQ(list.selectedRow(), 1);

    // The choice is set beforehand, since the menu is opened and answered inside sendEvent().
    prompts->chooseMenuAction("Delete");
    // The centre of a cell in row 1, in viewport coordinates. The event goes to the viewport, as
    // it would with a real click, and sensor 2 is the one deleted.
    const QPoint onRow = list.visualItemRect(list.item(1, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, onRow, list.viewport()->mapToGlobal(onRow));
    QCoreApplication::sendEvent(list.viewport(), &event);
    EXPECT_THAT(ids(list.sensors()), ElementsAre(1, 3));
    EXPECT_THAT(prompts->journal(), ElementsAre("menu 5"));
}

TEST_F(VexelCfgSensorListWidgetTest, the_page_shows_the_filter_editor_for_a_depth_camera_only)
{
    VexelCfgSensorsStkPageWidget page(nullptr, metadata);
    // isVisible() is true only while the parents are shown too, so without this the checks for a
    // visible editor would fail.
    page.show();
    Json::Value kairon;
    kairon["base"]["sensors"] = parseJson(R"([{"type": "bumper", "id": 1},
        {"type": "depth_camera", "id": 2, "driver": "messaging"}])");
    EXPECT_TRUE(page.loadConfig(config::Kairon, kairon, nullptr));
    VexelCfgSensorListWidget& rows = page.sensorList();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_FALSE(page.sensorEditor().isVisible());

    // The selection alone switches the editor and its button: row 1 is the depth camera and shows
    // them, row 0 is a bumper and hides them again.
    rows.selectRow(1);
    EXPECT_TRUE(page.sensorEditor().isVisible());
    EXPECT_TRUE(page.modifyButton().isVisible());
    rows.selectRow(0);
    EXPECT_FALSE(page.sensorEditor().isVisible());
    EXPECT_FALSE(page.modifyButton().isVisible());

    rows.selectRow(1);
    // The lambda is called on the spot. It starts from the record in the row, so inversion is the
    // one field that changes.
    page.sensorEditor().setSensor([&] {
        VexelCfgSensorEditData camera = rows.sensorAt(1);
        camera.inversion = true;
        return camera;
    }());
    // Writes the editor's record to the selected row and then clears the selection, which in turn
    // hides the editor.
    page.modifyButton().click();
    EXPECT_EQ(rows.sensorAt(1).inversion, boost::make_optional(true));
    EXPECT_FALSE(page.sensorEditor().isVisible());
    EXPECT_EQ(rows.selectedRow(), -1);
}

TEST_F(VexelCfgSensorListWidgetTest, the_page_reports_once_per_save)
{
    VexelCfgSensorsStkPageWidget page(nullptr, metadata);
    VexelCfgSensorListWidget& rows = page.sensorList();
    // Seven bumpers on board 1 are one more than its limit of 6. The rows after them bring an
    // unknown board, an ID above 255 and an ID that is already taken, so each kind of report has
    // one cause.
    for (int id = 1; id <= 7; ++id)
        rows.appendSensor(sensorRecord("bumper", id));
    rows.appendSensor(sensorRecord("sonar", 8, "sensor_board_3", 7));
    rows.appendSensor(sensorRecord("cliff", 300, "sensor_board_2", 5));
    rows.appendSensor(sensorRecord("sonar", 3, "sensor_board_1", 7));  // a duplicate ID
    Json::Value base;
    // Both saves return true in spite of the reports. The base save gives the first four boxes;
    // the kairon save adds just the last one, because limits, boards and the ID range concern the
    // sensor hub.
    EXPECT_TRUE(page.saveConfig(config::Base, base, nullptr));
    Json::Value kairon;
    EXPECT_TRUE(page.saveConfig(config::Kairon, kairon, nullptr));
    std::vector<std::string> texts;
    for (const auto& box : prompts->boxes())
        texts.push_back(box.title.toStdString() + ": " + box.text.toStdString());
    EXPECT_THAT(texts, ElementsAre(
        "add Sensor: Sensor ID duplicated: 3",
        // In the order the sensors meet them, not grouped by kind.
        "Sensor Configuration: Bumper sensors exceed the limit (6) for Sensor Board 1, the extra sensors will be "
        "ignored.",
        "Sensor Configuration: unknown sensor board: sensor_board_3",
        "Sensor Configuration: Sensor ID 300 does not fit the sensor hub (0-255).",
        "add Sensor: Sensor ID duplicated: 3"));
    EXPECT_EQ(base["sensor_hub"]["channel"].asInt(), 1);
    // Eight of the ten rows are written. The cliff sensor with ID 300 is among them, as the last
    // entry, since the range of 0 to 255 is not applied to this document.
    EXPECT_EQ(kairon["base"]["sensors"].size(), 8u);
    EXPECT_EQ(kairon["base"]["sensors"][7]["id"].asInt(), 300);
}

TEST_F(VexelCfgSensorListWidgetTest, a_sensor_on_a_board_the_tool_does_not_know_is_reported_by_its_board_text)
{
    VexelCfgSensorsStkPageWidget page(nullptr, metadata);
    VexelCfgSensorListWidget& rows = page.sensorList();
    // The one sensor here on a board the tool knows; it is counted in the base document below.
    rows.appendSensor(sensorRecord("bumper", 1));
    rows.appendSensor(sensorRecord("sonar", 2, "sensor_board_3", 7));
    rows.appendSensor(sensorRecord("cliff", 3, "", 5));
    rows.appendSensor(sensorRecord("depth_camera", 4, "sensor_board_3", 11));  // needs no board: no word
    rows.appendSensor(sensorRecord("wall_sensor", 5, "", 1));                 // never had one: no word
    rows.appendSensor(sensorRecord("wall_sensor", 6, "sensor_board_7", 1));
    Json::Value base;
    EXPECT_TRUE(page.saveConfig(config::Base, base, nullptr));
    std::vector<std::string> texts;
    for (const auto& box : prompts->boxes())
        texts.push_back(box.title.toStdString() + ": " + box.text.toStdString());
    // The board text appears as the record holds it, even when it is empty, and the reports follow
    // the row order. The depth camera gives none although its board is unknown too.
    EXPECT_THAT(texts, ElementsAre("Sensor Configuration: unknown sensor board: sensor_board_3",
                                   "Sensor Configuration: unknown sensor board: ",
                                   "Sensor Configuration: unknown sensor board: sensor_board_7"));
    EXPECT_EQ(base["sensor_hub"]["sensor1"]["bumper"]["number"].asInt(), 1);
    // A sensor with an unknown board is not moved to the first one: the sonar, counted under
    // "ultra", leaves that number at 0.
    EXPECT_EQ(base["sensor_hub"]["sensor1"]["ultra"]["number"].asInt(), 0);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
