/*
 * Drives the editor's map file operations against a real temporary folder, with choosers and
 * message boxes answered and recorded by a script. Direct calls return false plus an error text,
 * while the two chooser entry points turn a failure into a message box and, as two tests check, a
 * log entry. The callback that shows a newly loaded map bumps a counter, so a test can tell a
 * completed load from a refused one. Round trips compare the cells written with the cells read
 * back, through the text format as well as through images.
 */
#include "map_editor/map_editor_files.h"

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "controller/grid_map/cell_value_tables.h"
#include "map_editor/map_text_file.h"
#include "map_editor/reserved_map_layers.h"
#include "support/app/box_picture.h"
#include "support/app/editor_scene.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/source_log_capture.h"
#include "support/temp_folder.h"

#include <boost/make_shared.hpp>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The files on a bare window, without the editor around them.
class EditorFiles : public ::testing::Test {
protected:
    // The scene goes into the model before a test body runs, so each test begins with a non-empty
    // grid and can clear it where an empty one is needed.
    EditorFiles() { fillEditorScene(model->data(), 40); }
    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name)); }

    QWidget window;
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    // No service is added to this context, which is why composite saves below are refused with a
    // missing service.
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    ReservedMapLayers reserved;
    int shown = 0;
    // Keep this below the window, model, context and reserved layers: members are initialised in
    // declaration order, and the model and context pointers are dereferenced here. The callback
    // captures the fixture to count how often a loaded map is shown.
    MapEditorFiles files{window, *model, *context, reserved, [this] { ++shown; }};
    pilotdeck::test::TempFolder folder;
    ScriptedPromptRunner::Scope prompts;
};

