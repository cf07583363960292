/*
 * Drives the map editor form through its save and load buttons and compares the files on disk, the
 * form's data and the boxes shown. A test changes the live map, opens the form on it, queues the
 * answer to the next prompt and then clicks; a question without a queued answer counts as No.
 * After opening, edited() reaches the map that the buttons write out and replace. Files go into a
 * temporary folder. The cases cover composite, text, bitmap and PNG files, saves and loads that
 * fail, and the offline mode without a chooser.
 */
#include "form_fixture.h"

#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/line_map_layer.h"
#include "robot_platforms/objects/pose_map_layer.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "controller/grid_map/cell_value_tables.h"
#include "services/grey_magic_service.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/file_size_limit.h"
#include "support/permissions_enforced.h"
#include "support/source_log_capture.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace objects = robot_platforms::objects;

// Adds a service, a folder and the scripted prompts to the form of the base. The service is a
// member here and does not exist while the base is constructed, so the constructor body registers
// it, before a test opens the form.
class MapFiles : public ::testing::Test, public FormFixture {
protected:
    MapFiles() : FormFixture(200)
    {
        context->addService(greyMagic);
        context->startService(greyMagic);
    }
    // true selects the mode in which saving asks for a file; the offline test passes false. A
    // failed ASSERT leaves just this helper, not the test.
    void openLive() { ASSERT_EQ(form->open(*live, true), 0); }
    RobotMapData& edited() { return form->dataModel()->data(); }
    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name)); }
    // The error boxes shown so far.
    std::vector<std::string> errorTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : prompts->boxes())
            if (box.icon == QMessageBox::Critical) texts.push_back(box.text.toStdString());
        return texts;
    }
    // Reads with the composite map reader instead of the form, so a mistake shared by the form's
    // save and load can't hide. On failure the result is null; callers test it before use.
    boost::shared_ptr<objects::CompositeMap> readBack(const QString& file)
    {
        std::string error;
        auto map = objects::CompositeMapReader().tryLoadFile(error, file.toStdWString());
        EXPECT_TRUE(map) << error;
        return map;
    }
    // Saves through the button with the filter chosen in the file chooser.
    void saveAs(const QString& file, const QString& filter)
    {
        // The answer is queued first because the chooser opens during click(), and the outcome is
        // checked as soon as that returns.
        prompts->chooseFile({file, filter});
        form->ui().btnSaveFile->click();
    }
    void loadFrom(const QString& file, const QString& filter)
    {
        prompts->chooseFile({file, filter});
        form->ui().btnLoadFile->click();
    }

    boost::shared_ptr<GreyMagicService> greyMagic = GreyMagicService::create();
    pilotdeck::test::TempFolder folder;
    ScriptedPromptRunner::Scope prompts;
};

const QString composite = "NorVane Composite Map (*.nvcm)";

