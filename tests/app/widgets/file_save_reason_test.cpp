/*
 * Turns a path and the system's reason for a failed save into one sentence for the operator, and
 * checks that sentence word for word. The temporary folder supplies real places to look at, while
 * the reasons are plain texts given by the table, so no save has to fail. Some answers follow from
 * what lies at the path, others from the wording of the reason.
 */
#include "host_api/widgets/file_save_reason.h"

#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::TempFolder;

TEST(FileSaveReason, names_what_the_operator_can_act_on_and_nothing_else)
{
    const TempFolder folder;
    const QString here = QString::fromStdString(folder.path());
    pilotdeck::test::writeFileBytes(folder.file("old.c"), "kept");
    // A plain file standing where the paths below want a folder.
    pilotdeck::test::writeFileBytes(folder.file("notes"), "a file, not a folder");
    struct Row {
        const char* label;
        QString path;
        const char* reason;
        QString sentence;
    };
    // A missing folder is named by the file's whole parent, here /gone/deeper, while a file in the
    // way is named by the part that is the file, here /notes even for /notes/deeper/robot.c. An
    // empty sentence means that there is nothing helpful to add.
    const Row rows[] = {
        {"missing folder", here + "/gone/robot.c", "No such file or directory",
         "The folder " + here + "/gone does not exist."},
        {"missing folders under a folder", here + "/gone/deeper/robot.c", "No such file or directory",
         "The folder " + here + "/gone/deeper does not exist."},
        // The system's words vary (ENOTDIR, or only that it cannot open): the place tells.
        {"a file as the folder", here + "/notes/robot.c", "Not a directory",
         "In the path, " + here + "/notes is a file, not a folder."},
        {"a file further up", here + "/notes/deeper/robot.c", "Unknown error",
         "In the path, " + here + "/notes is a file, not a folder."},
        {"not permitted", here + "/robot.c", "Operation not permitted",
         "Writing into the folder " + here + " is not allowed."},
        {"read-only file system", here + "/robot.c", "Read-only file system",
         "Writing into the folder " + here + " is not allowed."},
        {"disk full", here + "/old.c", "No space left on device", "The disk holding " + here + " is full."},
        {"file-size limit", here + "/robot.c", "failed to open output file: File too large",
         "The disk holding " + here + " is full."},
        {"anything else", here + "/robot.c", "Is a directory", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(fileSaveReasonSentence(row.path, QString::fromLatin1(row.reason)).toStdString(),
                  row.sentence.toStdString());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
