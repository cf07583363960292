/*
 * Checks the workmodes with which the user draws a line, a curve, a rectangle or a box on the map.
 * A left press on the map arms a workmode, drags replace its preview in the workspace, and the
 * release clears the preview and passes the shape to the completion callback. Most tests call the
 * workmode directly without pushing it, so return values show what it takes itself. Line shapes
 * are previewed as selections, the box as an area item, each under its own kind. 100 pixels are
 * one metre.
 */
#include "workmode_events.h"

#include "support/app/workspace_host.h"
#include "workmodes/box_drawing_workmodes.h"
#include "workmodes/line_drawing_workmodes.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<core::Line>;

// The tests use kind 2 for a line that belongs to someone else, so the two can be told apart.
constexpr int32_t previewKind = 1;
constexpr uint32_t previewColour = 0xFFA60909;

std::string lineText(const core::Line& line)
{
    char buffer[96];
    // %g prints six significant digits, which hides float rounding: 1.08f reads as 1.08. Four such
    // numbers and the punctuation fit well within the buffer. The line's id is not part of the
    // text.
    std::snprintf(buffer, sizeof buffer, "(%g, %g)-(%g, %g)", line.startX, line.startY, line.endX, line.endY);
    return buffer;
}

std::vector<std::string> lineTexts(const Lines& lines)
{
    std::vector<std::string> out;
    for (const core::Line& line : lines) out.push_back(lineText(line));
    return out;
}

struct DrawingWorkmodesTest : testing::Test {
    // Kind and colour are set before any event arrives, so preview() finds what the workmode
    // draws. The box workmode is built without this helper because its preview is an area and not
    // a set of lines.
    template <class Workmode>
    boost::shared_ptr<Workmode> make()
    {
        auto workmode = boost::make_shared<Workmode>(host.workspace, "owner");
        workmode->setKind(previewKind);
        workmode->setColor(previewColour);
        return workmode;
    }
    Lines preview() { return host.workspace->selectionOfKind(previewKind); }

    WorkspaceHost host;
};

TEST_F(DrawingWorkmodesTest, the_line_preview_shows_from_five_centimetres_and_the_release_reports_the_line)
{
    const auto line = make<CreateLineWorkmode>();
    Lines reported;
    line->setCompletionCallback([&](const core::Line& drawn) { reported.push_back(drawn); });
    // This foreign line shows when the clearing happens: it survives the drag below the threshold
    // and goes with the first real preview.
    host.workspace->addSelection(core::Line{5, 5, 6, 6, 9}, 2, 0xFF00FF00, false);
    ASSERT_TRUE(line->onMousePress(mouseAt(QPoint(100, 100))));
    EXPECT_TRUE(line->onMouseDrag(mouseAt(QPoint(103, 100)), {}));
    EXPECT_TRUE(preview().empty()) << "0.03 m: no preview yet";
    EXPECT_EQ(host.workspace->selectionOfKind(2).size(), 1u) << "nothing cleared either";
    EXPECT_TRUE(line->onMouseDrag(mouseAt(QPoint(108, 100)), {}));
    EXPECT_EQ(lineTexts(preview()), (std::vector<std::string>{"(1, 1)-(1.08, 1)"}));
    EXPECT_TRUE(host.workspace->selectionOfKind(2).empty()) << "the preview clears every kind";
    EXPECT_EQ(host.workspace->selectionColour(previewKind, 0), previewColour);
    EXPECT_TRUE(line->onMouseDrag(mouseAt(QPoint(120, 130)), {}));
    EXPECT_EQ(lineTexts(preview()), (std::vector<std::string>{"(1, 1)-(1.2, 1.3)"})) << "replaced, not added";
    // The release is at a different pixel than the last drag. The reported line ends at 1.08, so
    // its end comes from the release and not from the last preview.
    EXPECT_TRUE(line->onMouseRelease(mouseAt(QPoint(108, 100))));
    EXPECT_EQ(lineTexts(reported), (std::vector<std::string>{"(1, 1)-(1.08, 1)"}));
    EXPECT_TRUE(preview().empty());
}

