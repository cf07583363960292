// The map id tool over real ".nvcm" files written and read by the SDK's own
// writer and reader in a temporary folder; the prompts are scripted.
#include "areas/schedule_area/nrvn_set_map_id_form.h"

#include "areas/schedule_area/schedule_area_commands.h"

#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "support/file_bytes.h"
#include "support/permissions_enforced.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/screenshot.h"
#include "support/temp_folder.h"
#include "support/test_executable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

namespace objects = robot_platforms::objects;
namespace fs = boost::filesystem;
using pilotdeck::test::readFileBytes;
using test::ScriptedPromptRunner;

// Already in the canonical form, lower case with hyphens, so it can be compared character by
// character with what the form shows and the file returns.
constexpr const char* OLD_ID = "0f6b2a1c-93d4-4e27-8a55-1c2d3e4f5a6b";

// The usage decides whether the tool takes the layer: it accepts "rectangle_area" and passes over
// "restricted_area", although the layer type is the same for both.
boost::shared_ptr<objects::RectangleAreaMapLayer> areaLayer(const char* usage, const char* id)
{
    auto layer = boost::make_shared<objects::RectangleAreaMapLayer>();
    layer->setName("areas");
    layer->setType(objects::RECTANGLE_AREA_MAP_LAYER_TYPE);
    layer->setUsage(usage);
    layer->setId(id);
    return layer;
}

void writeMap(const std::string& path, objects::CompositeMap::Layers layers)
{
    objects::CompositeMap map;
    map.maps() = std::move(layers);
    objects::CompositeMapWriter().saveFile(path, map);
}

// The id of the first rectangle-area layer of the file as read back.
std::string storedId(const std::string& path)
{
    std::string error;
    const auto map = objects::CompositeMapReader().tryLoadFile(error, path);
    if (!map) return "unreadable: " + error;
    for (const auto& layer : map->maps())
        if (const auto areas = boost::dynamic_pointer_cast<objects::RectangleAreaMapLayer>(layer))
            return areas->getId();
    return "no layer";
}

// Drives the form the way an operator would, by its buttons and fields, with the answers to its
// prompts scripted. The member order matters: the paths are built from the folder, and the form
// comes last so that it is destroyed while the prompts and the folder still exist.
class SetMapIdForm : public testing::Test {
protected:
    SetMapIdForm()
    {
        writeMap(mapPath, {areaLayer("rectangle_area", OLD_ID)});
        // Another usage first: not the map id's layer.
        writeMap(otherUsagePath, {areaLayer("restricted_area", OLD_ID)});
    }

    // The names are the widgets' object names in the form and must match them exactly, since the
    // pointer found is dereferenced unchecked.
    QLineEdit& field(const char* name) { return *form.findChild<QLineEdit*>(name); }
    QPushButton& button(const char* name) { return *form.findChild<QPushButton*>(name); }
    // Gives the newest box of the whole test, which may stem from an earlier step. Where two steps
    // in a row end with the same text, something else has to tell them apart, such as the file's
    // content.
    std::string lastBox() const
    {
        return prompts->boxes().empty() ? "" : prompts->boxes().back().text.toStdString();
    }
    void select(const std::string& path)
    {
        // The answer is queued before the click, because the click runs the chooser at once and
        // takes the answer waiting for it.
        prompts->chooseFile({QString::fromStdString(path), {}});
        QTest::mouseClick(&button("btnSelect"), Qt::LeftButton);
    }
    void saveWith(const char* id)
    {
        field("lineEditNewId").setText(QString::fromUtf8(id));
        // A click on a disabled button has no effect in Qt, so after a load that left nothing to
        // save this fills in the field and does no more.
        QTest::mouseClick(&button("btnSave"), Qt::LeftButton);
    }

    pilotdeck::test::TempFolder folder;
    const std::string mapPath = folder.file("floor.nvcm");
    const std::string otherUsagePath = folder.file("other.nvcm");
    ScriptedPromptRunner::Scope prompts;
    NrvnSetMapIdForm form;
};

