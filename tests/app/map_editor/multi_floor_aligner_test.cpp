/*
 * Checks how a new floor is lined up with the floors already in a set, through the editor window
 * and with the aligner alone. Floors are tied together by elevator ids: the first floor names
 * them, and a later one needs at least one in common. An outside program, here a shell script
 * written by the test, gets the two map files and prints the transform on its last line. That
 * transform is taken when the shared elevators end up close enough to each other.
 */
#include "map_editor/multi_floor_aligner.h"

#include "map_editor/map_editor_composite.h"
#include "multi_floor_fixture.h"
#include "support/app/editor_scene.h"
#include "support/source_log_capture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// A null id leaves the metadata entry out, while an empty one stores an empty text. The two are
// told apart: an empty id joins the known ones, a missing one leads to "No elevator exists."
RectangleArea elevator(const char* id)
{
    RectangleArea area(core::Vector2f(0, 0), core::Vector2f(2, 0), 0.8f, ArtifactUsage::ElevatorArea);
    if (id != nullptr) area.metadata["elevator_id"] = id;
    return area;
}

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
    // known is empty here, so this call fills it. The next floor brings Z and A; one shared id is
    // enough, and Z is not added.
    EXPECT_TRUE(editor->checkElevatorIds({elevator("A"), elevator("")}, known));
    EXPECT_EQ(known, (QStringList{"A", ""}));
    EXPECT_TRUE(editor->checkElevatorIds({elevator("Z"), elevator("A")}, known));
    EXPECT_TRUE(prompts->boxes().empty());

    EXPECT_FALSE(editor->checkElevatorIds({elevator("Z")}, known));
    EXPECT_FALSE(editor->checkElevatorIds({elevator(nullptr)}, known));
    EXPECT_THAT(boxTexts(), ElementsAre("Failed to find the same elevator.", "No elevator exists."));
    // The ids are joined with ", ", so the empty id after A leaves the text ending in a comma and
    // a space.
    EXPECT_EQ(prompts->boxes()[0].detailedText, "elevators of this floor: Z; of the default floor: A, ");
    EXPECT_EQ(known, (QStringList{"A", ""}));
}

TEST_F(FloorAlignmentRun, the_tool_gets_both_files_and_true_only_for_the_inverse)
{
    // The last line is the one parsed: the goodness in brackets, then x, y and z. A goodness below
    // 0.3 is logged, but the transform is still taken.
    writeTool("echo 'loading'\necho '[0.25] (0.5, -1, 0.1)'");
    FloorTransform out;
    ASSERT_TRUE(calc(false, out));
    EXPECT_FLOAT_EQ(out.x, 0.5f);
    EXPECT_FLOAT_EQ(out.y, -1);
    EXPECT_FLOAT_EQ(out.z, 0.1f);
    EXPECT_EQ(toolArguments(), (QStringList{"", path("floor.nvcm")})) << "no reference file yet";
    EXPECT_TRUE(log.contains("goodnesss is below 0.3 and is 0.25"));

    ASSERT_TRUE(calc(true, out));
    EXPECT_EQ(toolArguments(), (QStringList{"", path("floor.nvcm"), "true"}));
    EXPECT_TRUE(prompts->boxes().empty());
    for (QToolButton* button : editor->ui().buttons()) EXPECT_TRUE(button->isEnabled());
}