TEST_F(MapFiles, the_composite_layer_table_reads_back_in_order_with_its_keys)
{
    // The last value of a line is its id, which becomes the key in the layer: wall 7 is found as
    // "7" below. A single track raises no question on saving.
    live->data().virtualTracks = {core::Line{-2, 0, 2, 0, 4}};
    live->data().virtualWalls = {core::Line{-3, -2, 3, -2, 7}};
    live->data().homeDocks.resize(1);
    live->data().homeDocks[0].name = "dock one";
    openLive();
    // The folder name has a letter outside ASCII, which must survive both writing and reading. The
    // extension is appended to the typed name, not swapped, giving map.txt.nvcm.
    const QString file = QDir(QString::fromStdString(folder.path())).filePath("Bürokarte/map.txt");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    saveAs(file, composite);
    EXPECT_FALSE(QFile::exists(file)) << "the kind's extension is added";
    const auto map = readBack(file + ".nvcm");
    ASSERT_TRUE(map);
    std::vector<std::string> names;
    for (const auto& layer : map->maps()) names.push_back(layer->getName());
    EXPECT_THAT(names, ::testing::ElementsAre("home_dock_pose", "explore", "pointsmap", "virtual_walls",
                                              "virtual_tracks", "point_of_interest", "rectangle_area"));
    EXPECT_EQ(map->maps()[0]->getType(), "vnd.norvane.map-layer/vnd.pose-map+binary");
    EXPECT_EQ(map->maps()[6]->getType(), "vnd.norvane.map-layer/vnd.rectangle-area-map-v2+binary");
    const auto docks = boost::dynamic_pointer_cast<objects::PoseMapLayer>(map->maps()[0]);
    ASSERT_TRUE(docks);
    // The pose is keyed "home_dock" although the dock itself was named "dock one".
    EXPECT_THAT(docks->poses(), ::testing::ElementsAre(::testing::Key("home_dock")));
    const auto walls = boost::dynamic_pointer_cast<objects::LineMapLayer>(map->maps()[3]);
    ASSERT_TRUE(walls);
    EXPECT_THAT(walls->lines(), ::testing::ElementsAre(::testing::Key("7")));

    // With a default-constructed area map the layer is left out of the composite instead of being
    // written empty.
    edited().rectangleAreaMap = features::location_provider::RectangleAreaMap();
    const auto without = form->buildCompositeMap();
    ASSERT_TRUE(without);
    for (const auto& layer : without->maps()) EXPECT_NE(layer->getName(), "rectangle_area");
}

TEST_F(MapFiles, unconnected_tracks_ask_before_saving)
{
    // The first track ends at (-1, 0) and the second starts at (1, 1), so they share no end point.
    live->data().virtualTracks = {core::Line{-2, 0, -1, 0, 4}, core::Line{1, 1, 2, 1, 5}};
    openLive();
    saveAs(path("no.nvcm"), composite);
    EXPECT_FALSE(QFile::exists(path("no.nvcm"))) << "unanswered is No";
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].text, "some virtual tracks are not connected, do you want to continue?");
    prompts->answerBox(QMessageBox::Yes);
    saveAs(path("yes.nvcm"), composite);
    EXPECT_TRUE(QFile::exists(path("yes.nvcm")));
    EXPECT_EQ(prompts->boxes().size(), 2u) << "no error box";
}

