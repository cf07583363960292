/*
 * Drives adding, saving, loading and replacing floor maps through real files in a temporary
 * folder, then checks the boxes shown, the files written and the floors held. One group of tests
 * clicks the buttons of a whole editor; the other builds the file actions alone, with lambdas
 * standing in for the window. In both, the answer to a dialog is queued before the action that
 * opens it. A saved set marks its layers with building, floor and tab position, and its top-level
 * "default" entry names the position of the default floor. Many tests turn on those entries being
 * present, absent or wrong.
 */
#include "map_editor/multi_floor_files.h"

#include "map_editor/multi_floor_aligner.h"
#include "multi_floor_fixture.h"
#include "robot_platforms/objects/floor_metadata.h"
#include "support/source_log_capture.h"
#include "system/util/json_text.h"
#include "views/nrvn_map_editor_map_view.h"

#include <boost/make_shared.hpp>
#include <QDir>
#include <QWidget>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace objects = robot_platforms::objects;
using ::testing::ElementsAre;

// GoogleTest builds a fresh object for each test, so each has its own folder and editor, and names
// such as one.nvcm can recur without clashing.
class MultiFloorFiles : public MultiFloorFixture {
protected:
    // Floors A-1 (default), A-2 at (1, 0.5, 0) and A-3 at (-2, 1, 0), the default on the middle tab.
    void buildThreeFloors()
    {
        // The answer must agree with the shift given to the floor file: layers moved by minus (1,
        // 0.5) belong to a floor whose frame sits at (1, 0.5). Each call rewrites the script, so
        // the answer for A-3 is written only after A-2 has been added.
        writeToolAnswer(1, 0.5f, 0);
        addFloor(writeFloorFile("one.nvcm"), "1", "A");
        addFloor(writeFloorFile("two.nvcm", shifted(1, 0.5f)), "2", "A");
        writeToolAnswer(-2, 1, 0);
        addFloor(writeFloorFile("three.nvcm", shifted(-2, 1)), "3", "A");
        // A failing ASSERT in a helper returns from the helper alone. The tabs would then stay
        // unmoved and the calling test would go on, which is why callers check the floor keys
        // again.
        ASSERT_EQ(editor->floorKeys(), (QStringList{"A-1", "A-2", "A-3"})) << ::testing::PrintToString(boxTexts());
        moveTab(0, 1);
    }
    void moveTab(int from, int to) { editor->ui().multiMapViewWidget->tabBar()->moveTab(from, to); }
    void saveAll(const QString& file, const QString& filter = multiFloorFilter)
    {
        // The answer has to be queued first, because the click opens the file dialog and runs to
        // its end before it returns.
        prompts->chooseFile({file, filter});
        editor->ui().btnSaveFile->click();
    }
    void load(const QString& file)
    {
        prompts->chooseFile({file, multiFloorFilter});
        editor->ui().btnLoadFile->click();
    }
    // Each layer's (floor, order, has transform), in file order.
    static std::vector<std::string> stamps(const objects::CompositeMap& map)
    {
        // The at() calls throw when an entry is missing, so a layer saved without building, floor
        // or order fails the test. Only the transform is optional, and it shows as "+t": the
        // explore layer of A-2 on the first tab reads "A-2:0+t".
        std::vector<std::string> out;
        for (const auto& layer : map.maps()) {
            const auto& m = layer->metadata();
            out.push_back(m.at("building") + "-" + m.at("floor") + ":" + m.at("order")
                          + (m.count("transform") ? "+t" : ""));
        }
        return out;
    }
    // A multi-floor file from layers of single-floor files, metadata set per layer by edit.
    QString handMadeSet(const std::string& name, const std::string& defaultOrder,
                        const std::function<void(objects::MapLayer&, size_t floor)>& edit)
    {
        // Builds the set without the editor's own save, so that a test can write entries which
        // that save would not produce.
        objects::CompositeMap set;
        set.metadata()["default"] = defaultOrder;
        for (size_t floor = 0; floor < 2; ++floor) {
            // The file is read again for each floor to get separate layer objects. Sharing one map
            // would let the second pass overwrite the floor and order already set on the first
            // floor's layers.
            const auto map = readBack(writeFloorFile("part.nvcm"));
            for (const auto& layer : map->maps()) {
                auto& m = layer->metadata();
                m["floor"] = std::to_string(floor + 1);
                m["building"] = "";
                m["order"] = std::to_string(floor);
                // Runs after the regular entries are set, so an edit can replace or erase any of
                // them. Left alone, the two floors are "1" at order 0 and "2" at order 1, with no
                // building and no transform.
                edit(*layer, floor);
                set.maps().push_back(layer);
            }
        }
        objects::CompositeMapWriter().saveFile(path(name).toStdString(), set);
        return path(name);
    }
};