TEST_F(FloorAlignmentRun, tool_failures_report_and_give_no_transform)
{
    // Text without a line end, as from printf, does not count as a line. The sleeping script
    // outlasts the deadline of one second, so its answer does not arrive.
    struct Case {
        const char* name;
        const char* script;  // null: no program at all
        // Followed by the tool's path, when the tool ran.
        const char* box;
        // After the tool's path.
        const char* details;
    } const cases[] = {
        {"missing program", nullptr, "The tool of calculating map transform does not exist.", ""},
        {"a last line without numbers", "echo '[0.9] (1, 2, 3)'\necho 'done'", "Failed to parse the transform result.",
         ": its last line: done"},
        {"two numbers", "echo '[0.9] (1, 2)'", "Failed to parse the transform result.",
         ": its last line: [0.9] (1, 2)"},
        {"no complete line", "printf '[0.9] (1, 2, 3)'", "Failed to parse the transform result.",
         ": it did not start, did not finish in time or printed no line"},
        {"killed at the deadline", "sleep 5\necho '[0.9] (1, 2, 3)'", "Failed to parse the transform result.",
         ": it did not start, did not finish in time or printed no line"},
    };
    for (const auto& c : cases) {
        // Each round starts without a program, so the script of the round before can't answer.
        QFile::remove(programFolder() + "/tools/calc_map_transform/calc_map_transform.exe");
        if (c.script != nullptr) writeTool(c.script);
        const auto started = std::chrono::steady_clock::now();
        FloorTransform out{7, 8, 9};
        EXPECT_FALSE(calc(false, out)) << c.name;
        // Four seconds lie between the deadline of one second and the script's sleep of five, so
        // waiting the script out would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << c.name;
        EXPECT_FLOAT_EQ(out.x, 7) << c.name;
        ASSERT_FALSE(prompts->boxes().empty()) << c.name;
        const QString tool = programFolder() + "/tools/calc_map_transform/calc_map_transform.exe";
        EXPECT_EQ(prompts->boxes().back().text, c.script ? c.box + QString("\nFile: ") + tool : QString(c.box)) << c.name;
        EXPECT_EQ(prompts->boxes().back().detailedText, tool + c.details) << c.name;
        EXPECT_FALSE(editor->isToolRunning()) << c.name;
    }
}