TEST_F(DrawingWorkmodesTest, a_click_reports_a_zero_length_line_and_a_curve_click_an_empty_one)
{
    const auto line = make<CreateLineWorkmode>();
    const auto curve = make<CreateCurveWorkmode>();
    Lines lines;
    // The optional tells a callback that ran with an empty curve from one that did not run at all.
    boost::optional<Lines> curves;
    line->setCompletionCallback([&](const core::Line& drawn) { lines.push_back(drawn); });
    curve->setCompletionCallback([&](const Lines& drawn) { curves = drawn; });
    line->onMousePress(mouseAt(QPoint(150, 50)));
    line->onMouseRelease(mouseAt(QPoint(150, 50)));
    EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"(1.5, 0.5)-(1.5, 0.5)"}));
    curve->onMousePress(mouseAt(QPoint(150, 50)));
    EXPECT_TRUE(curve->onMouseRelease(mouseAt(QPoint(150, 50))));
    ASSERT_TRUE(curves);
    EXPECT_TRUE(curves->empty());
}

TEST_F(DrawingWorkmodesTest, a_curve_takes_vertices_at_least_twenty_centimetres_from_the_last_one)
{
    struct Case {
        int spacing;  // pixels between trail points
        int points;
        std::vector<float> vertices;  // x of each vertex from the first trail point
    };
    // Distances count from the last accepted vertex, not from the previous trail point. With 7
    // pixels the points lie at 0.07, 0.14 and 0.21 m, so every third one is taken. With 15 pixels
    // no two neighbours are 0.2 m apart, yet 0.30 m from the vertex is enough.
    const Case cases[] = {
        {7, 15, {0, 0.21f, 0.42f, 0.63f, 0.84f}},  // ends 0.98 m out: the last 0.14 m are dropped
        {15, 7, {0, 0.30f, 0.60f, 0.90f}},         // every second point: measured from the vertex
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        const auto curve = make<CreateCurveWorkmode>();
        Lines reported;
        curve->setCompletionCallback([&](const Lines& drawn) { reported = drawn; });
        // The press at x 1 is not a vertex: the curve starts at the first trail point, x 1.1, from
        // which the table measures.
        ASSERT_TRUE(curve->onMousePress(mouseAt(QPoint(100, 100))));
        WorkmodeDragTrail trail;
        for (int i = 0; i < c.points; ++i) {
            trail.push_back(mouseAt(QPoint(110 + i * c.spacing, 100)));
            // The whole trail so far is passed with each drag, and the preview must not pile up
            // lines from earlier calls.
            curve->onMouseDrag(trail.back(), trail);
        }
        // Five vertices make four lines, since each line joins two neighbours.
        EXPECT_EQ(preview().size(), c.vertices.size() - 1);
        // The release at the last trail point adds no closing piece, even where that point lies
        // beyond the last vertex.
        curve->onMouseRelease(trail.back());
        ASSERT_EQ(reported.size(), c.vertices.size() - 1);
        for (size_t i = 0; i < reported.size(); ++i) {
            EXPECT_NEAR(reported[i].startX, 1.1f + c.vertices[i], 1e-5);
            EXPECT_NEAR(reported[i].endX, 1.1f + c.vertices[i + 1], 1e-5);
            EXPECT_EQ(reported[i].id, 0);
        }
        EXPECT_TRUE(preview().empty());
    }
}

