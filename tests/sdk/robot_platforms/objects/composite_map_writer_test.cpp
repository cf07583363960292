/*
 * Saves maps to real files in a temporary folder and checks both the target and everything around
 * it. A good save must give the same bytes as a save to a stream and replace what was there; a
 * failed one must leave the old file as it was. Listing the folder after a save shows whether a
 * temporary was left behind. The remaining tests cover what may sit at the target or beside it:
 * links, folders, permission bits and a file with a likely temporary name.
 */
#include "robot_platforms/objects/composite_map_writer.h"

#include "robot_platforms/objects/composite_map_reader.h"
#include "sdk/robot_platforms/objects/map_file_fixture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

namespace vemo::robot_platforms::objects {
namespace {

using namespace testing;
using pilotdeck::test::readFileBytes;
using pilotdeck::test::writeFileBytes;
namespace fs = boost::filesystem;

Bytes readBytes(const std::string& path)
{
    const std::string bytes = readFileBytes(path);
    return Bytes(bytes.begin(), bytes.end());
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
    // The bad layer goes last, so the valid sections have already been handed to the stream when
    // the writer gives up.
    CompositeMap map = mapOfEveryKind();
    map.maps().push_back(newLayer<LineMapLayer>(GRID_MAP_LAYER_TYPE, "wrong"));
    return map;
}

// Sorted names in a folder: what a save left behind.
std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before tests compare
    // them with a list.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permissionBits(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask keeps the permission, set-id and sticky bits and drops the file type. If stat
    // fails, the zeroed struct makes this return 0.
    return info.st_mode & 07777;
}

// Writes past the given size fail as on a full disk, for this process.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the writer can report.
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is lowered; the hard limit is kept so that the destructor may raise
        // the soft one again without privileges.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // The limit is lifted before the signal handler comes back, so no write can meet the low limit
    // with the default action in force.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

// Runs a save that must fail to open its file, checks the word and the function name, and returns
// the source line of the throw. A save that does not throw fails the test and gives 0, which no
// real line number equals.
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
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"m.nvcm"});
    std::string error = "stale";
    // This map is smaller than the one it replaces, so old bytes left at the end would show in the
    // comparison. The stale error text must also be emptied by a save that succeeds.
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
    // Widening the path char by char is right only for ASCII text, which these paths are taken to
    // be.
    const int wide = saveFailureLine([&] { writer.saveFile(std::wstring(path.begin(), path.end()), otherMap()); });
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 0);
    // Different lines show that the narrow and the wide form each throw from their own place, not
    // from one shared helper.
    EXPECT_NE(narrow, wide);

    std::string error;
    EXPECT_FALSE(writer.trySaveFile(error, path, otherMap()));
    EXPECT_EQ(error, "failed to open output file");
    // A lone low surrogate is not valid Unicode text and has no UTF-8 form, so the name cannot be
    // turned into a path; that counts as a failed open.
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
        // Returns the limit to hold during the save, or null when the map alone causes the
        // failure.
        std::function<std::unique_ptr<FileSizeLimit>()> arrange;
        CompositeMap map;
        const char* error;  // contained in the error text
    };
    const Case cases[] = {
        {"map the writer refuses", [] { return nullptr; }, unsavableMap(), "ExceptionBase: "},
        // The small map fits the C library's buffer, so only the flush can fail.
        {"full disk", [] { return std::make_unique<FileSizeLimit>(16); }, mapOfEveryKind(),
         "ExceptionBase: failed to write output file"},
    };
    for (const Case& c : cases) {
        pilotdeck::test::TempFolder folder;
        const std::string path = folder.file("m.nvcm");
        CompositeMapWriter writer;
        writer.saveFile(path, otherMap());
        {
            // The limit must start after the old file is saved and end with this block. Both
            // failing saves run under it, while the first save of the next case does not.
            const auto limit = c.arrange();
            std::string error;
            EXPECT_FALSE(writer.trySaveFile(error, path, c.map)) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            EXPECT_THROW(writer.saveFile(path, c.map), CompositeMapException) << c.name;
        }
        EXPECT_EQ(readBytes(path), save(otherMap())) << c.name;
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"m.nvcm"}) << c.name;
    }
}

