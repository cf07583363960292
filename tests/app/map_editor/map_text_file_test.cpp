/*
 * Checks the text form of a grid map at three levels: the format and parse functions on strings,
 * the form's methods on files, and the dialog that picks the layers to keep. The string cases
 * build on threeByTwo and change pieces of it with replaced(). When the form loads a file, the
 * text is checked first, then the dialog asks, and after that the grid and the layers are
 * replaced, so a refused text leaves the map alone.
 */
#include "map_editor/map_text_file.h"

#include "host_api/controller/grid_map/map_manager.h"
#include "map_editor/nrvn_reset_map_layers_dialog.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/temp_folder.h"
#include "form_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Three cells of 0.05 give the area its width of 0.15 and two rows its height of 0.1; the first
// data row is the bottom one.
const char* const threeByTwo = "# KAIRON MAP FILE\n"
                               "Version: 1\n"
                               "Area: -0.0500, 0.0000, 0.1500, 0.1000\n"
                               "Cell Resolution: 0.0500, 0.0500\n"
                               "Cell Dimension: 3, 2\n"
                               "Data Begin:\n"
                               "127, 0, -128, \n"
                               "5, -5, 0, \n";

// Changes the first match in its own copy. When from does not occur the text comes back unchanged,
// so a case with a misspelt piece would test the valid text.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const char* parse(const std::string& text, MapTextGrid& grid, bool& cellsEndEarly)
{
    return parseMapText(text.data(), text.size(), grid, cellsEndEarly);
}

const char* parse(const std::string& text, MapTextGrid& grid)
{
    bool cellsEndEarly = false;
    return parse(text, grid, cellsEndEarly);
}

TEST(MapTextFile, the_three_by_two_grid_is_written_bottom_row_first)
{
    robot_platforms::kairon::data::MapManager grid;
    const int8_t cells[] = {127, 0, -128, 5, -5, 0};
    grid.mergeCells(-0.05f, 0, 0.05f, 3, 2, cells);
    EXPECT_EQ(formatMapText(grid), threeByTwo);

    // The same bytes whatever the user's number format.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        // German numbers use a decimal comma, which would collide with the commas between values.
        // Where that locale is not installed, setlocale returns null and the block is skipped.
        EXPECT_EQ(formatMapText(grid), threeByTwo);
        MapTextGrid read;
        EXPECT_EQ(parse(threeByTwo, read), nullptr);
        EXPECT_FLOAT_EQ(read.resolution, 0.05f);
        // The locale belongs to the whole process, so it is set back for the tests that follow.
        // The checks above are EXPECT, so a failed one still gets here.
        std::setlocale(LC_NUMERIC, "C");
    }
    EXPECT_THAT(formatMapText(robot_platforms::kairon::data::MapManager()),
                ::testing::HasSubstr("Cell Dimension: 0, 0\nData Begin:\n"));
}