TEST_F(DrawingWorkmodesTest, the_rectangle_sides_come_in_one_order_whatever_the_drag_direction)
{
    // The sides run from the least corner up in y, across in x, down and back, each starting where
    // the one before ended.
    const std::vector<std::string> sides{"(1, 1)-(1, 3)", "(1, 3)-(2, 3)", "(2, 3)-(2, 1)", "(2, 1)-(1, 1)"};
    // Both diagonals are dragged in both directions over the same box, x 1 to 2 and y 1 to 3.
    const std::pair<QPoint, QPoint> drags[] = {{{200, 300}, {100, 100}},
                                               {{100, 100}, {200, 300}},
                                               {{100, 300}, {200, 100}},
                                               {{200, 100}, {100, 300}}};
    for (const auto& [from, to] : drags) {
        const auto rectangle = make<CreateRectangleWorkmode>();
        Lines reported;
        rectangle->setCompletionCallback([&](const Lines& drawn) { reported = drawn; });
        ASSERT_TRUE(rectangle->onMousePress(mouseAt(from)));
        rectangle->onMouseDrag(mouseAt(to), {});
        EXPECT_EQ(lineTexts(preview()), sides);
        EXPECT_TRUE(rectangle->onMouseRelease(mouseAt(to)));
        EXPECT_EQ(lineTexts(reported), sides);
        EXPECT_TRUE(preview().empty());
    }
    // No drag comes between press and release here, so the sides are built from the release alone
    // and not taken from a preview.
    const auto rectangle = make<CreateRectangleWorkmode>();
    Lines reported;
    rectangle->setCompletionCallback([&](const Lines& drawn) { reported = drawn; });
    rectangle->onMousePress(mouseAt(QPoint(100, 100)));
    rectangle->onMouseRelease(mouseAt(QPoint(100, 100)));
    EXPECT_EQ(lineTexts(reported), std::vector<std::string>(4, "(1, 1)-(1, 1)")) << "a click: four zero-length sides";
}

TEST_F(DrawingWorkmodesTest, the_box_previews_an_area_and_reports_its_rectangle)
{
    const auto box = boost::make_shared<CreateBoxWorkmode>(host.workspace, "owner");
    // An area of another kind is selected beforehand to show that the box preview removes it.
    host.workspace->addAreaItem(4, features::artifact_provider::RectangleArea(
                                       7, core::OrientedRect(0, 0, 1, 0, 0.5f),
                                       features::artifact_provider::ArtifactUsage::ForbiddenArea));
    boost::optional<core::RectangleF> reported;
    box->setCompletionCallback([&](const core::RectangleF& drawn) { reported = drawn; });
    ASSERT_TRUE(box->onMousePress(mouseAt(QPoint(200, 300))));
    EXPECT_TRUE(box->onMouseDrag(mouseAt(QPoint(100, 100)), {}));
    std::vector<features::artifact_provider::RectangleArea> areas;
    host.workspace->areaItemsOfKind(4, areas);
    EXPECT_TRUE(areas.empty()) << "the selected areas of other features are gone";
    host.workspace->areaItemsOfKind(3, areas);
    ASSERT_EQ(areas.size(), 1u);
    const core::OrientedRect& rect = areas[0].rect;
    // The drag from (2, 3) to (1, 1) becomes a centre line at y 2 from x 1 to 2 with half width 1,
    // which covers y 1 to 3. The bounds must describe the same box as corner and size.
    EXPECT_EQ((std::vector<float>{rect.startX, rect.startY, rect.endX, rect.endY, rect.halfWidth}),
              (std::vector<float>{1, 2, 2, 2, 1}));
    EXPECT_EQ((std::vector<float>{rect.bounds.x, rect.bounds.y, rect.bounds.width, rect.bounds.height}),
              (std::vector<float>{1, 1, 1, 2}));
    EXPECT_EQ(static_cast<int>(areas[0].usage), 3);
    EXPECT_TRUE(box->onMouseRelease(mouseAt(QPoint(100, 100))));
    ASSERT_TRUE(reported);
    EXPECT_EQ((std::vector<float>{reported->x, reported->y, reported->width, reported->height}),
              (std::vector<float>{1, 1, 1, 2}));
    // The vector still holds the preview read above, so it is emptied before the kind is queried
    // again.
    areas.clear();
    host.workspace->areaItemsOfKind(3, areas);
    EXPECT_TRUE(areas.empty());
}