TEST_F(FloorAlignmentRun, the_window_keeps_working_while_the_tool_runs)
{
    writeTool("sleep 0.2\necho '[0.9] (1, 2, 3)'");
    bool sawRun = false;
    bool buttonsOff = false;
    // The script takes about 200 ms, so this fires at 50 ms during the call only if events are
    // handled while it waits. The findings go into variables, as checks inside a timer that did
    // not fire would pass unnoticed.
    QTimer::singleShot(50, [&] {
        sawRun = editor->isToolRunning();
        buttonsOff = !editor->ui().btnAddFloorMap->isEnabled();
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

core::Pose at(double x, double y)
{
    core::Pose pose;
    pose.x = x;
    pose.y = y;
    return pose;
}

// The aligner on a window of its own, noting each busy report; the editor of
// the fixture is there only for the tool and the floor files.
class MultiFloorAlignerAlone : public MultiFloorFixture {
protected:
    MultiFloorAlignerAlone() : MultiFloorFixture(std::chrono::milliseconds(1000)) {}

    MultiFloorAligner::CompositeMapPtr floorMap(const FloorScene& scene) const
    {
        return buildEditorCompositeMap(sceneData(scene));
    }
    static FloorScene elevatorNamed(const char* id)
    {
        FloorScene scene;
        scene.elevatorId = id;
        return scene;
    }

    // The aligner takes the window and reports into busy, so both are declared before it; in
    // reverse order it is also destroyed first.
    QWidget window;
    std::vector<bool> busy;
    MultiFloorAligner aligner{window, MapTransformTool(programFolder(), std::chrono::milliseconds(1000)),
                              [this](bool running) { busy.push_back(running); }};
};

TEST_F(MultiFloorAlignerAlone, the_tool_registers_the_floor_against_the_reference_it_is_given_while_busy)
{
    writeToolAnswer(1, 2, 0.5f);
    FloorTransform out;
    ASSERT_TRUE(aligner.calcMapTransform(true, path("ground.nvcm"), path("floor.nvcm"), out));
    EXPECT_FLOAT_EQ(out.y, 2);
    EXPECT_EQ(toolArguments(), (QStringList{path("ground.nvcm"), path("floor.nvcm"), "true"}));
    // One run reports true at its start and false at its end; without a program the second call
    // adds nothing.
    EXPECT_THAT(busy, ElementsAre(true, false));
    EXPECT_FALSE(aligner.isToolRunning());

    QFile::remove(programFolder() + "/tools/calc_map_transform/calc_map_transform.exe");
    EXPECT_FALSE(aligner.calcMapTransform(false, path("ground.nvcm"), path("floor.nvcm"), out));
    EXPECT_THAT(busy, ElementsAre(true, false)) << "no program, no run";
}

TEST_F(MultiFloorAlignerAlone, a_floor_is_prepared_only_with_an_elevator_the_set_knows)
{
    // reference and poses are carried through the whole test: the first floor fills both, and the
    // first failure empties poses while the known ids stay.
    ElevatorReference reference;
    ElevatorPoses poses;
    QString error;
    auto model = NrvnRobotClientDataModel::create();
    ASSERT_TRUE(aligner.prepareFloorMap(error, floorMap(elevatorNamed("E1")), *model, poses, reference));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(reference.knownIds, QStringList{"E1"}) << "the first floor names the known ids";
    ASSERT_EQ(poses.size(), 1u);
    EXPECT_FALSE(model->getRectangleAreas(static_cast<int>(ArtifactUsage::ElevatorArea)).empty());

    RobotMapData gridOnly;
    fillEditorGrid(gridOnly, 200);
    EXPECT_FALSE(aligner.prepareFloorMap(error, buildEditorCompositeMap(gridOnly), *NrvnRobotClientDataModel::create(),
                                         poses, reference));
    EXPECT_EQ(error, "No elevator in this composite map");
    EXPECT_THAT(poses, IsEmpty());
    EXPECT_THAT(boxTexts(), IsEmpty());

    // The two forms differ in reason: this one gives the sentence without the ids. Neither shows a
    // box, unlike checkElevatorIds in the editor.
    EXPECT_FALSE(aligner.prepareFloorMap(error, floorMap(elevatorNamed("E9")), *NrvnRobotClientDataModel::create(),
                                         poses, reference));
    QString reason;
    EXPECT_FALSE(aligner.prepareFloorMap(error, reason, floorMap(elevatorNamed("E9")),
                                         *NrvnRobotClientDataModel::create(), poses, reference));
    EXPECT_EQ(error, "Failed to find the same elevator.");
    EXPECT_EQ(reason, "elevators of this floor: E9; of the default floor: E1");
    FloorScene unnamed;
    unnamed.elevatorNamed = false;
    EXPECT_FALSE(aligner.prepareFloorMap(error, reason, floorMap(unnamed), *NrvnRobotClientDataModel::create(), poses,
                                         reference));
    EXPECT_EQ(error, "No elevator exists.") << "the reason it has, not a shared id missing";
    EXPECT_THAT(boxTexts(), IsEmpty()) << "the caller's box says it, once";
    EXPECT_EQ(reference.knownIds, QStringList{"E1"});

    // Layers the data model refuses: its own words are the reason, never the sentence.
    auto multi = floorMap(elevatorNamed("E1"));
    // The elevator E1 would match, so this refusal comes from loading: the "default" entry makes
    // the map count as a multi floor map.
    multi->metadata()["default"] = "0";
    EXPECT_FALSE(aligner.prepareFloorMap(error, reason, multi, *NrvnRobotClientDataModel::create(), poses, reference));
    EXPECT_EQ(error, "Failed to load map layers.");
    EXPECT_EQ(reason, "Can not load from multi floor map.");
}

TEST_F(MultiFloorAlignerAlone, a_transform_is_taken_only_when_the_shared_elevators_meet)
{
    const ElevatorPoses reference{{"E1", at(3, 1)}, {"E2", at(-4, 2)}};
    const FloorTransform shift{1, 0, 0};
    ElevatorPoses predicted{{"old", at(0, 0)}};

    // Without a reference there is nothing to compare with, so the call fails without a box.
    EXPECT_FALSE(aligner.checkFloorTransform(shift, {}, {{"E1", at(2, 1)}}, predicted)) << "no reference yet";
    EXPECT_THAT(boxTexts(), IsEmpty());

    // The reference is moved back by the shift, 3 - 1 = 2, and compared with this floor's own
    // elevator. At 0 that is 2 away and refused; at 2.5 below it is 0.5 away and accepted. E2 has
    // no partner on this floor and does not stand in the way.
    EXPECT_FALSE(aligner.checkFloorTransform(shift, reference, {{"E1", at(0, 1)}}, predicted));
    EXPECT_THAT(boxTexts(),
                ElementsAre("Failed to calculate the transform result, please recheck the elevator area."));
    EXPECT_EQ(predicted.count("old"), 1u) << "kept on failure";

    ASSERT_TRUE(aligner.checkFloorTransform(shift, reference, {{"E1", at(2.5, 1)}}, predicted));
    ASSERT_EQ(predicted.count("E1"), 1u);
    EXPECT_DOUBLE_EQ(predicted.at("E1").x, 2);
    // The predicted poses replace the old content instead of being added to it.
    EXPECT_EQ(predicted.count("old"), 0u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