TEST(MapTextFile, reading_takes_every_line_end_and_cuts_values_to_eight_bits)
{
    const std::string lf = threeByTwo;
    std::string crlf;
    std::string cr;
    for (const char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    // The last variant drops the final newline, so the last row ends with the text.
    for (const auto& text : {lf, crlf, cr, lf.substr(0, lf.size() - 1)}) {
        MapTextGrid grid;
        ASSERT_EQ(parse(text, grid), nullptr) << text;
        EXPECT_FLOAT_EQ(grid.x, -0.05f);
        EXPECT_FLOAT_EQ(grid.resolution, 0.05f);
        EXPECT_EQ(grid.columns, 3u);
        EXPECT_EQ(grid.rows, 2u);
        EXPECT_THAT(grid.cells, ::testing::ElementsAre(127, 0, -128, 5, -5, 0));
    }
    MapTextGrid grid;
    ASSERT_EQ(parse(replaced(replaced(lf, "127, 0, -128, \n5, -5, 0, ", "200, -129,\n 1, 2, 3, 4"), "Version: 1",
                             "Version: 7\nColour: blue"),
                    grid),
              nullptr)
        << "unknown keys, other versions and uneven rows";
    // Values keep their low eight bits: 200 - 256 is -56 and -129 + 256 is 127. The rows hold two
    // and four cells, so the number of cells counts and not where the lines break.
    EXPECT_THAT(grid.cells, ::testing::ElementsAre(-56, 127, 1, 2, 3, 4));

    std::string longRows = replaced(lf, "Cell Dimension: 3, 2", "Cell Dimension: 60, 1");
    longRows = replaced(longRows, "127, 0, -128, \n5, -5, 0, \n", "");
    // Sixty values of six characters make one row of 360 characters. grid still holds six cells
    // from the parse before, so the result also shows that they are replaced.
    for (int i = 0; i < 60; ++i) longRows += "-100, ";
    ASSERT_GT(longRows.size() - lf.find("Data Begin:\n"), 199u);
    ASSERT_EQ(parse(longRows, grid), nullptr);
    EXPECT_EQ(grid.cells, std::vector<int8_t>(60, -100));
}

TEST(MapTextFile, each_refusal_has_its_text_and_oversized_grids_are_refused_before_reading)
{
    const std::string lf = threeByTwo;
    struct Case {
        std::string text;
        const char* error;
        bool cellsEndEarly = false;
    };
    // 4294967296 squared is 2^64, which wraps to 0 in 64 bits, so a plain product can't judge the
    // size. 16384 by 16385 is 268451840 cells; it is refused with the flag false although six
    // cells follow, so before they are read. nan is not equal to itself and fails the comparison
    // of width and height, while inf passes it and is refused later. Cutting 8 characters leaves
    // "5, " of the last row, four cells of six.
    const Case cases[] = {
        {replaced(lf, "Version: 1\n", "\n"), "Unrecognized map format."},
        {replaced(lf, "Area: -0.0500, 0.0000, 0.1500, 0.1000\n", ""), "Area section not found."},
        {replaced(lf, "Area: -0.0500, 0.0000, 0.1500, 0.1000", "Area: 1, 2, 3"), "Area section not found."},
        {replaced(lf, "Cell Resolution: 0.0500, 0.0500\n", ""), "Cell Resolution."},
        {replaced(lf, "0.0500, 0.0500", "0.05, 0.1"), "The grid cell must have the identical width and height.\n"},
        {replaced(lf, "Cell Dimension: 3, 2\n", ""), "the map is empty\n"},
        {replaced(lf, "Cell Dimension: 3, 2", "Cell Dimension: 0, 2"), "the map is empty\n"},
        {replaced(lf, "5, -5, 0, ", "5, -5, "), "Inconsistent map data.", true},
        {lf.substr(0, lf.size() - 8), "Inconsistent map data.", true},
        {replaced(lf, "5, -5, 0, ", "5, -5, 0, 1"), "Inconsistent map data."},
        {replaced(lf, "3, 2", "4294967296, 4294967296"), "Inconsistent map data."},
        {replaced(lf, "3, 2", "16384, 16385"), "Inconsistent map data."},
        {replaced(lf, "3, 2", "-1, 2"), "Inconsistent map data."},
        {replaced(lf, "0.0500, 0.0500", "nan, nan"), "The grid cell must have the identical width and height.\n"},
        {replaced(lf, "0.0500, 0.0500", "inf, inf"), "Inconsistent map data."},
        {"", "Area section not found."},
    };
    for (const auto& c : cases) {
        MapTextGrid grid;
        grid.columns = 99;
        // Starts as the opposite of what is expected, so parsing has to set the flag in both
        // directions.
        bool cellsEndEarly = !c.cellsEndEarly;
        const char* error = parse(c.text, grid, cellsEndEarly);
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_STREQ(error, c.error) << c.text;
        EXPECT_EQ(cellsEndEarly, c.cellsEndEarly) << c.text;
        EXPECT_EQ(grid.columns, 99u) << "the output stays as it was";
    }
}

class MapTextForm : public ::testing::Test, public FormFixture {
protected:
    // The scripted prompts are members and so in place before the form opens. ASSERT can't be used
    // here, as it returns in a way a constructor does not allow.
    MapTextForm() { EXPECT_EQ(form->open(*live, false), 0); }
    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name)); }
    // Ticks boxes by their visible text; a name that matches none is passed over.
    static void check(QDialog& dialog, const std::vector<QString>& names)
    {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (std::find(names.begin(), names.end(), box->text()) != names.end()) box->setChecked(true);
    }
    // Clicking sets the dialog's result, which is handed on as the answer; without a Confirm
    // button it stays at rejected.
    static int confirm(QDialog& dialog)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "Confirm") button->click();
        return dialog.result();
    }

    pilotdeck::test::TempFolder folder;
    ScriptedPromptRunner::Scope prompts;
};