TEST_F(DrawingWorkmodesTest, a_box_without_callback_clears_its_preview_and_lets_the_release_fall_through)
{
    const auto box = boost::make_shared<CreateBoxWorkmode>(host.workspace, "owner");
    box->onMousePress(mouseAt(QPoint(100, 100)));
    box->onMouseDrag(mouseAt(QPoint(150, 150)), {});
    // With nobody to report to, the release is not taken, but the preview is removed all the same.
    EXPECT_FALSE(box->onMouseRelease(mouseAt(QPoint(150, 150))));
    std::vector<features::artifact_provider::RectangleArea> areas;
    host.workspace->areaItemsOfKind(3, areas);
    EXPECT_TRUE(areas.empty());
}

TEST_F(DrawingWorkmodesTest, a_press_off_the_map_arms_nothing_and_a_release_off_it_reports_nothing)
{
    // Pixels 0 to 49 on both axes have no map point, so (10, 10) is off the map and (100, 100) is
    // on it.
    host.view.setDeadRegion(QRect(0, 0, 50, 50));
    const auto line = make<CreateLineWorkmode>();
    const auto rectangle = make<CreateRectangleWorkmode>();
    const auto curve = make<CreateCurveWorkmode>();
    const auto box = boost::make_shared<CreateBoxWorkmode>(host.workspace, "owner");
    int reports = 0;
    line->setCompletionCallback([&](const core::Line&) { ++reports; });
    rectangle->setCompletionCallback([&](const Lines&) { ++reports; });
    curve->setCompletionCallback([&](const Lines&) { ++reports; });
    box->setCompletionCallback([&](const core::RectangleF&) { ++reports; });
    const std::vector<boost::shared_ptr<IWorkmode>> all{line, rectangle, curve, box};
    for (const auto& workmode : all) {
        SCOPED_TRACE(workmode->id());
        EXPECT_FALSE(workmode->onMousePress(mouseAt(QPoint(10, 10))));
        // Drag and release are on the map and still refused, because the failed press armed
        // nothing. The trail holds one point so that the curve has something it could take.
        EXPECT_FALSE(workmode->onMouseDrag(mouseAt(QPoint(200, 200)), {mouseAt(QPoint(200, 200))}));
        EXPECT_FALSE(workmode->onMouseRelease(mouseAt(QPoint(200, 200))));
        EXPECT_TRUE(workmode->onMousePress(mouseAt(QPoint(100, 100))));
        // Once armed, the workmode takes the release even off the map, so it does not reach the
        // workmodes below, but no callback runs.
        EXPECT_TRUE(workmode->onMouseRelease(mouseAt(QPoint(10, 10), WorkmodeMouseButton::Left, false)));
    }
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(preview().empty());
}

TEST_F(DrawingWorkmodesTest, the_right_and_middle_buttons_are_never_theirs)
{
    // No callback is set on any of them, so the untaken drags and presses matter here as much as
    // the releases.
    const std::vector<boost::shared_ptr<IWorkmode>> all{
        make<CreateLineWorkmode>(), make<CreateRectangleWorkmode>(), make<CreateCurveWorkmode>(),
        boost::make_shared<CreateBoxWorkmode>(host.workspace, "owner")};
    for (const auto& workmode : all) {
        for (const int32_t button : {WorkmodeMouseButton::Right, WorkmodeMouseButton::Middle}) {
            EXPECT_FALSE(workmode->onMousePress(mouseAt(QPoint(100, 100), button))) << workmode->id();
            EXPECT_FALSE(workmode->onMouseDrag(mouseAt(QPoint(150, 100), button), {})) << workmode->id();
            EXPECT_FALSE(workmode->onMouseRelease(mouseAt(QPoint(150, 100), button))) << workmode->id();
        }
    }
}

TEST_F(DrawingWorkmodesTest, a_right_click_falls_through_to_the_default_workmode_which_resets_the_stack)
{
    host.robots->connectRobot();
    // Unlike the tests above, this one pushes the workmode onto the stack, since falling through
    // needs the default workmode beneath it.
    host.workspace->pushWorkmode(make<CreateLineWorkmode>());
    host.click(Qt::RightButton, QPoint(100, 100));
    ASSERT_TRUE(host.workspace->currentWorkmode());
    EXPECT_NE(host.workspace->currentWorkmode()->id(), CreateLineWorkmode::workmodeId)
        << "the default workmode below took the right click and reset the stack";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