// Whatever sits at the name a fixed temporary would have had is left alone.
TEST(CompositeMapWriterTest, planted_temporary_is_never_written_through_or_moved)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& planted, const std::string& victim)> plant;
    };
    const Case cases[] = {
        {"link to another file", [](const std::string& p, const std::string& v) { fs::create_symlink(v, p); }},
        {"dangling link", [](const std::string& p, const std::string& v) { fs::create_symlink(v + ".new", p); }},
        {"folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
        {"regular file", [](const std::string& p, const std::string&) { writeFileBytes(p, "planted"); }},
    };
    for (const Case& c : cases) {
        pilotdeck::test::TempFolder folder;
        const std::string path = folder.file("m.nvcm");
        const std::string victim = folder.file("victim");
        writeFileBytes(victim, "precious");
        // The temporary the writer really uses must have another name or give way when this one is
        // taken, since the save has to succeed with any of these in place.
        c.plant(path + ".tmp", victim);
        // Taken after planting, so the expected list is this one plus the saved file. A file
        // created through the dangling link would appear as "victim.new" and break the match.
        const auto before = entries(folder.path());
        std::string error;
        EXPECT_TRUE(CompositeMapWriter().trySaveFile(error, path, otherMap())) << c.name << ": " << error;
        EXPECT_EQ(readBytes(path), save(otherMap())) << c.name;
        EXPECT_EQ(readBytes(victim), Bytes({'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'})) << c.name;
        auto expected = before;
        expected.push_back("m.nvcm");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries(folder.path()), expected) << c.name;
    }
}

TEST(CompositeMapWriterTest, replacing_keeps_the_permission_bits_and_a_link_keeps_naming_the_file)
{
    pilotdeck::test::TempFolder folder;
    fs::create_directories(folder.file("real"));
    const std::string file = folder.file("real/m.nvcm");
    const std::string link = folder.file("m.nvcm");
    const std::string dangling = folder.file("new.nvcm");
    writeFileBytes(file, "old");
    // 0604 differs from the 0644 that a new file gets under the common umask of 022, so a
    // replacement that did not copy the old bits would be noticed.
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    // The link text is relative and counts from the link's own folder, so resolving it against the
    // working directory would miss the file.
    fs::create_symlink("real/m.nvcm", link);
    fs::create_symlink("real/new.nvcm", dangling);
    CompositeMapWriter writer;
    writer.saveFile(link, otherMap());
    // The link's target does not exist yet; the save must create it in "real" and not put a plain
    // file in place of the link.
    writer.saveFile(dangling, mapOfEveryKind());

    EXPECT_EQ(readBytes(file), save(otherMap()));
    EXPECT_EQ(permissionBits(file), 0604u);
    EXPECT_EQ(readBytes(folder.file("real/new.nvcm")), save(mapOfEveryKind()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link).string(), "real/m.nvcm");
    EXPECT_TRUE(fs::is_symlink(dangling));
    // Both folders are listed because a temporary could be left beside the link or beside the real
    // file.
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"m.nvcm", "new.nvcm", "real"}));
    EXPECT_EQ(entries(folder.file("real")), (std::vector<std::string>{"m.nvcm", "new.nvcm"}));
}

TEST(CompositeMapWriterTest, target_that_is_a_folder_is_kept_and_the_temporary_removed)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("m.nvcm");
    fs::create_directory(path);
    // Something inside the folder makes it visible if the save clears the folder away to make
    // room.
    fs::create_directory(path + "/inside");
    std::string error;
    EXPECT_FALSE(CompositeMapWriter().trySaveFile(error, path, otherMap()));
    // Here the error is a longer text that includes the exception's name, unlike the bare words
    // given for a missing folder, so it is searched and not compared whole.
    EXPECT_NE(error.find("ExceptionBase: failed to open output file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"m.nvcm"});
}

} // namespace
} // namespace vemo::robot_platforms::objects
