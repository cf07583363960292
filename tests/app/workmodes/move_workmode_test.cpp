/*
 * Drags selected walls with the move workmode and checks the walls it reports through its callback
 * at the release. A press near an end point grabs that point together with the one linked to it; a
 * press elsewhere shifts the whole selection. MoveHost selects the given walls, plays a mouse path
 * and collects the reports, which are compared as text. The last test takes the linking of end
 * points by itself and holds EndpointLinks against a plain pairwise search over a thousand walls.
 */
#include "workmode_events.h"

#include "support/app/workspace_host.h"
#include "workmodes/move_workmode.h"
#include "workmodes/select_workmodes.h"
#include "workmodes/selection_kind.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<core::Line>;
constexpr uint32_t colour = 0xFFA60909;

// The %g format prints six significant digits, so small float errors vanish and a failed
// comparison shows readable coordinates: 2.5 and 2.5000001 both give "2.5".
std::string wallText(const core::Line& line)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%d (%g, %g)-(%g, %g)", line.id, line.startX, line.startY, line.endX,
                  line.endY);
    return buffer;
}

std::vector<std::string> wallTexts(const Lines& lines)
{
    std::vector<std::string> out;
    for (const core::Line& line : lines) out.push_back(wallText(line));
    return out;
}

// A plain struct and not a fixture, so that a test can build several, each with its own walls.
struct MoveHost {
    explicit MoveHost(Lines walls)
    {
        host.robots->connectRobot();
        host.robots->robotData().walls = walls;
        for (const core::Line& wall : walls) host.workspace->addSelection(wall, SelectionKind::Walls, colour, false);
        // The callback keeps a pointer to this object, so a MoveHost must not be copied or moved.
        move->setMovedCallback(SelectionKind::Walls, colour, [this](const Lines& moved) { reports.push_back(moved); });
    }
    // A left press at one pixel, drag steps through the others, the release at the last.
    void drag(std::vector<QPoint> path)
    {
        move->onMousePress(mouseAt(path.front()));
        // Each step runs from the previous pixel to the next and the trail is left empty. A path
        // of one pixel makes no step at all and is a click.
        for (size_t i = 1; i < path.size(); ++i) move->onMouseDrag(dragTo(path[i - 1], path[i]), {});
        move->onMouseRelease(mouseAt(path.back()));
    }
    std::vector<std::string> selection() { return wallTexts(host.workspace->selectionOfKind(SelectionKind::Walls)); }

    WorkspaceHost host;
    boost::shared_ptr<MoveWorkmode> move = boost::make_shared<MoveWorkmode>(host.workspace);
    std::vector<Lines> reports;
};

TEST(MoveWorkmodeTest, a_dragged_corner_moves_both_joined_end_points)
{
    MoveHost test({core::Line{1, 1, 2, 1, 3}, core::Line{2.03f, 1.02f, 2, 2, 7}});
    test.drag({QPoint(200, 100), QPoint(230, 130), QPoint(250, 150)});
    ASSERT_EQ(test.reports.size(), 1u);
    // Both points end up at the release position: the start of wall 7 goes from (2.03, 1.02) to
    // exactly (2.5, 1.5), so the small gap of the corner is closed.
    EXPECT_EQ(wallTexts(test.reports[0]), (std::vector<std::string>{"3 (1, 1)-(2.5, 1.5)", "7 (2.5, 1.5)-(2, 2)"}));
    EXPECT_EQ(test.host.workspace->selectionColour(SelectionKind::Walls, 7), colour);
}

