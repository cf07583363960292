#include "robot_platforms/objects/composite_map_writer.h"

#include "robot_platforms/objects/composite_map_reader.h"
#include "sdk/robot_platforms/objects/map_file_fixture.h"
#include "support/temp_folder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vemo::robot_platforms::objects {
namespace {

using namespace testing;
namespace fs = boost::filesystem;

Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

CompositeMap otherMap()
{
    CompositeMap map;
    map.maps() = {smallGrid()};
    return map;
}

// A line layer that carries the grid's type word: the writer refuses it midway.
CompositeMap unsavableMap()
{
    CompositeMap map = mapOfEveryKind();
    map.maps().push_back(newLayer<LineMapLayer>(GRID_MAP_LAYER_TYPE, "wrong"));
    return map;
}

int saveFailureLine(const std::function<void()>& saveIt)
{
    try {
        saveIt();
    } catch (const CompositeMapException& e) {
        EXPECT_EQ(e.message(), "failed to open output file");
        EXPECT_STREQ(e.function(), "vemo::robot_platforms::objects::CompositeMapWriter::saveFile");
        return e.line();
    }
    ADD_FAILURE() << "no CompositeMapException";
    return 0;
}

TEST(CompositeMapWriterTest, saved_file_holds_the_stream_bytes_and_replaces_the_old_one_without_leftovers)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("m.nvcm");
    CompositeMapWriter writer;
    writer.saveFile(path, otherMap());
    writer.saveFile(path, mapOfEveryKind());
    EXPECT_EQ(readBytes(path), save(mapOfEveryKind()));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    std::string error = "stale";
    EXPECT_TRUE(writer.trySaveFile(error, std::wstring(path.begin(), path.end()), otherMap()));
    EXPECT_EQ(error, "");
    EXPECT_EQ(readBytes(path), save(otherMap()));
}

TEST(CompositeMapWriterTest, open_failure_throws_from_a_line_per_path_form)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("no/such/folder/m.nvcm");
    CompositeMapWriter writer;
    const int narrow = saveFailureLine([&] { writer.saveFile(path, otherMap()); });
    const int wide = saveFailureLine([&] { writer.saveFile(std::wstring(path.begin(), path.end()), otherMap()); });
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 0);
    EXPECT_NE(narrow, wide);

    std::string error;
    EXPECT_FALSE(writer.trySaveFile(error, path, otherMap()));
    EXPECT_EQ(error, "failed to open output file");
    EXPECT_FALSE(writer.trySaveFile(error, std::wstring(L"\xDC00.nvcm"), otherMap()));
    EXPECT_EQ(error, "failed to open output file");
    EXPECT_FALSE(writer.trySaveFile(error, std::string(), otherMap()));
    EXPECT_EQ(error, "failed to open output file");
}

// Each case makes a save of the every-kind map fail somewhere; the old file
// must stay as it was and no temporary may be left behind.
TEST(CompositeMapWriterTest, failed_save_leaves_the_old_file_and_no_temporary)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> arrange;
        CompositeMap map;
        const char* error;  // contained in the error text
        bool temporaryStays;  // the case put something of its own there
    };
    const Case cases[] = {
        {"map the writer refuses", [](const std::string&) {}, unsavableMap(), "ExceptionBase: ", false},
        {"folder in the temporary's place", [](const std::string& path) { fs::create_directory(path + ".tmp"); },
         mapOfEveryKind(), "failed to open output file", true},
    };
    for (const Case& c : cases) {
        pilotdeck::test::TempFolder folder;
        const std::string path = folder.file("m.nvcm");
        CompositeMapWriter writer;
        writer.saveFile(path, otherMap());
        c.arrange(path);
        std::string error;
        EXPECT_FALSE(writer.trySaveFile(error, path, c.map)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_THROW(writer.saveFile(path, c.map), CompositeMapException) << c.name;
        EXPECT_EQ(readBytes(path), save(otherMap())) << c.name;
        EXPECT_EQ(fs::exists(path + ".tmp"), c.temporaryStays) << c.name;
    }
}

TEST(CompositeMapWriterTest, target_that_is_a_folder_is_kept_and_the_temporary_removed)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("m.nvcm");
    fs::create_directory(path);
    fs::create_directory(path + "/inside");
    std::string error;
    EXPECT_FALSE(CompositeMapWriter().trySaveFile(error, path, otherMap()));
    EXPECT_NE(error.find("ExceptionBase: failed to open output file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(CompositeMapWriterTest, full_disk_is_a_failure_not_a_success)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // "/dev/full.tmp" cannot be made, so write through a link whose temporary is /dev/full.
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("m.nvcm");
    fs::create_symlink("/dev/full", path + ".tmp");
    std::string error;
    EXPECT_FALSE(CompositeMapWriter().trySaveFile(error, path, mapOfEveryKind()));
    EXPECT_NE(error.find("ExceptionBase: "), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
} // namespace vemo::robot_platforms::objects
