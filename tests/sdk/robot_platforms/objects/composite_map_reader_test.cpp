/*
 * Loads composite maps from files and merges several floor files into one map, checking both the
 * results and the way failures are reported. A throwing load is run through loadFailure so that
 * its exception can be examined, while the try and merge forms report through an error text and an
 * empty result. The files are either raw bytes or maps saved by CompositeMapWriter into a
 * temporary folder. Whole maps are compared by their serialised bytes, so two maps count as equal
 * when save() gives the same output for both.
 */
#include "robot_platforms/objects/composite_map_reader.h"

#include "robot_platforms/objects/composite_map_writer.h"
#include "sdk/robot_platforms/objects/map_file_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vemo::robot_platforms::objects {
namespace {

using namespace testing;

// The stream is a temporary, destroyed at the end of the statement. That flushes and closes the
// file, so a reader can open it as soon as this returns.
void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Returns the caught exception by value so that it can be examined after the handler ends. Other
// exception types pass through and fail the test. If nothing is thrown, the failure is recorded
// without stopping, and the placeholder lets the caller run on.
CompositeMapException loadFailure(const std::function<void()>& load)
{
    try {
        load();
    } catch (const CompositeMapException& e) {
        return e;
    }
    ADD_FAILURE() << "no CompositeMapException";
    return CompositeMapException("", "", "", 0);
}

TEST(CompositeMapReaderTest, missing_file_throws_open_failure_from_a_line_per_path_form)
{
    pilotdeck::test::TempFolder folder;
    CompositeMapReader reader;
    const std::string missing = folder.file("missing.nvcm");
    const auto narrow = loadFailure([&] { reader.loadFile(missing); });
    // Widening char by char keeps the path intact only while it is plain ASCII; the test of UTF-8
    // names further down spells its wide name out instead.
    const auto wide = loadFailure([&] { reader.loadFile(std::wstring(missing.begin(), missing.end())); });
    for (const auto* e : {&narrow, &wide}) {
        EXPECT_EQ(e->message(), "failed to open input file");
        EXPECT_STREQ(e->function(), "vemo::robot_platforms::objects::CompositeMapReader::loadFile");
        EXPECT_NE(std::string(e->file()).find("composite_map_reader"), std::string::npos);
        EXPECT_GT(e->line(), 0);
    }
    // Different line numbers show that each overload throws at its own place, not from a shared
    // helper.
    EXPECT_NE(narrow.line(), wide.line());
}

// Thrown by the format's macro deep in the reader, the failure still names its function in full.
TEST(CompositeMapReaderTest, a_format_failure_names_the_qualified_function_that_threw_it)
{
    pilotdeck::test::TempFolder folder;
    // The first four bytes are what the reader refuses, so it fails in the file header before any
    // layer is read.
    writeBytes(folder.file("bad.nvcm"), {'X', 'V', 'C', 'M', 18, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    CompositeMapReader reader;
    const auto e = loadFailure([&] { reader.loadFile(folder.file("bad.nvcm")); });
    EXPECT_EQ(e.message(), "NvcmFileHeaderWrongSignature");
    EXPECT_STREQ(e.function(), "vemo::robot_platforms::objects::CompositeMapReaderImpl::doLoadFileHeader_");
}

TEST(CompositeMapReaderTest, try_load_reports_open_and_format_failures_and_empties_the_text_on_success)
{
    pilotdeck::test::TempFolder folder;
    CompositeMapReader reader;
    // Starts non-empty so that a call which leaves the text alone is noticed.
    std::string error = "stale";
    EXPECT_FALSE(reader.tryLoadFile(error, folder.file("missing.nvcm")));
    EXPECT_EQ(error, "failed to open input file");
    EXPECT_FALSE(reader.tryLoadFile(error, std::wstring(L"\xD800")));  // not a character: refused
    EXPECT_EQ(error, "failed to open input file");

    writeBytes(folder.file("bad.nvcm"), {'X', 'V', 'C', 'M', 18, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(reader.tryLoadFile(error, folder.file("bad.nvcm")));
    // A format failure carries its source location in front of the message, unlike the bare open
    // failure above, so only fragments are compared.
    EXPECT_NE(error.find("): ExceptionBase: NvcmFileHeaderWrongSignature"), std::string::npos) << error;
    EXPECT_NE(error.find("composite_map_reader_impl"), std::string::npos) << error;

    Bytes truncated = save(mapOfEveryKind());
    // Cutting the tail leaves the start of the file intact, so the failure comes later than the
    // signature check. Which message results is left open; the marker alone tells it from an open
    // failure.
    truncated.resize(truncated.size() - 3);
    writeBytes(folder.file("cut.nvcm"), truncated);
    EXPECT_FALSE(reader.tryLoadFile(error, folder.file("cut.nvcm")));
    EXPECT_NE(error.find(": ExceptionBase: "), std::string::npos) << error;

    writeBytes(folder.file("good.nvcm"), save(mapOfEveryKind()));
    // The text still holds the truncation error here, so finding it empty afterwards proves that
    // success clears it.
    const auto map = reader.tryLoadFile(error, folder.file("good.nvcm"));
    ASSERT_TRUE(map);
    EXPECT_EQ(error, "");
    EXPECT_EQ(save(*map), save(mapOfEveryKind()));
}

TEST(CompositeMapReaderTest, wide_paths_are_utf8_names_on_disk)
{
    pilotdeck::test::TempFolder folder;
    // The same name is written once as wide characters and once as UTF-8 bytes: U+00E4 becomes C3
    // A4, U+5730 becomes E5 9C B0. Saving by one form and loading by the other works only if both
    // reach the same file.
    const std::wstring wide = std::wstring(folder.path().begin(), folder.path().end()) + L"/K\u00e4rte \u5730\u56f3.nvcm";
    CompositeMapWriter().saveFile(wide, mapOfEveryKind());
    const auto map = CompositeMapReader().loadFile(folder.file("K\xc3\xa4rte \xe5\x9c\xb0\xe5\x9b\xb3.nvcm"));
    EXPECT_EQ(save(*map), save(mapOfEveryKind()));
    std::string error;
    EXPECT_TRUE(CompositeMapReader().tryLoadFile(error, wide));
}

// One small map per floor file, with an explore grid and a line layer.
struct FloorFiles {
    pilotdeck::test::TempFolder folder;

    std::string write(const std::string& name)
    {
        CompositeMap map;
        // Map-level metadata that the merge must not carry over; the merged map is expected to
        // hold nothing but "default".
        map.metadata()["dropped"] = "yes";
        // The grid comes first and the lines second. The merge test relies on this order when it
        // expects the transform at index 2.
        map.maps() = {smallGrid(), smallLines()};
        CompositeMapWriter().saveFile(folder.file(name), map);
        return folder.file(name);
    }
};

// Every entry gets the same transform, the default floor included, so a stamp missing on the
// default floor is the merge's choice and not a lack of input.
FloorMapFile floorOf(std::string path, std::string building, std::string floor, bool isDefault)
{
    FloorMapFile entry;
    entry.path = std::move(path);
    entry.building = std::move(building);
    entry.floor = std::move(floor);
    entry.isDefault = isDefault;
    entry.transform = {1.5f, -2.0f, 0.25f};
    return entry;
}

TEST(CompositeMapReaderTest, merge_stamps_floor_building_order_and_transform_of_other_floors_explore)
{
    FloorFiles files;
    const std::string a = files.write("a.nvcm");
    const std::string b = files.write("b.nvcm");
    std::string error = "stale";
    const auto merged =
        CompositeMapReader().loadMultiFloorMap(error, {floorOf(a, "B", "1", true), floorOf(b, "B", "2", false)});
    ASSERT_TRUE(merged) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(merged->metadata(), (core::Metadata{{"default", "0"}}));
    ASSERT_EQ(merged->maps().size(), 4u);
    // Two files of two layers give four: grid and lines of a, then grid and lines of b. The order
    // stamp is the file's index, and only b's grid at i == 2 gets a transform, as b is not the
    // default floor.
    const char* orders[] = {"0", "0", "1", "1"};
    const char* floors[] = {"1", "1", "2", "2"};
    for (size_t i = 0; i < 4; ++i) {
        const core::Metadata& m = merged->maps()[i]->metadata();
        EXPECT_EQ(m.at("order"), orders[i]);
        EXPECT_EQ(m.at("floor"), floors[i]);
        EXPECT_EQ(m.at("building"), "B");
        EXPECT_EQ(m.count("transform"), i == 2 ? 1u : 0u) << i;
    }
    // The three values are exact in binary, so the text has no rounding digits. The trailing
    // newline is part of the stamp.
    EXPECT_EQ(merged->maps()[2]->metadata().at("transform"), "{\"x\":1.5,\"y\":-2.0,\"z\":0.25}\n");

    // The merged map saves as a multi-floor file and loads back with its stamps.
    CompositeMapWriter().saveFile(files.folder.file("all.nvcmx"), *merged);
    const auto loaded = CompositeMapReader().loadFile(files.folder.file("all.nvcmx"));
    EXPECT_EQ(save(*loaded), save(*merged));
}

TEST(CompositeMapReaderTest, merge_failures_in_check_order)
{
    FloorFiles files;
    const std::string a = files.write("a.nvcm");
    const std::string missing = files.folder.file("missing.nvcm");
    // Some entries break two rules at once, and the expected error shows which is checked first.
    // An empty floor name wins over a missing file, while a missing file wins over being the
    // second default.
    struct Case {
        const char* name;
        std::vector<FloorMapFile> floors;
        const char* error;
    } cases[] = {
        {"empty list", {}, "There is no default floor"},
        {"no default", {floorOf(a, "B", "1", false)}, "There is no default floor"},
        {"empty floor before its missing file", {floorOf(missing, "B", "", true)}, "Floor can not by empty"},
        {"same pair", {floorOf(a, "B", "1", true), floorOf(a, "B", "1", false)}, "Duplicate floor number"},
        {"two defaults", {floorOf(a, "B", "1", true), floorOf(a, "B", "2", true)}, "More than one default floor"},
        {"second default's file missing", {floorOf(a, "B", "1", true), floorOf(missing, "B", "2", true)},
         "failed to open input file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CompositeMapReader().loadMultiFloorMap(error, c.floors)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// Building "A1" with floor "2" and building "A" with floor "12" both join to "A12". They must
// still count as two floors, giving two layers each, even though both entries load the same file.
TEST(CompositeMapReaderTest, floor_keys_are_pairs_so_joined_texts_do_not_collide)
{
    FloorFiles files;
    const std::string a = files.write("a.nvcm");
    std::string error;
    const auto merged =
        CompositeMapReader().loadMultiFloorMap(error, {floorOf(a, "A1", "2", true), floorOf(a, "A", "12", false)});
    ASSERT_TRUE(merged) << error;
    EXPECT_EQ(merged->maps().size(), 4u);
}

} // namespace
} // namespace vemo::robot_platforms::objects