TEST(MoveWorkmodeTest, the_press_grabs_an_end_point_within_a_square_of_five_centimetres)
{
    struct Case {
        QPoint press;  // beside the end of wall 3 at (2, 1)
        bool grabs;
    };
    // The first two presses are 4 cm off in both x and y, about 5.7 cm in a straight line, and
    // still grab: the reach is measured per axis. 6 cm along one axis is too far.
    const Case cases[] = {{{204, 104}, true}, {{196, 96}, true}, {{206, 100}, false}, {{200, 106}, false}};
    for (const Case& c : cases) {
        MoveHost test({core::Line{1, 1, 2, 1, 3}, core::Line{1, 3, 2, 3, 4}});
        test.drag({c.press, c.press + QPoint(0, 50)});
        ASSERT_EQ(test.reports.size(), 1u);
        // A grabbed end goes to the release position and is reported alone: the press at (204,
        // 104) gives (2.04, 1.54). A miss moves both walls by 0.5 m in y.
        const std::vector<std::string> expected =
            c.grabs ? std::vector<std::string>{"3 (1, 1)-(" + std::to_string(c.press.x() / 100.0).substr(0, 4) +
                                               ", " + std::to_string((c.press.y() + 50) / 100.0).substr(0, 4) + ")"}
                    : std::vector<std::string>{"3 (1, 1.5)-(2, 1.5)", "4 (1, 3.5)-(2, 3.5)"};
        EXPECT_EQ(wallTexts(test.reports[0]), expected) << c.press.x() << "," << c.press.y();
    }
}

TEST(MoveWorkmodeTest, the_smaller_id_then_the_start_wins_and_only_the_first_pair_is_joined)
{
    // Walls 9 and 2 both end near (2, 1); wall 5 starts there too.
    MoveHost test({core::Line{1, 1, 2, 1, 9}, core::Line{2, 2, 2.02f, 1.01f, 2}, core::Line{2.01f, 1, 3, 1, 5}});
    test.drag({QPoint(200, 100), QPoint(200, 50)});
    ASSERT_EQ(test.reports.size(), 1u);
    // Wall 2's end is grabbed (the smaller id) and linked to wall 5's start, the first pair in id order; wall 9 stays.
    EXPECT_EQ(wallTexts(test.reports[0]), (std::vector<std::string>{"2 (2, 2)-(2, 0.5)", "5 (2, 0.5)-(3, 1)"}));
    // The selection keeps the order in which the walls were added, so wall 9 comes first.
    EXPECT_EQ(test.selection()[0], "9 (1, 1)-(2, 1)");

    // The wall is 3 cm long, so the press at x 1.01 m has both of its ends within reach.
    MoveHost shortWall({core::Line{1, 1, 1.03f, 1, 4}});
    shortWall.drag({QPoint(101, 100), QPoint(101, 150)});
    EXPECT_EQ(wallTexts(shortWall.reports[0]), (std::vector<std::string>{"4 (1.01, 1.5)-(1.03, 1)"}))
        << "on one line the start wins";
}

TEST(MoveWorkmodeTest, a_drag_off_the_end_points_translates_every_selected_wall)
{
    MoveHost test({core::Line{1, 1, 2, 1, 3}, core::Line{1, 3, 2, 3, 4}});
    // The press at (1.5, 2) lies midway between the walls, 1 m from either. The two steps of 0.5 m
    // add up to 1 m and give one report.
    test.drag({QPoint(150, 200), QPoint(200, 200), QPoint(250, 200)});
    ASSERT_EQ(test.reports.size(), 1u);
    EXPECT_EQ(wallTexts(test.reports[0]), (std::vector<std::string>{"3 (2, 1)-(3, 1)", "4 (2, 3)-(3, 3)"}));
}

TEST(MoveWorkmodeTest, a_click_reports_the_unchanged_selection_or_the_grabbed_pair)
{
    MoveHost translate({core::Line{1, 1, 2, 1, 3}, core::Line{1, 3, 2, 3, 4}});
    translate.drag({QPoint(150, 200)});
    EXPECT_EQ(wallTexts(translate.reports.at(0)), (std::vector<std::string>{"3 (1, 1)-(2, 1)", "4 (1, 3)-(2, 3)"}));
    // Walls 3 and 7 meet at (2, 1). Wall 8 is selected as well but belongs to neither end, so the
    // report leaves it out.
    MoveHost corner({core::Line{1, 1, 2, 1, 3}, core::Line{2, 1, 2, 2, 7}, core::Line{5, 5, 6, 6, 8}});
    corner.drag({QPoint(200, 100)});
    EXPECT_EQ(wallTexts(corner.reports.at(0)), (std::vector<std::string>{"3 (1, 1)-(2, 1)", "7 (2, 1)-(2, 2)"}));
}