TEST_F(MapTextForm, a_written_grid_reads_back_keeping_the_checked_layers)
{
    auto& data = form->dataModel()->data();
    const auto known = data.exploreMap.getWholeArea();
    const auto before = data.exploreMap.getMap(known);
    const auto walls = data.virtualWalls;
    const auto pois = data.pois;
    ASSERT_FALSE(walls.empty());
    ASSERT_FALSE(data.virtualTracks.empty());
    const QString file = path("office ä.krmap");
    QString error;
    ASSERT_TRUE(form->writeMapTextFile(file));
    // Queued before the read, because the dialog opens in the middle of it.
    prompts->actOnDialog([](QDialog& dialog) {
        check(dialog, {"Virtual Walls", "POIs"});
        return confirm(dialog);
    });
    error = "stale";
    ASSERT_TRUE(form->readMapTextFile(file, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(data.virtualWalls.size(), walls.size());
    EXPECT_EQ(data.pois.size(), pois.size());
    EXPECT_TRUE(data.virtualTracks.empty());
    EXPECT_TRUE(data.homeDocks.empty());
    EXPECT_TRUE(data.rectangleAreaMap.isNull() || data.rectangleAreaMap.getAreaCount() == 0);
    EXPECT_EQ(data.pose.x, 0);
    EXPECT_EQ(data.pose.yaw, 0);
    const auto after = data.exploreMap.getMap(data.exploreMap.getWholeArea());
    EXPECT_EQ(after.getMapDimension(), before.getMapDimension());
    EXPECT_EQ(after.getMapData(), before.getMapData());
    EXPECT_FLOAT_EQ(data.exploreMap.getWholeArea().x, known.x);

    // Closed with the title bar: nothing is reserved, and the codes of the last reset are gone.
    ASSERT_TRUE(form->writeMapTextFile(file));
    // No action is queued this time. The read still succeeds and replaces the grid, so closing the
    // dialog drops the walls and POIs kept before but does not cancel the load.
    ASSERT_TRUE(form->readMapTextFile(file, error));
    EXPECT_TRUE(data.virtualWalls.empty());
    EXPECT_TRUE(data.pois.empty());
    EXPECT_EQ(data.exploreMap.getMap(data.exploreMap.getWholeArea()).getMapData(), before.getMapData());
}

TEST_F(MapTextForm, a_refused_file_leaves_the_edits_and_a_failed_save_leaves_the_old_file)
{
    auto& data = form->dataModel()->data();
    const size_t walls = data.virtualWalls.size();
    QString error;
    EXPECT_FALSE(form->readMapTextFile(path("missing.krmap"), error));
    EXPECT_EQ(error, "Cannot open the file : " + path("missing.krmap"));
    {
        // The header asks for nine cells and six follow. The unnamed stream closes at the end of
        // the statement, so the file is complete when it is read.
        std::ofstream(folder.file("bad.krmap")) << replaced(threeByTwo, "3, 2", "3, 3");
    }
    EXPECT_FALSE(form->readMapTextFile(path("bad.krmap"), error));
    EXPECT_EQ(error, "Inconsistent map data.");
    EXPECT_EQ(data.virtualWalls.size(), walls);
    EXPECT_TRUE(prompts->journal().empty()) << "no reservation asked before the checks pass";

    EXPECT_FALSE(form->writeMapTextFile(path("no such folder/map.krmap")));
    EXPECT_TRUE(form->writeMapTextFile(path("bad.krmap")));
    std::ifstream written(folder.file("bad.krmap"));
    std::string first;
    std::getline(written, first);
    EXPECT_EQ(first, "# KAIRON MAP FILE");
}

TEST(ResetMapLayersDialog, lists_seven_unchecked_layers_and_reports_the_checked_ones_in_order)
{
    NrvnResetMapLayersDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Reserve Map Layers");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    const auto boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 7);
    for (QCheckBox* box : boxes) EXPECT_FALSE(box->isChecked());
    // Ticked last to first, so the result shows the order of the list and not of the clicks.
    boxes[6]->setChecked(true);
    boxes[0]->setChecked(true);
    EXPECT_THAT(dialog.checkedLayers(),
                ::testing::ElementsAre(RobotMapItem::HomeDocks, RobotMapItem::RectangleAreaMap));
    boxes[1]->setChecked(true);
    boxes[4]->setChecked(true);
    // In the program's look, the unchecked boxes beside the checked ones.
    const ProgramStyleSheet look;
    // The size is taken after the style sheet is in place, since its fonts and margins count in
    // sizeHint().
    dialog.resize(dialog.sizeHint());
    dialog.show();
    const std::string shot = saveScreenshot(dialog, "reset_map_layers_dialog");
    EXPECT_FALSE(shot.empty());
    EXPECT_THAT(unreadableTexts(dialog), ::testing::IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
