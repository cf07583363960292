/*
 * Feeds error lists to the health form, presses its cells and buttons, and compares three results:
 * the table, the form's store of records and the journal of commands sent to the robot.
 * updateBaseErrors brings store and table in line with the list, keyed by id. Clearing goes the
 * other way, from a pressed row through its id to the record, then to the robot as
 * clearRobotHealth. A record's cleared mark outlives refreshes for as long as its id stays in the
 * list.
 */
#include "main/nrvn_base_health_info_form.h"

#include "robot_panel_fixture.h"
#include "support/app/screenshot.h"
#include "host_api/widgets/text_contrast.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::system_resource::BaseError;

// Both codes derive from the id, so expected texts can be worked out: id 7 gives 0x1000 + 7 = 4103
// and component code 40 + 7 = 47.
BaseError error(int32_t id, int32_t level, int32_t component = 1, std::string message = "wheel slip")
{
    BaseError e;
    e.id = id;
    e.errorCode = 0x1000u + uint32_t(id);
    e.level = level;
    e.component = component;
    e.componentErrorCode = 40 + id;
    e.message = std::move(message);
    return e;
}

class BaseHealthInfoFormTest : public RobotPanelFixture {
protected:
    // Members are initialised before this body runs, so the form already exists when the robot
    // connects and has to find the robot later, when a clear is requested.
    BaseHealthInfoFormTest() { robots->connectRobot(); }

    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int column = 0; column < form.table()->columnCount(); ++column)
            texts << (form.table()->item(row, column) ? form.table()->item(row, column)->text() : "<none>");
        return texts;
    }
    QColor rowColour(int row) const { return form.table()->item(row, 8)->foreground().color(); }
    std::vector<std::string> clears() const { return robots->controller()->journalOf({"clearRobotHealth"}); }

    NrvnBaseHealthInfoForm form{nullptr};
};