TEST(MoveWorkmodeTest, leaving_the_stack_restores_the_select_cross_or_the_arrow)
{
    MoveHost test({core::Line{1, 1, 2, 1, 3}});
    QWidget& view = *test.host.view.viewWidget();
    test.host.workspace->pushWorkmode(test.move);
    EXPECT_EQ(view.cursor().shape(), Qt::SizeAllCursor);
    test.host.workspace->removeWorkmode(MoveWorkmode::workmodeId);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // With a select workmode underneath, the removal has to bring back that workmode's cursor and
    // not the arrow.
    test.host.workspace->pushWorkmode(boost::make_shared<SelectWorkmode>(test.host.workspace));
    test.host.workspace->pushWorkmode(boost::make_shared<MoveWorkmode>(test.host.workspace));
    test.host.workspace->removeWorkmode(MoveWorkmode::workmodeId);
    EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor) << "the select workmode's cross";
}

TEST(EndpointLinksTest, a_thousand_walls_link_as_the_pairwise_order_does)
{
    // A grid of joined walls, some end points doubled: each point keeps its first partner.
    std::vector<core::Line> lines;
    // Rows of 40 walls laid end to end, 25 rows in all. Every third wall ends 3 cm off the start
    // of the next, still close enough to link, so each row has 39 joins.
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i % 40);
        const float y = static_cast<float>(i / 40);
        lines.push_back(core::Line{x, y, x + 1.0f, y + (i % 3 == 0 ? 0.03f : 0.0f), i + 1});
    }
    const EndpointLinks links(lines);
    // Holds each link in both directions, so its size counts linked end points and not pairs: 975
    // joins give 1950 entries.
    std::map<int64_t, int64_t> pairwise;
    const auto linked = [&](int64_t code) { return pairwise.count(code) != 0; };
    const auto link = [&](int64_t a, int64_t b) { pairwise[a] = b, pairwise[b] = a; };
    // The ids rise with the index, so going through the pairs in this order is going through them
    // in id order, and the first match wins.
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const core::Line& a = lines[i];
            const core::Line& b = lines[j];
            if (!linked(endCode(a))) {
                // If the start of b coincides but is already taken, the end of b is not tried. For
                // the start of a, further down, both ends of b are tried.
                if (coincide(a.endX, a.endY, b.startX, b.startY)) {
                    if (!linked(startCode(b))) link(endCode(a), startCode(b));
                } else if (coincide(a.endX, a.endY, b.endX, b.endY) && !linked(endCode(b))) {
                    link(endCode(a), endCode(b));
                }
            }
            if (!linked(startCode(a))) {
                if (coincide(a.startX, a.startY, b.startX, b.startY) && !linked(startCode(b)))
                    link(startCode(a), startCode(b));
                // Asked again because the step just above may have linked the start of a.
                if (!linked(startCode(a)) && coincide(a.startX, a.startY, b.endX, b.endY) && !linked(endCode(b)))
                    link(startCode(a), endCode(b));
            }
        }
    }
    for (const core::Line& line : lines) {
        for (const int64_t code : {startCode(line), endCode(line)}) {
            const auto expected = pairwise.find(code);
            EXPECT_EQ(links.partnerOf(code), expected == pairwise.end() ? -1 : expected->second) << code;
        }
    }
    EXPECT_EQ(links.linkedCount(), pairwise.size());
    EXPECT_GT(pairwise.size(), 1000u);
    // The ids here run from 1 to 1000, so no line has this code.
    EXPECT_EQ(links.partnerOf(2 * 5000), -1) << "an unknown line";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
