/*
 * Saves files into temporary folders, with and without a forced failure, and checks the returned
 * status, the bytes on disk and the list of files left behind. The rule under test is all or
 * nothing: a save either replaces the old file completely or leaves it as it was, with no extra
 * file beside it. Full disks are imitated by a file size limit that lasts as long as its guard
 * object, so the results are read after the limit is gone.
 */
#include "host_api/widgets/atomic_file_save.h"

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::readFileBytes;
using pilotdeck::test::TempFolder;
using pilotdeck::test::writeFileBytes;

QString qPath(const std::string& path)
{
    return QString::fromStdString(path);
}

TEST(AtomicFileSave, saves_the_bytes_in_place_of_the_old_file)
{
    TempFolder folder;
    writeFileBytes(folder.file("map.txt"), "an older and longer text");
    // The explicit length of 8 (3 + 1 + 4) keeps the zero byte and what follows it. The old text
    // is longer, so leftovers from it would show up in the comparison.
    EXPECT_EQ(saveFileAtomically(qPath(folder.file("map.txt")), std::string("new\0text", 8)), FileSave::saved);
    EXPECT_EQ(readFileBytes(folder.file("map.txt")), std::string("new\0text", 8));
    EXPECT_EQ(QDir(qPath(folder.path())).entryList(QDir::Files), QStringList{"map.txt"});
}

TEST(AtomicFileSave, a_failed_save_leaves_the_old_file_and_no_temporary_one)
{
    const std::string big(64 * 1024, 'x');
    struct Case {
        const char* label;
        std::function<FileSave(const TempFolder& folder)> save;
        FileSave expected;
    };
    const Case cases[] = {
        {"the disk fills up half-way",
         [&big](const TempFolder& folder) {
             // The 65536 bytes cannot fit under 4096, so writing stops part-way. The guard ends
             // with the lambda, before the checks run.
             const pilotdeck::test::FileSizeLimit limit(4096);
             return saveFileAtomically(qPath(folder.file("keep.log")), big);
         },
         FileSave::notWritten},
        {"the writer gives up after some bytes",
         [](const TempFolder& folder) {
             // The writer's false must discard the save even though its bytes were written without
             // an error.
             return saveFileAtomically(qPath(folder.file("keep.log")), [](QIODevice& device) {
                 writeAllToDevice(device, "half");
                 return false;
             });
         },
         FileSave::notWritten},
        {"a folder stands in the file's place",
         [&big](const TempFolder& folder) { return saveFileAtomically(qPath(folder.file("dir")), big); },
         FileSave::notOpened},
        {"the folder does not exist",
         [&big](const TempFolder& folder) { return saveFileAtomically(qPath(folder.file("none/x.log")), big); },
         FileSave::notOpened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so that one failure cannot leave files that another case
        // would count.
        TempFolder folder;
        writeFileBytes(folder.file("keep.log"), "old lines\n");
        ASSERT_TRUE(QDir().mkpath(qPath(folder.file("dir"))));
        // Gives the folder some content, which shows that a save aimed at its name neither
        // replaced nor emptied it.
        writeFileBytes(folder.file("dir/inside.log"), "inside\n");

        EXPECT_EQ(c.save(folder), c.expected);
        EXPECT_EQ(readFileBytes(folder.file("keep.log")), "old lines\n");
        EXPECT_EQ(readFileBytes(folder.file("dir/inside.log")), "inside\n");
        // Lists files only, so "dir" does not count, and a temporary file left behind would appear
        // as a second name.
        EXPECT_EQ(QDir(qPath(folder.path())).entryList(QDir::Files), QStringList{"keep.log"});
    }
}

TEST(AtomicFileSave, a_disk_that_fills_under_the_last_flush_gives_the_systems_reason)
{
    TempFolder folder;
    QString reason;
    {
        // Small enough to sit in the buffer: only the flush meets the full disk, part-way.
        const pilotdeck::test::FileSizeLimit limit(16);
        EXPECT_EQ(saveFileAtomically(qPath(folder.file("x.log")), std::string(100, 'x'), &reason), FileSave::notWritten);
    }
    // This is the system's text for EFBIG, the error for a file grown past its limit, so the check
    // depends on English system messages.
    EXPECT_EQ(reason, "File too large");
    EXPECT_TRUE(QDir(qPath(folder.path())).entryList(QDir::Files).isEmpty());
}

TEST(AtomicFileSave, a_disk_that_fills_under_a_writer_of_small_pieces_gives_the_systems_reason)
{
    TempFolder folder;
    QString reason;
    {
        // The buffer's own flush meets the full disk in the middle of a write, as an image writer's does.
        const pilotdeck::test::FileSizeLimit limit(16);
        // Writes up to 100000 bytes in pieces of 10 and gives up at the first short write. The
        // caller must still get the device's error as the reason, not just learn that the writer
        // returned false.
        const auto pieces = [](QIODevice& device) {
            for (int i = 0; i < 10000; ++i)
                if (device.write("0123456789", 10) != 10) return false;
            return true;
        };
        EXPECT_EQ(saveFileAtomically(qPath(folder.file("x.log")), pieces, &reason), FileSave::notWritten);
    }
    EXPECT_EQ(reason, "File too large");
    // No file existed before, so a failed save must leave the folder empty.
    EXPECT_TRUE(QDir(qPath(folder.path())).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