TEST_F(BaseHealthInfoFormTest, rows_follow_the_ids_with_the_level_and_component_texts)
{
    BaseError repeated = error(7, 1, 0, "first");
    BaseError later = error(7, 2, 5, "später");
    later.componentErrorType = 3;
    // Ids arrive as 9, 7, 7. Rows come out sorted by id, and of two errors with the same id the
    // later one wins, so row 0 shows "später" with level 2 and not "first".
    form.updateBaseErrors({error(9, 3, 4), repeated, later});
    ASSERT_EQ(form.table()->rowCount(), 2);
    EXPECT_EQ(rowTexts(0), QStringList({"Clear", "7", "4103", "Error", "Unknown", "47", "3", "-1", "später"}));
    EXPECT_EQ(rowTexts(1), QStringList({"Clear", "9", "4105", "Unknown", "Sensor", "49", "-1", "-1", "wheel slip"}));
    EXPECT_EQ(form.table()->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(form.table()->horizontalHeaderItem(2)->text(), "ErrorCode");
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    form.updateBaseErrors({});
    EXPECT_EQ(form.table()->rowCount(), 0);
    EXPECT_TRUE(form.store().empty());
}

TEST_F(BaseHealthInfoFormTest, each_level_has_its_row_colour_and_a_cleared_row_is_grey)
{
    struct Case {
        int32_t level;
        QColor colour;
    };
    const Case cases[] = {{0, {192, 192, 192}}, {1, {255, 255, 255}}, {2, {128, 128, 255}},
                          {3, {128, 128, 128}}, {4, {255, 0, 0}},     {-1, {128, 128, 128}}};
    std::vector<BaseError> errors;
    // The index doubles as the id, and as rows are ordered by id, row i shows case i.
    for (size_t i = 0; i < std::size(cases); ++i) errors.push_back(error(int32_t(i), cases[i].level));
    form.updateBaseErrors(errors);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(rowColour(int(i)), cases[i].colour) << cases[i].level;

    form.onInfoTableCellPressed(4, 0);
    // Dropping the last error makes the list differ from the one shown, so the form has to update.
    // Row 4 would be red by its level 4; grey proves that the cleared mark survives the refresh
    // and takes precedence.
    errors.pop_back();
    form.updateBaseErrors(errors);
    EXPECT_EQ(rowColour(4), QColor(128, 128, 128)) << "cleared comes before the level";
}

TEST_F(BaseHealthInfoFormTest, clear_sends_once_and_a_returning_error_starts_uncleared)
{
    form.updateBaseErrors({error(1, 4), error(2, 1)});
    form.onInfoTableCellPressed(0, 3);
    EXPECT_TRUE(clears().empty()) << "only column 0 clears";
    form.onInfoTableCellPressed(0, 0);
    form.onInfoTableCellPressed(0, 0);
    EXPECT_EQ(clears(), std::vector<std::string>{"clearRobotHealth 4097"});
    EXPECT_EQ(rowColour(0), QColor(128, 128, 128));
    EXPECT_TRUE(form.store().at(1).cleared);

    // Leaving id 1 out of one refresh discards its record together with the cleared mark, so the
    // same error counts as new when it returns.
    form.updateBaseErrors({error(2, 1)});
    form.updateBaseErrors({error(1, 4), error(2, 1)});
    EXPECT_FALSE(form.store().at(1).cleared);
    EXPECT_EQ(rowColour(0), QColor(255, 0, 0));

    // One command was sent earlier, and two presses over two records add four, giving 5. A press
    // on a single cell differs: it skips a record already cleared.
    form.onBtnClearAllClicked();
    form.onBtnClearAllClicked();
    EXPECT_EQ(clears().size(), 5u) << "Clear All sends for every record, cleared or not";
    EXPECT_EQ(rowColour(0), QColor(128, 128, 128));
    EXPECT_EQ(rowColour(1), QColor(128, 128, 128));
}

TEST_F(BaseHealthInfoFormTest, without_a_robot_nothing_is_marked_cleared)
{
    form.updateBaseErrors({error(1, 4), error(2, 2)});
    // With no robot selected there is nobody to send to. The records must stay uncleared, or a row
    // would turn grey without any command having gone out.
    robots->setSelectedRobot(nullptr);
    form.onInfoTableCellPressed(0, 0);
    form.onBtnClearAllClicked();
    EXPECT_FALSE(form.store().at(1).cleared);
    EXPECT_FALSE(form.store().at(2).cleared);
    EXPECT_EQ(rowColour(0), QColor(255, 0, 0));
    EXPECT_TRUE(clears().empty());
}

TEST_F(BaseHealthInfoFormTest, a_row_whose_id_left_the_store_goes_and_the_next_refresh_restores_it)
{
    const std::vector<BaseError> errors = {error(1, 1), error(2, 1)};
    form.updateBaseErrors(errors);
    // The form reads the id back from column 1 of the pressed row, so changing the text imitates a
    // row whose record is gone.
    form.table()->item(1, 1)->setText("99");
    form.onInfoTableCellPressed(1, 0);
    EXPECT_EQ(form.table()->rowCount(), 1);
    EXPECT_TRUE(clears().empty());
    // The list equals the previous one, yet the lost row must return. Skipping work for an
    // unchanged list therefore cannot rest on comparing the lists alone.
    form.updateBaseErrors(errors);
    EXPECT_EQ(form.table()->rowCount(), 2);
    EXPECT_EQ(form.table()->item(1, 1)->text(), "2");
}

TEST_F(BaseHealthInfoFormTest, an_unchanged_list_keeps_the_cells_and_the_selection)
{
    const std::vector<BaseError> errors = {error(1, 1), error(2, 2), error(3, 4)};
    form.updateBaseErrors(errors);
    form.table()->setCurrentCell(2, 4);
    // Comparing item pointers shows that the cell was kept, not rebuilt with equal text;
    // rebuilding could also lose the current cell.
    const QTableWidgetItem* cell = form.table()->item(2, 4);
    form.updateBaseErrors(errors);
    EXPECT_EQ(form.table()->item(2, 4), cell);
    EXPECT_EQ(form.table()->currentRow(), 2);
    EXPECT_EQ(form.table()->currentColumn(), 4);

    BaseError changed = errors[1];
    changed.message = "new text";
    form.updateBaseErrors({errors[0], changed, errors[2]});
    EXPECT_EQ(form.table()->item(1, 8)->text(), "new text");
}

TEST_F(BaseHealthInfoFormTest, closing_reports_to_the_main_window)
{
    int closed = 0;
    QObject::connect(&form, &NrvnBaseHealthInfoForm::signalClosed, [&] { ++closed; });
    form.show();
    form.resize(1000, 300);
    // A margin of 16 on every side: 1000 - 32 = 968 and 300 - 32 = 268.
    EXPECT_EQ(form.findChild<QWidget*>("verticalLayoutWidget")->geometry(), QRect(16, 16, 968, 268));
    form.close();
    EXPECT_EQ(closed, 1);
}

TEST_F(BaseHealthInfoFormTest, screenshot_of_six_errors_of_all_levels_one_cleared)
{
    form.updateBaseErrors({error(101, 0, 0, "user stop requested"), error(102, 1, 2, "battery low: 18%"),
                           error(103, 2, 3, "left wheel motor over current"), error(104, 4, 4, "lidar disconnected"),
                           error(105, 2, 1, "localization lost"), error(106, 3, 4, "sonar 2 no echo")});
    // Row 1 is id 102, whose text turns to the cleared grey, so the contrast loop below covers
    // that colour as well.
    form.onInfoTableCellPressed(1, 0);
    const ProgramStyleSheet look;
    form.show();
    form.resize(1180, 290);
    EXPECT_FALSE(saveScreenshot(form, "health_form").empty());
    // Every header shows whole, and every row's level colour reads on the table.
    QTableWidget& table = *form.table();
    const QColor base = table.viewport()->palette().color(QPalette::Base);
    for (int column = 0; column < table.columnCount() - 1; ++column)
        EXPECT_GE(table.horizontalHeader()->sectionSize(column), table.horizontalHeader()->sectionSizeHint(column))
            << column;
    for (int row = 0; row < table.rowCount(); ++row) {
        const TextContrast contrast = textContrast(table.item(row, 1)->foreground().color(), base);
        EXPECT_GE(contrast.ratio, readableContrast) << table.item(row, 8)->text().toStdString() << ": " << contrast.text;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