TEST_F(EditorFiles, a_load_shows_the_replaced_map_once_with_the_robot_at_the_origin_and_a_refusal_never)
{
    // The scene has to start away from the origin, or the zero pose checked after the load would
    // prove nothing.
    ASSERT_NE(model->data().pose.x, 0);
    QString error;
    ASSERT_TRUE(files.writeMapTextFile(path("grid.krmap")));
    ASSERT_TRUE(files.readMapTextFile(path("grid.krmap"), error)) << error.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(model->data().pose.x, 0);
    EXPECT_EQ(model->data().pose.y, 0);

    {
        // The inner block destroys the QFile, which closes it and puts the bytes on disk before
        // the load below opens the same path.
        QFile broken(path("broken.nvcm"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a map");
    }
    // One refusal per reader: a missing text file, an existing file with foreign content, and a
    // missing image. The counter must stay at the 1 left by the good load.
    EXPECT_FALSE(files.readMapTextFile(path("missing.krmap"), error));
    EXPECT_FALSE(files.loadCompositeMapFile(path("broken.nvcm"), error));
    EXPECT_FALSE(files.importMapImage(path("missing.png"), error, 0.05));
    EXPECT_EQ(shown, 1);
}

TEST_F(EditorFiles, a_chosen_file_that_cannot_be_handled_is_refused_in_a_box_with_its_reason)
{
    struct Case {
        const char* name;
        std::string file;
        QString filter;
        bool save;
        QString reason;
    };
    const Case cases[] = {
        {"unknown kind saved", "map.txt", "Text files (*.txt)", true, "Unknown file type.\nFile: " + path("map.txt")},
        {"unknown kind loaded", "map.txt", "Text files (*.txt)", false, "Unknown file type.\nFile: " + path("map.txt")},
        {"composite without the track check", "map.nvcm", "NorVane Composite Map (*.nvcm)", true,
         "Service GreyMagic not found.\nFile: " + path("map.nvcm")},
    };
    for (const Case& c : cases) {
        // A load case gets a real file with valid map text, so its refusal comes from the file
        // kind and not from a missing or broken file.
        if (!c.save) {
            ASSERT_TRUE(files.writeMapTextFile(path(c.file)));
        }
        // Boxes pile up over the cases, so each case is measured against the count before it and
        // must add exactly one.
        const size_t boxes = prompts->boxes().size();
        prompts->chooseFile({path(c.file), c.filter});
        c.save ? files.saveToChosenFile() : files.loadFromChosenFile();
        ASSERT_EQ(prompts->boxes().size(), boxes + 1) << c.name;
        EXPECT_EQ(prompts->boxes().back().title, "Error") << c.name;
        EXPECT_EQ(prompts->boxes().back().text, c.reason) << c.name;
        // The box has to belong to the editor's window, not float without a parent.
        EXPECT_EQ(prompts->boxes().back().parent, &window) << c.name;
        if (c.save) {
            EXPECT_FALSE(QFile::exists(path(c.file))) << c.name;
        }
        // Removes what the load case wrote, so that no case finds a file left by the one before
        // it; the first two share map.txt.
        QFile::remove(path(c.file));
    }
    EXPECT_EQ(shown, 0);

    // Cancelled choosers ask nothing more.
    const size_t asked = prompts->journal().size();
    // The loop used up one scripted choice per case. With none left the chooser counts as
    // cancelled, and the journal may grow by the two chooser entries and nothing else.
    files.saveToChosenFile();
    files.loadFromChosenFile();
    ASSERT_EQ(prompts->journal().size(), asked + 2);
    EXPECT_EQ(prompts->journal()[asked], "save Save to file");
    EXPECT_EQ(prompts->journal()[asked + 1], "open Load from file");
}

// Saved under a bare name, the map is opened under that name too.
TEST_F(EditorFiles, a_map_saved_as_m1_loads_back_as_m1)
{
    // The chosen path carries no suffix, so the filter decides it: m1 becomes m1.krmap on saving
    // and again on loading.
    const QString filter = "Kairon Map Files (*.krmap)";
    prompts->chooseFile({path("m1"), filter});
    files.saveToChosenFile();
    ASSERT_TRUE(QFile::exists(path("m1.krmap")));
    // Emptied so that cells found at the end can have come from the load alone.
    model->data().exploreMap.clear();
    prompts->chooseFile({path("m1"), filter});
    files.loadFromChosenFile();
    // The streamed text is evaluated only when the expectation fails, that is when there is a box,
    // so front() is not called on an empty list.
    EXPECT_TRUE(prompts->boxes().empty()) << prompts->boxes().front().text.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(model->data().exploreMap.getWholeBitmap().getMapData().empty());
}

// Each operation's own error text, word for word, is its box's first line;
// the box goes on to say which kind of failure it was, naming the file, and
// keeps the system's or reader's text for the details.
TEST_F(EditorFiles, each_operation_gives_its_own_error_text_and_its_box_begins_with_it)
{
    // A consistent sample to damage: 3 columns of 0.05 give the area's width of 0.15, and 2 rows
    // give its height of 0.10. Keep these figures in step when changing one.
    const std::string header = "# KAIRON MAP FILE\nVersion: 1\nArea: -0.0500, 0.0000, 0.1500, 0.1000\n"
                               "Cell Resolution: 0.0500, 0.0500\nCell Dimension: 3, 2\nData Begin:\n";
    const std::string cells = "127, 0, -128, \n5, -5, 0, \n";
    // Cuts the first occurrence of a piece out of the good text. The piece must match the header
    // exactly, since erase throws when find has returned npos.
    const auto without = [&](const std::string& line) {
        std::string text = header + cells;
        return text.erase(text.find(line), line.size());
    };
    enum class Op { readText, importImage };
    struct Case {
        const char* name;
        Op op;
        const char* file;
        // Null: no file there; "/": a folder in its place.
        const char* bytes;
        QString error;
        // What follows the error text in the box, %1 the file's name.
        QString then;
    };
    // These texts need names of their own: the cases keep bare pointers from c_str(), which would
    // dangle if taken from temporaries.
    const std::string noArea = without("Area: -0.0500, 0.0000, 0.1500, 0.1000\n");
    const std::string noResolution = without("Cell Resolution: 0.0500, 0.0500\n");
    // The newline is not part of the cut, so an empty line stays in the header in place of the
    // version.
    const std::string blankLine = without("Version: 1");
    const std::string noDimension = without("Cell Dimension: 3, 2\n");
    // The header is cut right after "Cell Resolution: ", then goes on with cells 0.05 wide and 0.1
    // high.
    const std::string unequal = header.substr(0, header.find("0.0500, 0.0500")) + "0.05, 0.1\nCell Dimension: 3, 2\n"
                                + "Data Begin:\n" + cells;
    // Five values where 3 x 2 needs six; the next text has seven. Both give the same error text,
    // and the box tells them apart, calling just the short one cut short.
    const std::string oneShort = header + "127, 0, -128, \n5, -5, \n";
    const std::string oneOver = header + cells + "1, ";
    const Case cases[] = {
        {"missing", Op::readText, "missing.krmap", nullptr, "Cannot open the file : " + path("missing.krmap"), ""},
        {"a folder", Op::readText, "folder.krmap", "/", "Cannot open the file : " + path("folder.krmap"),
         "%1 is not a regular file."},
        {"empty", Op::readText, "empty.krmap", "", "Area section not found.",
         "The file %1 is not a map text file. The file is empty."},
        {"no area", Op::readText, "area.krmap", noArea.c_str(), "Area section not found.",
         "The file %1 is not a map text file."},
        {"a blank header line", Op::readText, "blank.krmap", blankLine.c_str(), "Unrecognized map format.",
         "The file %1 is not a map text file."},
        {"no resolution", Op::readText, "resolution.krmap", noResolution.c_str(), "Cell Resolution.",
         "The file %1 is not a map text file."},
        {"cells of two sizes", Op::readText, "unequal.krmap", unequal.c_str(),
         "The grid cell must have the identical width and height.\n", ""},
        {"no dimension", Op::readText, "dimension.krmap", noDimension.c_str(), "the map is empty\n", ""},
        {"a cell short", Op::readText, "short.krmap", oneShort.c_str(), "Inconsistent map data.",
         "The file %1 is cut short."},
        {"a cell over", Op::readText, "over.krmap", oneOver.c_str(), "Inconsistent map data.", ""},
        {"missing image", Op::importImage, "missing.png", nullptr, "failed to load file",
         "The file %1 cannot be opened."},
        {"text as an image", Op::importImage, "text.png", cells.c_str(), "failed to load file",
         "The file %1 is not an image the map editor can read."},
    };
    for (const Case& c : cases) {
        const QString file = path(c.file);
        // A folder at the file's path exists but cannot be read as a file, which sets it apart
        // from the missing case.
        if (c.bytes != nullptr && std::string(c.bytes) == "/") {
            ASSERT_TRUE(QDir().mkpath(file));
        } else if (c.bytes != nullptr) {
            // Closed at the end of this branch, before the readers open it. Writing an empty
            // string still leaves a file of zero bytes, as the "empty" case needs.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        // Filled beforehand, so an operation that failed without setting its error text would be
        // caught.
        QString error = "stale";
        QString boxError = "stale";
        FailureText box;
        if (c.op == Op::readText) {
            EXPECT_FALSE(files.readMapTextFile(file, error)) << c.name;
            // The overload that also fills a box runs on the same file and has to report the same
            // error text as the plain one.
            EXPECT_FALSE(files.readMapTextFile(file, boxError, box)) << c.name;
        } else {
            EXPECT_FALSE(files.importMapImage(file, error, 0.05)) << c.name;
            EXPECT_FALSE(files.importMapImage(file, boxError, 0.05, box)) << c.name;
        }
        EXPECT_EQ(error.toStdString(), c.error.toStdString()) << c.name;
        EXPECT_EQ(boxError, error) << c.name;
        // Some error texts end in a newline. The box drops it before adding its second line,
        // otherwise a blank line would stand between the two.
        const QString first = c.error.endsWith('\n') ? c.error.chopped(1) : c.error;
        // An empty text has no %1, and QString::arg warns when there is no place for its argument.
        const QString then = c.then.isEmpty() ? c.then : c.then.arg(c.file);
        EXPECT_EQ(box.sentence.toStdString(), (then.isEmpty() ? first : first + "\n" + then).toStdString()) << c.name;
        EXPECT_FALSE(box.details.isEmpty()) << c.name;
    }

    // The composite load gives the reader's message as it stands, its box a sentence in its place.
    QString error;
    FailureText box;
    // The format is named outright because Qt cannot derive one from the .nvcm suffix. The file is
    // a valid picture, so the composite reader has to reject it by its content.
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(path("foreign.nvcm"), "PNG"));
    EXPECT_FALSE(files.loadCompositeMapFile(path("foreign.nvcm"), error, box));
    // Only the end is compared, so the source position in front of it may change freely.
    EXPECT_THAT(error.toStdString(), ::testing::EndsWith("ExceptionBase: NvcmFileHeaderWrongSignature"));
    EXPECT_EQ(box.sentence.toStdString(), "The file foreign.nvcm is not a composite map file.");
    EXPECT_EQ(box.details, error);

    // The composite save without its track check, and an image of no cells.
    EXPECT_FALSE(files.saveCompositeMapFile(path("map.nvcm"), error));
    EXPECT_EQ(error.toStdString(), "Service GreyMagic not found.");
    // Without known cells there is nothing to give an image a width or height, so the export fails
    // before any question of the path.
    model->data().exploreMap.clear();
    EXPECT_FALSE(files.exportMapImage(path("empty.png"), error, QImage::Format_ARGB32, box));
    EXPECT_EQ(error.toStdString(), "failed to create image");
    EXPECT_EQ(box.sentence.toStdString(), "failed to create image");
    EXPECT_EQ(shown, 0);
}

// Every cell value but -128, no two neighbours alike: a lost or shifted row or column shows.
std::vector<int8_t> patternOf(int columns, int rows)
{
    std::vector<int8_t> cells;
    // Cells are appended row by row, so column c of row r is at r * columns + c. The remainder
    // lies in 0 to 254 and the value in -127 to 127: column 3 of row 2 gives 313, then 58, then
    // -69. One step right adds 37 and one step up adds 101, modulo 255, so neighbours differ.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cells.push_back(static_cast<int8_t>((c * 37 + r * 101) % 255 - 127));
    return cells;
}

TEST_F(EditorFiles, images_and_the_text_file_hold_every_known_cell_at_any_origin)
{
    // A fresh grid's buffer starts at 0 on the side the piece lies beyond, else
    // sixteen cells before it: (1.025, -1.975) is 20.5 cells right of the buffer's
    // corner and 16 cells above it.
    struct Origin {
        const char* name;
        float x;
        float y;
    };
    const Origin origins[] = {{"whole", 1, -2},
                              {"half", 1.025f, -1.975f},
                              {"1e-7 off", 1.0000001f, -1.9999999f},
                              {"negative", -3.35f, -7.15f},
                              {"far", 251.3f, -187.65f}};
    // Widths of 19, 1 and 3 pixels give 24-bit rows of 57, 3 and 9 bytes, which need padding to a
    // multiple of four; 64 pixels give 192 bytes and need none. A writer or reader that mishandles
    // the padding fails on some sizes and passes on others.
    const int sizes[][2] = {{19, 14}, {1, 1}, {3, 2}, {64, 41}};
    const auto& tables = CellValueTables::instance();
    auto& grid = model->data().exploreMap;
    for (const Origin& origin : origins) {
        for (const auto& [columns, rows] : sizes) {
            const std::string label =
                std::string(origin.name) + ", " + std::to_string(columns) + " x " + std::to_string(rows);
            const std::vector<int8_t> cells = patternOf(columns, rows);
            // Merging adds to what the grid holds, so without clearing it the previous piece would
            // enlarge the known area.
            grid.clear();
            grid.mergeCells(origin.x, origin.y, 0.05f, columns, rows, cells.data());
            const auto whole = grid.getWholeBitmap();
            const std::vector<uint8_t>& held = whole.getMapData();
            // The grid hands its cells out as unsigned bytes; converted back, 200 is -56. Checking
            // the grid first means that a later mismatch points at the file formats and not at the
            // merge.
            ASSERT_EQ(std::vector<int8_t>(held.begin(), held.end()), cells) << label << ": the grid holds the piece";

            const std::string text = formatMapText(grid);
            MapTextGrid read;
            bool cellsEndEarly = false;
            // A null result means the text was parsed; otherwise the parser returns an error.
            ASSERT_EQ(parseMapText(text.data(), text.size(), read, cellsEndEarly), nullptr) << label;
            EXPECT_EQ(read.columns, uint64_t(columns)) << label;
            EXPECT_EQ(read.rows, uint64_t(rows)) << label;
            EXPECT_EQ(read.cells, cells) << label;

            for (const bool withAlpha : {false, true}) {
                const QString file = path(withAlpha ? "grid.png" : "grid.bmp");
                QString error;
                // The file name's suffix and the pixel format change together: the PNG carries
                // transparency, the bitmap is plain 24-bit colour.
                ASSERT_TRUE(files.exportMapImage(file, error, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB888))
                    << label << ": " << error.toStdString();
                const QImage image(file);
                ASSERT_EQ(image.width(), columns) << label;
                ASSERT_EQ(image.height(), rows) << label;
                int wrong = 0;
                for (int r = 0; r < rows; ++r) {
                    for (int c = 0; c < columns; ++c) {
                        const int grey = tables.greyLevel(cells[r * columns + c]);
                        // Image rows count from the top and grid rows from the bottom: with 14
                        // rows, grid row 0 is image row 13.
                        const QRgb pixel = image.pixel(c, rows - 1 - r);
                        // Opacity grows with the distance from middle grey: 127 is fully
                        // transparent, while 27 and 227 both give 200. Mismatches are counted so
                        // that a shifted image reports once and not for each of up to 2624 cells.
                        wrong += qRed(pixel) != grey || qBlue(pixel) != grey
                                 || (withAlpha && qAlpha(pixel) != 2 * std::abs(grey - 127));
                    }
                }
                EXPECT_EQ(wrong, 0) << label << (withAlpha ? ", PNG" : ", bitmap");
            }
        }
    }
}

TEST_F(EditorFiles, a_save_that_fails_says_so_and_logs_the_path_and_the_reason)
{
    // Must exist before the saves, as it has to hear the messages they log under this logger name.
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMapEditorForm");
    // The folder "gone" is never created, so opening the file fails in the same way for all three
    // formats.
    const QString folderless = path("gone/map");
    const QString filters[] = {"Kairon Map Files (*.krmap)", "Bitmap Files (*.bmp)", "PNG files (*.png)"};
    const char* const suffixes[] = {".krmap", ".bmp", ".png"};
    for (int i = 0; i < 3; ++i) {
        prompts->chooseFile({folderless, filters[i]});
        files.saveToChosenFile();
        ASSERT_EQ(prompts->boxes().size(), size_t(i + 1)) << suffixes[i];
        EXPECT_EQ(prompts->boxes().back().title, "Error");
        // The operator's text has the bare file name and the folder, while the details start with
        // the full path including the added suffix.
        EXPECT_EQ(prompts->boxes().back().text,
                  QString("Could not save the map file map%1. The folder %2 does not exist.")
                      .arg(suffixes[i], path("gone")));
        EXPECT_EQ(prompts->boxes().back().detailedText, folderless + suffixes[i] + ": No such file or directory");
        EXPECT_TRUE(log.contains("Saving " + folderless.toStdString() + suffixes[i] + " failed: No such file"))
            << ::testing::PrintToString(log.texts());
    }

    // An empty known area makes no image, and says so.
    model->data().exploreMap.clear();
    prompts->chooseFile({path("empty"), filters[2]});
    files.saveToChosenFile();
    EXPECT_EQ(prompts->boxes().back().text, "failed to create image\nFile: " + path("empty.png"));
    EXPECT_TRUE(prompts->boxes().back().detailedText.startsWith(path("empty.png") + ": image width or height"))
        << prompts->boxes().back().detailedText.toStdString();
    // A refused export must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(path("empty.png")));
    EXPECT_TRUE(log.contains("Saving " + path("empty.png").toStdString() + " failed: image width or height"));
}

// The box names the file in the operator's language; the reader's own text,
// with its source line and code word, is only the details and the log's.
TEST_F(EditorFiles, a_failed_load_names_the_file_and_keeps_the_readers_text_for_the_details_and_the_log)
{
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMapEditorForm");
    // A picture loaded under the composite map's filter.
    const QString picture = path("floor.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(picture));
    // The filter, not the .png suffix, selects the reader here, so a valid picture reaches the
    // composite map reader.
    prompts->chooseFile({picture, "NorVane Composite Map (*.nvcm)"});
    files.loadFromChosenFile();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text.toStdString(), "The file floor.png is not a composite map file.");
    const std::string details = box.detailedText.toStdString();
    // The source line number after the bracket is left out of both comparisons: this one stops at
    // "(" and the next begins at ")".
    EXPECT_THAT(details, ::testing::StartsWith(picture.toStdString() +
                                               ": sdk/robot_platforms/objects/composite_map_reader_impl.cpp("));
    EXPECT_THAT(details, ::testing::EndsWith("): ExceptionBase: NvcmFileHeaderWrongSignature"));
    // Drops the path and the two characters of ": ", leaving the reader's text that the log entry
    // must repeat in full.
    const std::string reason = details.substr(picture.size() + 2);
    EXPECT_TRUE(log.contains("Loading " + picture.toStdString() + " failed: " + reason))
        << ::testing::PrintToString(log.texts());
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(saveBoxPicture(box, "map_editor_failed_load_box").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