TEST_F(MapFiles, a_map_off_the_buffer_grid_saved_as_each_kind_under_a_bare_name_loads_back_cell_for_cell)
{
    live->data().virtualTracks.clear();
    openLive();
    // Values a grey image carries unchanged, so every kind can compare cell for cell.
    const auto& tables = CellValueTables::instance();
    std::vector<int8_t> kept;
    // The counter is an int because an int8_t could not pass 127 and the loop would not end. It
    // starts at -127, since black in an image reads back as -127 and -128 would not survive.
    for (int v = -127; v <= 127; ++v) {
        const auto value = static_cast<int8_t>(v);
        // Goes from value to grey level to probability and back. Values that return changed are
        // dropped, so a later difference can't come from rounding to grey.
        if (tables.valueOfProbability(tables.greyLevel(value) / 255.0f) == value) kept.push_back(value);
    }
    ASSERT_GT(kept.size(), 20u);
    constexpr int columns = 19;
    constexpr int rows = 14;
    std::vector<int8_t> cells;
    // Mixes the values so that neighbours differ: row 0 takes the indexes 0, 7, 14 and row 1 the
    // indexes 3, 10, 17. With more than 20 values neither step wraps onto the same index, so a
    // shifted grid is noticed.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cells.push_back(kept[(c * 7 + r * 3) % kept.size()]);

    // Composite and text files carry the position, so the origin stays at (1, -2). Images are
    // centred on loading: 19 cells of 0.05 are 0.95 wide, half of which gives -0.475, and 14 cells
    // are 0.7 high, giving -0.35.
    const struct {
        QString filter;
        QString suffix;
        core::Vector2f origin;
    } kinds[] = {{composite, ".nvcm", {1, -2}},
                 {"Kairon Map Files (*.krmap)", ".krmap", {1, -2}},
                 {"Bitmap Files (*.bmp)", ".bmp", {-0.475f, -0.35f}},
                 {"PNG files (*.png)", ".png", {-0.475f, -0.35f}}};
    for (const auto& kind : kinds) {
        const std::string label = kind.suffix.toStdString();
        auto& grid = edited().exploreMap;
        grid.clear();
        grid.mergeCells(1, -2, 0.05f, columns, rows, cells.data());
        const QString typed = path("office");
        saveAs(typed, kind.filter);
        EXPECT_TRUE(errorTexts().empty()) << label << ::testing::PrintToString(errorTexts());
        ASSERT_TRUE(QFile::exists(typed + kind.suffix)) << label;
        EXPECT_FALSE(QFile::exists(typed)) << label;

        grid.clear();
        loadFrom(typed + kind.suffix, kind.filter);
        EXPECT_TRUE(errorTexts().empty()) << label << ::testing::PrintToString(errorTexts());
        const auto known = edited().exploreMap.getWholeArea();
        EXPECT_NEAR(known.x, kind.origin.x(), 1e-5) << label;
        EXPECT_NEAR(known.y, kind.origin.y(), 1e-5) << label;
        const auto loaded = edited().exploreMap.getWholeBitmap();
        EXPECT_EQ(loaded.getMapDimension(), Eigen::Vector2i(columns, rows)) << label;
        const std::vector<uint8_t>& bytes = loaded.getMapData();
        // The bitmap hands out unsigned bytes; going back to int8_t restores the sign, so that 129
        // is -127 again.
        EXPECT_EQ(std::vector<int8_t>(bytes.begin(), bytes.end()), cells) << label;
        if (kind.suffix == ".bmp" || kind.suffix == ".png") {
            EXPECT_EQ(QImage(typed + kind.suffix).size(), QSize(columns, rows)) << label;
        }
    }
}

TEST_F(MapFiles, both_choosers_start_at_home_and_then_stay_in_the_last_folder)
{
    openLive();
    // An empty file name is a cancelled chooser. Cancelling the save leaves the start folder as it
    // was for the load.
    saveAs("", composite);
    loadFrom("", composite);
    ASSERT_EQ(prompts->filePrompts().size(), 2u);
    EXPECT_EQ(prompts->filePrompts()[0].directory, QDir::homePath());
    EXPECT_EQ(prompts->filePrompts()[1].directory, QDir::homePath());
    EXPECT_EQ(prompts->filePrompts()[0].filter,
              "NorVane Composite Map (*.nvcm);;Kairon Map Files (*.krmap);;Bitmap Files (*.bmp);;PNG files (*.png)");

    saveAs(path("kept.krmap"), "Kairon Map Files (*.krmap)");
    loadFrom(path("kept.krmap"), "Kairon Map Files (*.krmap)");
    saveAs("", composite);
    loadFrom("", composite);
    // Prompts 2 and 3 belong to the save and load of kept.krmap; 4 and 5 are the first ones after
    // them.
    EXPECT_EQ(prompts->filePrompts()[4].directory, QString::fromStdString(folder.path()));
    EXPECT_EQ(prompts->filePrompts()[5].directory, QString::fromStdString(folder.path()));
}