TEST_F(SetMapIdForm, accepted_ids_are_saved_canonical_and_refused_ones_change_nothing)
{
    struct Case {
        const char* label;
        const char* typed;
        const char* stored;  // null: refused
    };
    // Hyphens count as all or none: 32 bare digits pass, while the same digits with three of the
    // four hyphens are refused. Braces and upper case are normalised away, but blanks at either
    // end are not trimmed.
    const Case cases[] = {
        {"upper case", "5D3C1B2A-7E6F-4A8B-9C0D-1E2F3A4B5C6D", "5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d"},
        {"braces", "{5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d}", "5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d"},
        {"no hyphens", "5d3c1b2a7e6f4a8b9c0d1e2f3a4b5c6d", "5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d"},
        {"leading blank", " 5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d", nullptr},
        {"trailing blank", "5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d ", nullptr},
        {"a hyphen missing", "5d3c1b2a-7e6f4a8b-9c0d-1e2f3a4b5c6d", nullptr},
        {"a 33rd digit", "5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d7", nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so an accepted id from the case before is gone and the old
        // id is there to be replaced. That also makes the stored id the real proof of a save, as
        // the success box reads the same for several cases in a row.
        writeMap(mapPath, {areaLayer("rectangle_area", OLD_ID)});
        const std::string before = readFileBytes(mapPath);
        select(mapPath);
        ASSERT_EQ(field("lineEditCurrentId").text().toStdString(), OLD_ID) << c.label;
        saveWith(c.typed);
        if (c.stored) {
            EXPECT_EQ(lastBox(), "save nvcm successfully") << c.label;
            EXPECT_EQ(storedId(mapPath), c.stored) << c.label;
        } else {
            // The refusal repeats the id exactly as typed, blanks included, and the file must be
            // the same byte for byte.
            EXPECT_EQ(lastBox(), std::string("Invalid map id, please input an uuid\nNew Map Id: ") + c.typed) << c.label;
            EXPECT_EQ(readFileBytes(mapPath), before) << c.label;
        }
    }
}

TEST_F(SetMapIdForm, a_layer_of_another_usage_and_a_second_load_without_a_layer_leave_nothing_to_save)
{
    select(otherUsagePath);
    EXPECT_EQ(lastBox(), "No rectangle area map layer in this nvcm\nFile: " + otherUsagePath);
    EXPECT_FALSE(button("btnSave").isEnabled());

    // A map that can be saved is loaded first, so the next load has something to discard. If the
    // form kept it, a save would write this map over the file chosen afterwards.
    select(mapPath);
    EXPECT_TRUE(button("btnSave").isEnabled());
    const std::string first = readFileBytes(mapPath);
    const std::string second = readFileBytes(otherUsagePath);
    select(otherUsagePath);
    EXPECT_TRUE(field("lineEditCurrentId").text().isEmpty());
    EXPECT_FALSE(button("btnSave").isEnabled());
    // The button is off, but the slot must hold its ground on its own too.
    QMetaObject::invokeMethod(&form, "onBtnSave");
    saveWith("5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
    // Both files are compared, because a wrong save could land on either: the one loaded first or
    // the one the path field names now.
    EXPECT_EQ(readFileBytes(mapPath), first);
    EXPECT_EQ(readFileBytes(otherUsagePath), second);
}

TEST_F(SetMapIdForm, a_failed_load_clears_the_id_and_a_cancelled_chooser_keeps_the_map)
{
    select(mapPath);
    // An empty answer is a cancelled chooser. It must leave the path, the loaded map and the save
    // button as they were, unlike a load that fails.
    prompts->chooseFile({});
    QTest::mouseClick(&button("btnSelect"), Qt::LeftButton);
    EXPECT_TRUE(button("btnSave").isEnabled());
    EXPECT_EQ(field("lineEditMapFile").text().toStdString(), mapPath);

    // The stream is a temporary and closes at the end of this statement, so the bytes are on disk
    // before the form reads them.
    std::ofstream(folder.file("broken.nvcm")) << "not a map";
    select(folder.file("broken.nvcm"));
    // The file is named; the reader's own words are for the details.
    EXPECT_EQ(lastBox(), "Load nvcm error\nFile: " + folder.file("broken.nvcm"));
    EXPECT_EQ(prompts->boxes().back().title.toStdString(), "Error");
    // Searching backwards from position 0 amounts to asking whether the text starts with the path
    // and ": ". The size check after it adds those two characters to the path's length, so passing
    // it means that some words of the reader follow.
    EXPECT_EQ(prompts->boxes().back().detailedText.toStdString().rfind(folder.file("broken.nvcm") + ": ", 0), 0u);
    EXPECT_GT(prompts->boxes().back().detailedText.size(), int(folder.file("broken.nvcm").size()) + 2);
    EXPECT_TRUE(field("lineEditCurrentId").text().isEmpty());
    EXPECT_FALSE(button("btnSave").isEnabled());
}

TEST_F(SetMapIdForm, a_path_edited_after_loading_gets_the_loaded_map)
{
    select(mapPath);
    const std::string copy = folder.file("copy.nvcm");
    // The path field is where a save goes, while the map comes from memory as it was loaded. The
    // copy does not exist yet, so the save has to create it, and the file that was loaded keeps
    // its old id.
    field("lineEditMapFile").setText(QString::fromStdString(copy));
    saveWith("5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
    EXPECT_EQ(storedId(copy), "5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
    EXPECT_EQ(storedId(mapPath), OLD_ID);
}

TEST_F(SetMapIdForm, a_failed_write_is_an_error_and_the_file_stays)
{
    const std::string locked = folder.file("locked");
    fs::create_directory(locked);
    const std::string lockedMap = locked + "/floor.nvcm";
    writeMap(lockedMap, {areaLayer("rectangle_area", OLD_ID)});
    // Mode 0500 lets the owner list and enter the folder but not create entries in it. The map
    // inside therefore has to be written before this line.
    ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
    struct Case {
        const char* label;
        std::string loaded;
        std::string target;
        // What the box says after the file, when it can say why.
        std::string why;
    };
    // The rows differ in where the save fails: the target's folder is missing, the target is
    // itself a folder, or the folder refuses a new file. For the second there is no reason to add,
    // so the box ends with the file's path.
    const std::vector<Case> cases{
        {"no such folder", mapPath, folder.file("gone/floor.nvcm"),
         "\nThe folder " + folder.file("gone") + " does not exist."},
        {"a folder at the target", mapPath, folder.path(), ""},
        {"read-only folder", lockedMap, lockedMap, "\nWriting into the folder " + locked + " is not allowed."}};
    for (const Case& c : cases) {
        const std::string before = readFileBytes(c.loaded);
        select(c.loaded);
        // Set after the load, because loading puts the chosen file's path into this field and
        // would overwrite the target.
        field("lineEditMapFile").setText(QString::fromStdString(c.target));
        {
            // Root writes into read-only folders otherwise.
            const pilotdeck::test::PermissionsEnforced asUser;
            saveWith("5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
        }
        EXPECT_EQ(lastBox(), "save to nvcm error\nFile: " + c.target + c.why) << c.label;
        EXPECT_EQ(prompts->boxes().back().detailedText.toStdString().rfind(c.target + ": ", 0), 0u) << c.label;
        EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Critical) << c.label;
        // For the read-only folder the loaded file is also the target, so this shows that the
        // failed save left it whole. In the other rows it shows that the source was not touched.
        EXPECT_EQ(readFileBytes(c.loaded), before) << c.label;
    }
    ::chmod(locked.c_str(), 0700);
}

// What an operator who chose 中文 reads of a load and a save that failed.
TEST_F(SetMapIdForm, under_chinese_a_failed_load_and_save_name_the_file_and_why)
{
    // The fixture has built the form before the translators are installed, so the texts checked
    // here are the ones looked up when a box is made. The object has to live until the last box
    // has been raised.
    const test::ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                           "/pilotdeck.plugin.schedule_area");
    ASSERT_TRUE(chinese.loaded());
    const std::string broken = folder.file("broken.nvcm");
    std::ofstream(broken) << "not a map";
    select(broken);
    EXPECT_EQ(prompts->boxes().back().title.toStdString(), "错误");
    EXPECT_EQ(lastBox(), "加载 nvcm 文件出错\n文件：" + broken);

    select(mapPath);
    const std::string gone = folder.file("gone/floor.nvcm");
    field("lineEditMapFile").setText(QString::fromStdString(gone));
    saveWith("5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
    // The reason about the folder is translated along with the rest and stands on a line of its
    // own after the file, as it does in English.
    EXPECT_EQ(lastBox(), "保存 nvcm 文件出错\n文件：" + gone + "\n文件夹 " + folder.file("gone") + " 不存在。");
    EXPECT_FALSE(test::saveBoxPicture(prompts->boxes().back(), "set_map_id_save_failed_zh").empty());

    const std::string locked = folder.file("locked");
    fs::create_directory(locked);
    const std::string lockedMap = locked + "/floor.nvcm";
    writeMap(lockedMap, {areaLayer("rectangle_area", OLD_ID)});
    ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
    select(lockedMap);
    {
        // Kept to the save alone: the scope ends before the folder's mode is restored and the file
        // is read back.
        const pilotdeck::test::PermissionsEnforced asUser;
        saveWith("5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
    }
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(lastBox(), "保存 nvcm 文件出错\n文件：" + lockedMap + "\n不允许写入文件夹 " + locked + "。");
    // The folder may be read again, and the old id shows that the refused save left the map as it
    // was.
    EXPECT_EQ(storedId(lockedMap), OLD_ID);
    EXPECT_FALSE(test::saveBoxPicture(prompts->boxes().back(), "set_map_id_read_only_folder_zh").empty());
}

// What an operator who chose 中文 reads of a map without the layer and of an
// id that is no UUID: the file, or the id as typed, on a line of its own.
TEST_F(SetMapIdForm, under_chinese_a_map_without_the_layer_and_a_refused_id_name_what_they_refuse)
{
    const test::ChineseTranslators chinese(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) +
                                           "/pilotdeck.plugin.schedule_area");
    ASSERT_TRUE(chinese.loaded());
    select(otherUsagePath);
    EXPECT_EQ(prompts->boxes().back().title.toStdString(), "警告");
    // A map without the layer is a warning, whereas the refused id further down carries the title
    // of an error.
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Warning);
    EXPECT_EQ(lastBox(), "此 nvcm 文件中没有矩形区域地图层\n文件：" + otherUsagePath);
    EXPECT_FALSE(test::saveBoxPicture(prompts->boxes().back(), "set_map_id_no_layer_zh").empty());

    select(mapPath);
    const std::string before = readFileBytes(mapPath);
    // The last group is missing, which leaves 20 of the 32 digits. The box must quote this
    // fragment as it was typed.
    saveWith("5d3c1b2a-7e6f-4a8b-9c0d");
    EXPECT_EQ(prompts->boxes().back().title.toStdString(), "错误");
    EXPECT_EQ(lastBox(), "地图 ID 无效，请输入 UUID\n新地图 ID：5d3c1b2a-7e6f-4a8b-9c0d");
    EXPECT_EQ(readFileBytes(mapPath), before);
    EXPECT_FALSE(test::saveBoxPicture(prompts->boxes().back(), "set_map_id_invalid_id_zh").empty());
}

// The save makes a new file and moves it into place: whatever else still
// holds the old file (a hard link here) keeps the old bytes, and a symbolic
// link at the target keeps naming the file it named.
TEST_F(SetMapIdForm, a_save_replaces_the_file_and_never_writes_through_a_link_in_place)
{
    fs::create_directory(folder.file("real"));
    const std::string real = folder.file("real/floor.nvcm");
    writeMap(real, {areaLayer("rectangle_area", OLD_ID)});
    const std::string before = readFileBytes(real);
    // The second name shares the file's data, so writing in place would change it as well. Its
    // unchanged bytes after the save prove that a new file took over the name.
    fs::create_hard_link(real, folder.file("held.nvcm"));
    const std::string link = folder.file("link.nvcm");
    // The link's target is relative and is resolved from the folder the link lies in, so it names
    // the map written above.
    fs::create_symlink("real/floor.nvcm", link);

    select(link);
    saveWith("5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
    EXPECT_EQ(lastBox(), "save nvcm successfully");
    EXPECT_EQ(readFileBytes(folder.file("held.nvcm")), before);
    // Moving the new file onto the link's own path would turn the link into a plain file. The link
    // is still there and the file behind it has the new id, so the save followed the link first
    // and replaced what it names.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(storedId(real), "5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d");
}

// A fresh tool for each use, run through the prompt runner, with no robot or workspace.
TEST(SetMapIdCommandTest, opens_a_fresh_tool_each_time_without_a_robot)
{
    ScriptedPromptRunner::Scope prompts;
    // The plug-in is made but never initialized, so the command has no host behind it and must
    // still be enabled.
    const auto command = boost::make_shared<SetMapIdCommand>(boost::make_shared<ScheduleAreaPlugin>());
    EXPECT_TRUE(command->isEnabled());
    // The command opens a dialog and has no on state, so a check set from outside must not stick.
    command->setChecked(true);
    EXPECT_FALSE(command->isChecked());
    std::vector<bool> saveEnabled;
    for (int use = 0; use < 2; ++use) {
        // A handler serves one dialog, so it is queued again for each use. It records whether
        // saving is possible, which must be false both times because a new form has no map loaded.
        prompts->actOnDialog([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("lineEditNewId")->setText(QStringLiteral("left from before"));
            saveEnabled.push_back(dialog.findChild<QPushButton*>("btnSave")->isEnabled());
            EXPECT_EQ(dialog.parent(), nullptr);
            return int(QDialog::Rejected);
        });
        command->execute(nullptr);
    }
    EXPECT_EQ(prompts->journal(), (std::vector<std::string>{"dialog Set Map Id", "dialog Set Map Id"}));
    EXPECT_EQ(saveEnabled, (std::vector<bool>{false, false}));
}

TEST_F(SetMapIdForm, screenshot_after_a_load)
{
    writeMap(mapPath, {areaLayer("rectangle_area", OLD_ID)});
    form.loadMapFile(QString::fromStdString(mapPath));
    // Replaces the temporary folder's path after loading, so the picture does not change from run
    // to run.
    field("lineEditMapFile").setText(QStringLiteral("/home/operator/maps/office_floor_2.nvcm"));
    field("lineEditNewId").setText(QStringLiteral("5d3c1b2a-7e6f-4a8b-9c0d-1e2f3a4b5c6d"));
    // Setting a text leaves the cursor at its end, and a text longer than the field would then
    // show its tail. Moving the cursor to the start brings the beginning into the picture.
    for (const char* name : {"lineEditMapFile", "lineEditCurrentId", "lineEditNewId"}) field(name).setCursorPosition(0);
    form.show();
    EXPECT_FALSE(test::saveScreenshot(form, "set_map_id").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