TEST_F(MultiFloorFiles, a_saved_set_reads_back_with_its_floor_entries_and_reloads_as_it_was)
{
    buildThreeFloors();
    // Moving tab 0 to 1 puts A-2 in front and leaves A-3 last. These positions, not the order of
    // adding, are what the save writes as "order", so the default floor A-1 gets 1.
    ASSERT_EQ(editor->floorKeys(), (QStringList{"A-2", "A-1", "A-3"}));
    saveAll(path("set.nvcmx"));
    EXPECT_TRUE(errorTexts().empty()) << ::testing::PrintToString(errorTexts());
    EXPECT_EQ(editor->saveDirectory(), QString::fromStdString(folder.path()));

    const auto map = readBack(path("set.nvcmx"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->metadata(), (core::Metadata{{"default", "1"}}));
    const std::vector<std::string> all = stamps(*map);
    // The three floors come from the same scene and have equally many layers, so a third of the
    // total is one floor's share. The last count then proves that every layer of A-1 has order 1
    // and no transform.
    const size_t perFloor = all.size() / 3;
    EXPECT_EQ(std::count(all.begin(), all.end(), "A-2:0+t"), 1) << "the explore layer of a non-default floor";
    EXPECT_EQ(std::count(all.begin(), all.end(), "A-1:1+t"), 0) << "no transform on the default floor";
    EXPECT_EQ(std::count(all.begin(), all.end(), "A-3:2+t"), 1) << "only on the explore layer";
    EXPECT_EQ(std::count(all.begin(), all.end(), "A-1:1"), long(perFloor));
    for (const auto& layer : map->maps()) {
        if (layer->getUsage() != "explore" || layer->metadata().at("floor") != "3") continue;
        Json::Value transform;
        Json::Value expected;
        // Both sides are parsed before comparing, so the order of members and the spacing in the
        // written text do not matter. The numbers are still compared as reals, hence the decimals
        // in the expected text.
        ASSERT_TRUE(system::util::parseJsonText(layer->metadata().at("transform"), transform));
        ASSERT_TRUE(system::util::parseJsonText("{\"z\": 0.0, \"y\": 1.0, \"x\": -2.0}", expected));
        EXPECT_EQ(transform, expected);
    }
    // The order belongs to the file, not to the floors in memory: it follows the tabs, which may
    // be moved again before the next save.
    for (const auto& [key, floor] : editor->floors())
        for (const auto& layer : floor.layers)
            EXPECT_EQ(layer->metadata().count("order"), 0u) << "stamped for the write only";

    editor->clearFloors();
    load(path("set.nvcmx"));
    EXPECT_TRUE(errorTexts().empty()) << ::testing::PrintToString(errorTexts());
    EXPECT_EQ(editor->floorKeys(), (QStringList{"A-2", "A-1", "A-3"}));
    EXPECT_TRUE(editor->floors().at("A-1").isDefault);
    EXPECT_FALSE(editor->floors().at("A-3").isDefault);
    EXPECT_FLOAT_EQ(editor->floors().at("A-3").transform.x, -2);
    // The tool script still answers (-2, 1, 0) from the last add, so 0.5 here can only have been
    // read from the file.
    EXPECT_FLOAT_EQ(editor->floors().at("A-2").transform.y, 0.5f);
    // After a load the reference names the set itself, not the single-floor file the default floor
    // once came from.
    EXPECT_EQ(editor->reference().mapFile, path("set.nvcmx"));
    EXPECT_EQ(editor->reference().poses.size(), 1u);
    EXPECT_EQ(editor->viewOf("A-3")->elevatorMarks().size(), 1u) << "predicted in its frame";
    EXPECT_EQ(editor->openDirectory(), QString::fromStdString(folder.path())) << "from the adds, not the load";

    // Brings the default floor to the front, so the same floors must now be saved with "0" as the
    // default instead of "1".
    moveTab(1, 0);
    saveAll(path("front.nvcmx"));
    EXPECT_EQ(readBack(path("front.nvcmx"))->metadata().at("default"), "0");
}

TEST_F(MultiFloorFiles, add_refuses_a_multi_floor_file_and_an_existing_floor_before_preparing)
{
    addFloor(writeFloorFile("one.nvcm"), "1", "A");
    EXPECT_THAT(boxTexts(), ElementsAre("Please add the default map first."));
    objects::CompositeMap multi(*readBack(path("one.nvcm")));
    // The "default" entry alone makes this a multi-floor map. The name keeps the single-floor
    // extension, so the refusal must come from the content and not from the file type.
    multi.metadata()["default"] = "0";
    objects::CompositeMapWriter().saveFile(path("multi.nvcm").toStdString(), multi);

    prompts->chooseFile({path("multi.nvcm"), singleFloorFilter});
    editor->ui().btnAddFloorMap->click();
    // Elevator Z does not exist on the default floor and no tool has been written, so a floor that
    // got as far as being matched would fail for another reason. The "already exists" box shows
    // that the key is checked earlier.
    FloorScene stranger;
    stranger.elevatorId = "Z";
    addFloor(writeFloorFile("same.nvcm", stranger), "1", "A");
    EXPECT_THAT(boxTexts(),
                ElementsAre("Please add the default map first.",
                            "Only single floor map can be added.\nFile: " + path("multi.nvcm").toStdString(),
                            "The floor map already exists.\nThe floor A-1 cannot be added."));
    EXPECT_EQ(editor->floorKeys(), QStringList{"A-1"});

    // The file is a valid floor map with the right extension; the chosen filter alone makes its
    // type unknown.
    prompts->chooseFile({path("one.nvcm"), "Something else (*.x)"});
    editor->ui().btnAddFloorMap->click();
    EXPECT_EQ(boxTexts().back(), "Unknown file type.\nFile: " + path("one.nvcm").toStdString());
}

TEST_F(MultiFloorFiles, load_failures_report_and_keep_the_current_floors)
{
    addFloor(writeFloorFile("one.nvcm"), "1", "A");
    // The default is "0", and "x" cannot be read as that position, so the set ends up without a
    // default floor rather than with a parsing error.
    const auto noOrder = [](objects::MapLayer& layer, size_t) { layer.metadata()["order"] = "x"; };
    struct Case {
        const char* name;
        QString file;
        std::string box;
        // The reason behind the details button.
        bool details = false;
    } const cases[] = {
        {"not a composite file", path("junk.nvcmx"), "The file junk.nvcmx is not a multi-floor map file.", true},
        {"a single floor", path("one.nvcm"), "No multiple floors.\nThe file one.nvcm is not a multi-floor map file."},
        {"default matches no floor", handMadeSet("nine.nvcmx", "9", [](objects::MapLayer&, size_t) {}),
         "No default floor.\nThe file nine.nvcmx is not a multi-floor map file."},
        {"orders that are no numbers", handMadeSet("x.nvcmx", "0", noOrder),
         "No default floor.\nThe file x.nvcmx is not a multi-floor map file."},
        {"a floor without elevators",
         handMadeSet("bare.nvcmx", "0",
                     [](objects::MapLayer& layer, size_t floor) {
                         // The elevator is an area in the rectangle_area layer. Giving that layer
                         // another floor name takes the elevator away from the second floor while
                         // the rest of the file stays well formed.
                         if (floor == 1 && layer.getName() == "rectangle_area") layer.metadata()["floor"] = "gone";
                     }),
         "Failed to load map layers.\nNo elevator in this composite map\nFile: " + path("bare.nvcmx").toStdString()},
    };
    // The case above holds only the path, so it is enough that the file exists before the loop
    // starts.
    QFile junk(path("junk.nvcmx"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a map");
    junk.close();
    // The cases share one editor, so each also shows that the failure before it left the editor
    // able to load.
    for (const auto& c : cases) {
        load(c.file);
        ASSERT_FALSE(prompts->boxes().empty()) << c.name;
        EXPECT_EQ(boxTexts().back(), c.box) << c.name;
        EXPECT_EQ(prompts->boxes().back().detailedText.isEmpty(), !c.details) << c.name;
        // A load must have accepted the whole file before it clears anything; clearing first would
        // lose A-1 on each of these failures.
        EXPECT_EQ(editor->floorKeys(), QStringList{"A-1"}) << c.name;
        EXPECT_TRUE(editor->hasDefaultFloor()) << c.name;
        EXPECT_EQ(editor->reference().mapFile, path("one.nvcm")) << c.name;
    }
}

TEST_F(MultiFloorFiles, a_file_layer_without_order_is_dropped_and_a_second_default_is_a_normal_floor)
{
    // The capture must exist before the load, since the warning about the second default goes only
    // to the log and no error box appears.
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMultiFloorMapEditor");
    const QString file = handMadeSet("two.nvcmx", "0", [](objects::MapLayer& layer, size_t floor) {
        if (floor == 1) layer.metadata()["order"] = "0";
        // Must come after the line above, which would otherwise put the order back on this layer.
        if (floor == 1 && layer.getName() == "virtual_walls") layer.metadata().erase("order");
    });
    load(file);
    EXPECT_TRUE(errorTexts().empty()) << ::testing::PrintToString(errorTexts());
    // Both floors claim order 0, so their tab order is not part of the check. With an empty
    // building the key is the floor name alone.
    EXPECT_THAT(editor->floorKeys(), ::testing::UnorderedElementsAre("1", "2"));
    EXPECT_TRUE(editor->floors().at("1").isDefault);
    EXPECT_FALSE(editor->floors().at("2").isDefault);
    EXPECT_TRUE(editor->floors().at("2").dataModel->data().virtualWalls.empty()) << "its walls had no order";
    EXPECT_TRUE(log.contains("a second floor claims the default order"));
}

TEST_F(MultiFloorFiles, a_failed_save_leaves_no_entries_and_save_floor_writes_none)
{
    buildThreeFloors();
    saveAll(path("set.nvcmx"));
    // Loading gives the editor floors that came from a set file, in the saved order A-2, A-1, A-3.
    load(path("set.nvcmx"));
    ASSERT_EQ(editor->floorKeys().size(), 3);
    // A set whose middle floor has no name cannot be saved, and stamps nothing.
    auto& floors = const_cast<NrvnMultiFloorMapEditor::Floors&>(editor->floors());
    // A-1 is the middle tab. A save that stamped floors one by one would already have marked A-2
    // before meeting the missing name, and the check on A-2 below would catch it.
    floors.at("A-1").floor.clear();
    // Removes any order left from the load, so that one found afterwards can only come from the
    // failed save.
    for (const auto& layer : floors.at("A-2").layers) layer->metadata().erase("order");
    saveAll(path("broken.nvcmx"));
    EXPECT_EQ(boxTexts().back(), "Floor can not by empty\nFile: " + path("broken.nvcmx").toStdString());
    EXPECT_FALSE(QFile::exists(path("broken.nvcmx")));
    for (const auto& layer : floors.at("A-2").layers) EXPECT_EQ(layer->metadata().count("order"), 0u);

    // A floor added after a save carries no floor entries of its own.
    editor->clearFloors();
    // The script still holds the answer for A-3 and has to be put back for a floor shifted by (1,
    // 0.5).
    writeToolAnswer(1, 0.5f, 0);
    addFloor(writeFloorFile("one.nvcm"), "1", "A");
    addFloor(writeFloorFile("two.nvcm", shifted(1, 0.5f)), "2", "A");
    saveAll(path("fresh.nvcmx"));
    prompts->chooseFile({path("floor.nvcm"), singleFloorFilter});
    editor->ui().btnSaveFloorMap->click();
    const auto floor = readBack(path("floor.nvcm"));
    ASSERT_TRUE(floor);
    // An empty top level means no "default" entry, so the saved file counts as a single floor and
    // can be added again.
    EXPECT_TRUE(floor->metadata().empty());
    for (const auto& layer : floor->maps()) {
        EXPECT_EQ(layer->metadata().count("order"), 0u) << layer->getName();
        EXPECT_EQ(layer->metadata().count("transform"), 0u) << layer->getName();
    }
}

TEST_F(MultiFloorFiles, a_floor_without_an_elevator_is_refused_with_the_reason_as_the_detail)
{
    RobotMapData gridOnly;
    // The data gets a grid but no elevator area, so even a first floor, which has nothing to be
    // matched with, is refused.
    fillEditorGrid(gridOnly, 200);
    addFloor(writeFloorData("bare.nvcm", gridOnly), "1", "A");
    ASSERT_FALSE(prompts->boxes().empty());
    const MessageBoxPrompt& box = prompts->boxes().back();
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "Failed to load map layers.\nNo elevator in this composite map\nFile: " + path("bare.nvcm"));
    EXPECT_TRUE(editor->floorKeys().isEmpty());
}

TEST_F(MultiFloorFiles, names_typed_without_an_extension_get_their_filters_and_load_back)
{
    writeToolAnswer(1, 0.5f, 0);
    addFloor(writeFloorFile("one.nvcm"), "1", "A");
    addFloor(writeFloorFile("two.nvcm", shifted(1, 0.5f)), "2", "A");
    // The chosen filter supplies the ending: "set" becomes set.nvcmx, and "floor" below becomes
    // floor.nvcm. The checks on the bare names make sure no second file is left beside them.
    saveAll(path("set"));
    prompts->chooseFile({path("floor"), singleFloorFilter});
    editor->ui().btnSaveFloorMap->click();
    EXPECT_TRUE(errorTexts().empty()) << ::testing::PrintToString(errorTexts());
    EXPECT_FALSE(QFile::exists(path("set")));
    EXPECT_FALSE(QFile::exists(path("floor")));
    ASSERT_TRUE(readBack(path("floor.nvcm")));

    editor->clearFloors();
    load(path("set.nvcmx"));
    EXPECT_TRUE(errorTexts().empty()) << ::testing::PrintToString(errorTexts());
    EXPECT_EQ(editor->floorKeys(), (QStringList{"A-1", "A-2"}));
}

TEST_F(MultiFloorFiles, save_errors_are_shown)
{
    pilotdeck::test::SourceLogCapture log("vemo.kairon.pilot_deck.NrvnMultiFloorMapEditor");
    saveAll(path("none.nvcmx"));
    EXPECT_THAT(boxTexts(), ElementsAre("No default floor.\nFile: " + path("none.nvcmx").toStdString()));
    // This add succeeds but shows the notice about the default map, which takes index 1 in the
    // list of boxes checked below.
    addFloor(writeFloorFile("one.nvcm"), "1");
    saveAll(path("set.nvcm"), singleFloorFilter);
    saveAll(path("missing/dir/set.nvcmx"));
    prompts->chooseFile({path("floor.nvcmx"), multiFloorFilter});
    editor->ui().btnSaveFloorMap->click();
    const auto texts = boxTexts();
    // Stops the test before the indexing below if a box is missing. In order they are: no default
    // floor, the notice from the add, a wrong filter, a missing folder and a wrong filter for a
    // single floor.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[2], "Unknown file type.\nFile: " + path("set.nvcm").toStdString());
    EXPECT_EQ(texts[3], "Could not save the map file set.nvcmx. The folder " + path("missing/dir").toStdString() +
                            " does not exist.");
    // The box text tells the user what stood in the way, while the system's reason goes to the
    // details and to the log.
    EXPECT_EQ(prompts->boxes()[3].detailedText,
              path("missing/dir/set.nvcmx") + ": failed to open output file: No such file or directory");
    EXPECT_TRUE(log.contains("Saving " + path("missing/dir/set.nvcmx").toStdString()
                             + " failed: failed to open output file: No such file or directory"))
        << ::testing::PrintToString(log.texts());
    EXPECT_EQ(texts[4], "Unknown file type.\nFile: " + path("floor.nvcmx").toStdString());
}

TEST_F(MultiFloorFiles, replace_keeps_the_floor_and_swaps_its_map)
{
    writeToolAnswer(1, 0.5f, 0);
    addFloor(writeFloorFile("one.nvcm"), "1", "A");
    FloorScene moved;
    // A different grid size makes it another map, while the elevator keeps the id E1 that a
    // replacement must share with the floor.
    moved.cells = 120;
    const QString other = writeFloorFile("other.nvcm", moved);
    prompts->chooseFile({other, singleFloorFilter});
    // This copy keeps the old model alive, so the new one cannot be given the same address and the
    // comparison of pointers below is sound.
    const auto before = editor->floors().at("A-1").dataModel;
    editor->ui().btnReplaceFloorMap->click();
    EXPECT_THAT(boxTexts(), ElementsAre("Please add the default map first.", "Forbidden to modify elevator elements."));
    const FloorMapEntry& floor = editor->floors().at("A-1");
    EXPECT_NE(floor.dataModel, before);
    EXPECT_TRUE(floor.isDefault);
    // The replaced floor is the default one, so the reference has to follow it to the new file.
    EXPECT_EQ(editor->reference().mapFile, other);
    EXPECT_EQ(editor->currentView()->dataModel(), floor.dataModel.get());
    EXPECT_TRUE(editor->currentView()->elevatorMarks().empty()) << "not set again";
}

TEST_F(MultiFloorFiles, replace_failures_keep_the_floor_map)
{
    addFloor(writeFloorFile("one.nvcm"), "1", "A");
    objects::CompositeMap multi(*readBack(path("one.nvcm")));
    multi.metadata()["default"] = "0";
    objects::CompositeMapWriter().saveFile(path("multi.nvcm").toStdString(), multi);
    FloorScene stranger;
    stranger.elevatorId = "Z";
    FloorScene unnamed;
    // The elevator area is still in the file but has no id, and the expected error treats that as
    // having no elevator at all.
    unnamed.elevatorNamed = false;
    struct Case {
        const char* name;
        QString file;
        std::vector<std::string> errors;
    } const cases[] = {
        {"a multi-floor file",
         path("multi.nvcm"),
         {"Only one floor map can be added.\nFile: " + path("multi.nvcm").toStdString()}},
        {"no shared elevator",
         writeFloorFile("stranger.nvcm", stranger),
         {"Failed to find the same elevator.\nFile: " + path("stranger.nvcm").toStdString()}},
        {"an elevator without id",
         writeFloorFile("unnamed.nvcm", unnamed),
         {"No elevator exists.\nFile: " + path("unnamed.nvcm").toStdString()}},
    };
    const auto model = editor->floors().at("A-1").dataModel;
    for (const auto& c : cases) {
        // Boxes pile up over the cases, so the count taken here lets the check below look only at
        // the errors of this one. Notices with the information icon are not counted.
        const size_t before = errorTexts().size();
        prompts->chooseFile({c.file, singleFloorFilter});
        editor->ui().btnReplaceFloorMap->click();
        const auto errors = errorTexts();
        EXPECT_EQ(std::vector<std::string>(errors.begin() + long(before), errors.end()), c.errors) << c.name;
        EXPECT_EQ(editor->floors().at("A-1").dataModel, model) << c.name;
        EXPECT_EQ(editor->reference().mapFile, path("one.nvcm")) << c.name;
    }
}

// The file actions on a window of their own, whose tabs are a list and whose
// calls are noted in order; the fixture's editor is there only for the tool
// and the floor files.
class MultiFloorFilesAlone : public MultiFloorFixture {
protected:
    // The lambdas hold this and read the members when called, so a test can change tabs or current
    // directly and the file actions see it at once.
    MultiFloorWindowCalls windowCalls()
    {
        MultiFloorWindowCalls calls;
        calls.floorKeys = [this] { return tabs; };
        calls.currentKey = [this] { return current; };
        calls.addFloorView = [this](const QString& key, const ElevatorPoses&, int index) {
            noted.push_back("add " + key.toStdString() + "@" + std::to_string(index));
            // A negative index appends, and one past the end is cut to the end. Adding A-1 at 1 to
            // an empty list puts it at 0, and A-2 at 0 then goes before it, which gives A-2, A-1.
            // The note above keeps the index as it was asked for.
            tabs.insert(index < 0 ? tabs.size() : std::min(index, int(tabs.size())), key);
            current = key;
        };
        calls.showOnCurrentView = [this](NrvnRobotClientDataModel& model) {
            noted.push_back("show " + current->toStdString());
            shown = &model;
            // Whether the old model still lives has to be recorded during the call; after the
            // replacement it is too late to tell.
            previousAliveWhenShown = !previous.expired();
        };
        calls.clearFloors = [this] {
            noted.push_back("clear");
            // Assigns into the same object, because the file actions keep working on this set
            // after the clear.
            set = MultiFloorSet();
            tabs.clear();
            current = boost::none;
        };
        return calls;
    }
    void addThroughFiles(const QString& file, const QString& floor, bool isDefault)
    {
        prompts->chooseFile({file, singleFloorFilter});
        describeNext(floor, "A");
        ASSERT_TRUE(files.addFloorMap(isDefault)) << ::testing::PrintToString(boxTexts());
    }

    QWidget window;
    MultiFloorSet set;
    // Looks for the tool in the folder where the fixture writes its script. The fixture is the
    // base class and is built first, so the path is ready here.
    MultiFloorAligner aligner{window, MapTransformTool(programFolder(), std::chrono::milliseconds(1000)),
                              [](bool) {}};
    QStringList tabs;
    boost::optional<QString> current;
    std::vector<std::string> noted;
    // A weak pointer, so that watching the old model does not keep it alive.
    std::weak_ptr<NrvnRobotClientDataModel> previous;
    NrvnRobotClientDataModel* shown = nullptr;
    bool previousAliveWhenShown = false;
    // Declared last, so it is built after the set, the aligner and the lists it works on and
    // destroyed before them.
    pilot_deck::MultiFloorFiles files{window, set, aligner, windowCalls()};
};

TEST_F(MultiFloorFilesAlone, a_load_clears_the_window_once_and_shows_the_default_floor_first_at_its_order)
{
    writeToolAnswer(1, 0.5f, 0);
    addThroughFiles(writeFloorFile("one.nvcm"), "1", true);
    addThroughFiles(writeFloorFile("two.nvcm", shifted(1, 0.5f)), "2", false);
    // Stands for the user moving a tab: the save takes the order from this list, so the default
    // floor A-1 is written at 1.
    tabs = QStringList{"A-2", "A-1"};
    QString error;
    ASSERT_TRUE(files.saveMultiFloorMap(error, path("set.nvcmx"))) << error.toStdString();

    noted.clear();
    prompts->chooseFile({path("set.nvcmx"), multiFloorFilter});
    files.loadMultiFloorMap();
    // The default floor comes first although its order is 1, and it is added at that order; A-2
    // then goes in at 0. The single "clear" comes before both.
    EXPECT_THAT(noted, ElementsAre("clear", "add A-1@1", "add A-2@0"));
    EXPECT_TRUE(set.hasDefault);
    EXPECT_TRUE(set.floors.at("A-1").isDefault);
    EXPECT_FLOAT_EQ(set.floors.at("A-2").transform.x, 1);
    EXPECT_EQ(set.reference.mapFile, path("set.nvcmx"));
    EXPECT_EQ(files.openDirectory(), QString::fromStdString(folder.path())) << "from the adds, not the load";
}

// The two saves' own error texts, word for word, and the writer's message as
// it stands; the box beside them starts with the text, or for the writer's
// message says what stood in the way.
TEST_F(MultiFloorFilesAlone, each_save_gives_its_own_error_text_and_the_writers_message_as_it_stands)
{
    QString error;
    FailureText box;
    EXPECT_FALSE(files.saveMultiFloorMap(error, path("set.nvcmx"), box));
    EXPECT_EQ(error.toStdString(), "No default floor.");
    EXPECT_EQ(box.sentence.toStdString(), "No default floor.");

    addThroughFiles(writeFloorFile("one.nvcm"), "1", true);
    // The second tab has no floor in the set, which the save has to report instead of skipping the
    // tab.
    tabs = QStringList{"A-1", "gone"};
    EXPECT_FALSE(files.saveMultiFloorMap(error, path("set.nvcmx")));
    EXPECT_EQ(error.toStdString(), "The map corresponding to the current index does not exist");
    tabs = QStringList{"A-1"};
    std::string floorName;
    // Swapping with an empty string takes the name out and keeps it, so the second swap restores
    // the floor for the saves that follow.
    std::swap(floorName, set.floors.at("A-1").floor);
    EXPECT_FALSE(files.saveMultiFloorMap(error, path("set.nvcmx")));
    EXPECT_EQ(error.toStdString(), "Floor can not by empty");
    std::swap(floorName, set.floors.at("A-1").floor);

    EXPECT_FALSE(files.saveMultiFloorMap(error, path("gone/set.nvcmx"), box));
    EXPECT_EQ(error.toStdString(), "failed to open output file");
    EXPECT_EQ(box.sentence.toStdString(),
              "Could not save the map file set.nvcmx. The folder " + path("gone").toStdString() + " does not exist.");
    EXPECT_EQ(box.details.toStdString(), "failed to open output file: No such file or directory");
    const auto floor = boost::make_shared<objects::CompositeMap>(core::Metadata(), set.floors.at("A-1").layers);
    // A folder with the name of the target makes opening the file fail even though its parent
    // folder exists.
    ASSERT_TRUE(QDir().mkpath(path("taken.nvcm")));
    EXPECT_FALSE(pilot_deck::MultiFloorFiles::saveCompositeMap(error, path("taken.nvcm"), *floor));
    // Only the end is compared, since this save puts more text in front of the writer's message
    // than the multi-floor save above does.
    EXPECT_THAT(error.toStdString(), ::testing::EndsWith("ExceptionBase: failed to open output file"));
    // The same set saves once the path is good, so the failed attempts have left it intact.
    EXPECT_TRUE(files.saveMultiFloorMap(error, path("set.nvcmx")));
}

TEST_F(MultiFloorFilesAlone, replace_shows_the_new_model_before_the_old_one_goes)
{
    files.replaceCurrentFloor();
    files.saveCurrentFloor();
    EXPECT_TRUE(prompts->boxes().empty()) << "no current tab, no ask";

    addThroughFiles(writeFloorFile("one.nvcm"), "1", true);
    // Taken before the replacement, while the set still holds the old model.
    previous = set.floors.at("A-1").dataModel;
    prompts->chooseFile({writeFloorFile("other.nvcm"), singleFloorFilter});
    files.replaceCurrentFloor();
    EXPECT_THAT(noted, ElementsAre("add A-1@-1", "show A-1"));
    EXPECT_EQ(shown, set.floors.at("A-1").dataModel.get());
    // The view must be given the new model while the old one still exists, or it would for a time
    // point to a destroyed object. The next check shows that nothing holds the old model once the
    // replacement is done.
    EXPECT_TRUE(previousAliveWhenShown) << "the view lets go of the old model first";
    EXPECT_TRUE(previous.expired());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