// What stood in the way is said in words an operator can act on, for every
// kind of file; the writer's and the system's own text is for the details and the log.
TEST_F(MapFiles, a_save_that_fails_says_why_and_keeps_the_writers_text_for_the_details_and_log)
{
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMapEditorForm");
    live->data().virtualTracks.clear();
    openLive();
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QDir().mkpath(path("full")));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // arrange returns an object that is held for the time of the save. shared_ptr<void> remembers
    // how to delete the real type, so different guards fit one signature, and null means nothing
    // to set up. A file size limit imitates the full disk, hence the system text "File too large".
    struct Case {
        const char* name;
        QString folder;
        QString why;
        const char* system;
        std::function<std::shared_ptr<void>()> arrange;
    } const cases[] = {
        {"missing folder", path("gone"), "The folder " + path("gone") + " does not exist.",
         "No such file or directory", [] { return nullptr; }},
        {"full disk", path("full"), "The disk holding " + path("full") + " is full.", "File too large",
         [] { return std::make_shared<pilotdeck::test::FileSizeLimit>(16); }},
        {"read-only folder", locked, "Writing into the folder " + locked + " is not allowed.", "Permission denied",
         [] { return std::make_shared<pilotdeck::test::PermissionsEnforced>(); }},
    };
    const std::pair<QString, const char*> kinds[] = {{composite, ".nvcm"},
                                                     {"Kairon Map Files (*.krmap)", ".krmap"},
                                                     {"Bitmap Files (*.bmp)", ".bmp"},
                                                     {"PNG files (*.png)", ".png"}};
    for (const Case& c : cases) {
        for (const auto& [filter, suffix] : kinds) {
            const std::string label = std::string(c.name) + ", " + suffix;
            const QString file = c.folder + "/map" + suffix;
            const size_t before = errorTexts().size();
            {
                // The condition covers the save alone; held goes out of scope before the checks
                // run.
                const auto held = c.arrange();
                saveAs(file, filter);
            }
            ASSERT_EQ(errorTexts().size(), before + 1) << label;
            EXPECT_EQ(errorTexts().back(),
                      std::string("Could not save the map file map") + suffix + ". " + c.why.toStdString())
                << label;
            const std::string details = prompts->boxes().back().detailedText.toStdString();
            EXPECT_THAT(details, ::testing::StartsWith(file.toStdString() + ": ")) << label;
            EXPECT_THAT(details, ::testing::EndsWith(c.system)) << label;
            // The details are the path, ": " and the writer's text, and the cut drops the first
            // two. For "a/map.png: Permission denied" that is 9 + 2 characters, leaving
            // "Permission denied".
            EXPECT_TRUE(log.contains("Saving " + file.toStdString() + " failed: " + details.substr(file.size() + 2)))
                << label << ::testing::PrintToString(log.texts());
            EXPECT_FALSE(QFile::exists(file)) << label;
        }
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(MapFiles, offline_save_hands_the_map_back_and_closes)
{
    ASSERT_EQ(form->open(*live, false), 0);
    form->ui().btnSaveFile->click();
    EXPECT_TRUE(form->resultMap());
    EXPECT_TRUE(prompts->journal().empty()) << "no file chooser";
    EXPECT_EQ(shell.editorCloses(), 1);
}

TEST_F(MapFiles, images_show_grey_cells_north_up_and_read_back_centred)
{
    openLive();
    auto& grid = edited().exploreMap;
    grid.clear();
    // Rows start at the bottom: 127, 0, -128 lie at y 0 and 5, -5, 0 above them. An image counts
    // from the top, so pixel row 1 of 2 is the first map row.
    const int8_t cells[] = {127, 0, -128, 5, -5, 0};
    grid.mergeCells(0, 0, 0.05f, 3, 2, cells);
    saveAs(path("grey.png"), "PNG files (*.png)");
    const QImage png(path("grey.png"));
    ASSERT_EQ(png.size(), QSize(3, 2));
    // Cell 0 is the unknown one. The -128 at pixel 2 is a known value and stays visible, as black
    // in the bitmap below.
    EXPECT_EQ(qAlpha(png.pixel(1, 1)), 0) << "unknown is clear";
    EXPECT_EQ(qAlpha(png.pixel(0, 1)), 254);
    EXPECT_EQ(qAlpha(png.pixel(2, 1)), 254);
    EXPECT_EQ(qGray(png.pixel(0, 1)), 254) << "the bottom map row is the bottom image row";
    saveAs(path("grey.bmp"), "Bitmap Files (*.bmp)");
    const QImage bmp(path("grey.bmp"));
    ASSERT_EQ(bmp.size(), QSize(3, 2));
    EXPECT_EQ(qRed(bmp.pixel(2, 1)), 0);
    EXPECT_EQ(qRed(bmp.pixel(1, 1)), 127);
    // The filter decides the file format, whatever the name says.
    saveAs(path("grey.unknown"), "PNG files (*.png)");
    saveAs(path("grey.png"), "Bitmap Files (*.bmp)");
    EXPECT_EQ(QImageReader(path("grey.unknown.png")).format(), "png");
    EXPECT_EQ(QImageReader(path("grey.png.bmp")).format(), "bmp");
    EXPECT_EQ(QImage(path("grey.png.bmp")).size(), QSize(3, 2));
    EXPECT_TRUE(prompts->boxes().empty());

    // At 0.05 per pixel, 200 by 100 pixels cover 10 by 5, which centred starts at (-5, -2.5). One
    // black and one white pixel in opposite corners reveal a flipped image; the grey 128 between
    // them loads as 0.
    QImage source(200, 100, QImage::Format_RGB888);
    source.fill(QColor(128, 128, 128));
    source.setPixel(0, 99, qRgb(0, 0, 0));
    source.setPixel(199, 0, qRgb(255, 255, 255));
    ASSERT_TRUE(source.save(path("import.png")));
    loadFrom(path("import.png"), "PNG files (*.png)");
    const auto known = grid.getWholeArea();
    EXPECT_FLOAT_EQ(known.x, -5);
    EXPECT_FLOAT_EQ(known.y, -2.5f);
    EXPECT_FLOAT_EQ(known.width, 10);
    EXPECT_EQ(grid.getCellAt(-4.99f, -2.49f), -127) << "the bottom-left black pixel";
    EXPECT_EQ(grid.getCellAt(4.99f, 2.49f), 127);
    EXPECT_EQ(grid.getCellAt(0, 0), 0);
    EXPECT_EQ(edited().pose.x, 0);

    loadFrom(path("missing.png"), "PNG files (*.png)");
    ASSERT_FALSE(prompts->boxes().empty());
    EXPECT_EQ(prompts->boxes().back().text, "failed to load file\nThe file missing.png cannot be opened.");
}

TEST_F(MapFiles, a_composite_file_that_fails_leaves_the_edits_and_repeated_ids_are_renumbered)
{
    // Two walls claim id 3 and one has id 0. Opening the form leaves 3 with its first holder and
    // gives the other two new ids that differ from each other.
    live->data().virtualWalls = {core::Line{0, 0, 1, 0, 3}, core::Line{0, 1, 1, 1, 3}, core::Line{0, 2, 1, 2, 0}};
    openLive();
    EXPECT_EQ(edited().virtualWalls[0].id, 3);
    EXPECT_NE(edited().virtualWalls[1].id, 3);
    EXPECT_NE(edited().virtualWalls[2].id, 0);
    EXPECT_NE(edited().virtualWalls[1].id, edited().virtualWalls[2].id);

    {
        // The block closes the file, and so writes out its buffer, before the form reads it.
        QFile broken(path("broken.nvcm"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a map");
    }
    const size_t walls = edited().virtualWalls.size();
    loadFrom(path("broken.nvcm"), composite);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "Error");
    EXPECT_EQ(edited().virtualWalls.size(), walls);

    // The fixture's tracks were not cleared here, so a Yes waits in case the question about
    // unconnected ones comes up on saving.
    prompts->answerBox(QMessageBox::Yes);
    saveAs(path("good.nvcm"), composite);
    edited().virtualWalls.clear();
    loadFrom(path("good.nvcm"), composite);
    EXPECT_EQ(edited().virtualWalls.size(), walls);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
