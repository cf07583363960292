/*
 * Checks how the multi-floor editor aligns a floor with the external transform tool and matches
 * its elevators. Shell scripts stand in for the tool: the editor passes them file paths, waits for
 * the output and reads the numbers in its last line. Failures are expected as a recorded message
 * box and a false result. The last test shows that the window keeps processing events during the
 * wait but refuses to close.
 */
#include "multi_floor_fixture.h"

#include "support/source_log_capture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// A null id leaves the metadata entry out, which differs from an id that is present but empty.
RectangleArea elevator(const char* id)
{
    RectangleArea area(core::Vector2f(0, 0), core::Vector2f(2, 0), 0.8f, ArtifactUsage::ElevatorArea);
    if (id != nullptr) area.metadata["elevator_id"] = id;
    return area;
}

// Gives the fixture a deadline of one second for the tool; the sleeping script below relies on
// running past it.
class FloorAlignmentRun : public MultiFloorFixture {
protected:
    // Long enough for a shell to start on a loaded machine, short enough to wait for.
    FloorAlignmentRun() : MultiFloorFixture(std::chrono::milliseconds(1000)) {}

    bool calc(bool inverse, FloorTransform& out) { return editor->calcMapTransform(inverse, path("floor.nvcm"), out); }

    pilotdeck::test::SourceLogCapture log{"vemo.kairon.pilot_deck.NrvnMultiFloorMapEditor"};
};

TEST_F(FloorAlignmentRun, elevator_ids_are_set_by_the_first_floor_and_shared_by_the_next)
{
    QStringList known;
    // The list is still empty, so this floor fills it and cannot fail for a missing match.
    EXPECT_TRUE(editor->checkElevatorIds({elevator("A"), elevator("")}, known));
    EXPECT_EQ(known, (QStringList{"A", ""}));
    // One shared id is enough. The unknown Z neither fails the check nor joins the list, which
    // stays as the first floor set it.
    EXPECT_TRUE(editor->checkElevatorIds({elevator("Z"), elevator("A")}, known));
    EXPECT_TRUE(prompts->boxes().empty());

    EXPECT_FALSE(editor->checkElevatorIds({elevator("Z")}, known));
    EXPECT_FALSE(editor->checkElevatorIds({elevator(nullptr)}, known));
    EXPECT_THAT(boxTexts(), ElementsAre("Failed to find the same elevator.", "No elevator exists."));
    EXPECT_EQ(known, (QStringList{"A", ""}));
}

TEST_F(FloorAlignmentRun, the_tool_gets_both_files_and_true_only_for_the_inverse)
{
    // The first line is chatter the editor must skip. The last has the form [goodness] (x, y, z).
    writeTool("echo 'loading'\necho '[0.25] (0.5, -1, 0.1)'");
    FloorTransform out;
    ASSERT_TRUE(calc(false, out));
    EXPECT_FLOAT_EQ(out.x, 0.5f);
    EXPECT_FLOAT_EQ(out.y, -1);
    EXPECT_FLOAT_EQ(out.z, 0.1f);
    EXPECT_EQ(toolArguments(), (QStringList{"", path("floor.nvcm")})) << "no reference file yet";
    // A goodness of 0.25 is below the limit of 0.3, which is only logged; the transform is still
    // accepted.
    EXPECT_TRUE(log.contains("goodnesss is below 0.3 and is 0.25"));

    ASSERT_TRUE(calc(true, out));
    EXPECT_EQ(toolArguments(), (QStringList{"", path("floor.nvcm"), "true"}));
    EXPECT_TRUE(prompts->boxes().empty());
    for (QToolButton* button : editor->ui().buttons()) EXPECT_TRUE(button->isEnabled());
}

TEST_F(FloorAlignmentRun, tool_failures_report_and_give_no_transform)
{
    struct Case {
        const char* name;
        // The printf case ends without a newline, so its otherwise valid line never counts as
        // complete.
        const char* script;  // null: no program at all
        const char* box;
    } const cases[] = {
        {"missing program", nullptr, "The tool of calculating map transform does not exist."},
        {"a last line without numbers", "echo '[0.9] (1, 2, 3)'\necho 'done'", "Failed to parse the transform result."},
        {"two numbers", "echo '[0.9] (1, 2)'", "Failed to parse the transform result."},
        {"no complete line", "printf '[0.9] (1, 2, 3)'", "Failed to parse the transform result."},
        {"killed at the deadline", "sleep 5\necho '[0.9] (1, 2, 3)'", "Failed to parse the transform result."},
    };
    for (const auto& c : cases) {
        // Removes the script of the previous case, as the case without a program needs the file to
        // be absent.
        QFile::remove(programFolder() + "/tools/calc_map_transform/calc_map_transform.exe");
        if (c.script != nullptr) writeTool(c.script);
        const auto started = std::chrono::steady_clock::now();
        // Recognisable values, so that a failing run that wrote to the output would be caught.
        FloorTransform out{7, 8, 9};
        EXPECT_FALSE(calc(false, out)) << c.name;
        // Four seconds is less than the script's sleep of five, so a run that waited for the
        // script to finish would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << c.name;
        EXPECT_FLOAT_EQ(out.x, 7) << c.name;
        ASSERT_FALSE(prompts->boxes().empty()) << c.name;
        EXPECT_EQ(prompts->boxes().back().text.toStdString(), c.box) << c.name;
        EXPECT_FALSE(editor->isToolRunning()) << c.name;
    }
}

TEST_F(FloorAlignmentRun, the_window_keeps_working_while_the_tool_runs)
{
    writeTool("sleep 0.2\necho '[0.9] (1, 2, 3)'");
    bool sawRun = false;
    bool buttonsOff = false;
    // Fires 50 ms into the tool's 200 ms, which can only happen if the wait inside
    // calcMapTransform processes events.
    QTimer::singleShot(50, [&] {
        sawRun = editor->isToolRunning();
        buttonsOff = !editor->ui().btnAddFloorMap->isEnabled();
        // A close event starts out accepted, so the editor has to refuse it actively; the main
        // window must not hear of it either.
        QCloseEvent close;
        QCoreApplication::sendEvent(editor.get(), &close);
        EXPECT_FALSE(close.isAccepted()) << "no close under the running tool";
    });
    FloorTransform out;
    EXPECT_TRUE(calc(false, out));
    EXPECT_TRUE(sawRun) << "an event was processed during the run";
    EXPECT_TRUE(buttonsOff);
    EXPECT_TRUE(shell.calls().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
