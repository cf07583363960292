/*
 * Follows the restricted points from the JSON in an area's metadata into the list, through menu
 * actions and map clicks, and out again in the signal that carries all points. Create and Move arm
 * a mode that the next onMouseRealPosModify uses up, whereas Remove and Edit act within the menu
 * call itself. Scripted answers must therefore be queued before the menu is opened. The last test
 * replaces the scripted runner with its own, which pops up the real menu to measure its contrast
 * and paint it into a picture.
 */
#include "map_editor/nvrn_restricted_points_manager_widget.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "core/metadata_json.h"
#include "host_api/widgets/text_contrast.h"
#include "map_editor/input_point_dlg.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

// The points are written under the same key the widget loads from. The usage can be changed to
// build an area that holds points but has to be refused.
RectangleArea restrictedArea(const std::vector<core::Vector2f>& points, ArtifactUsage usage = ArtifactUsage::RestrictedArea)
{
    RectangleArea area(core::Vector2f(0, 0), core::Vector2f(4, 0), 1, usage);
    core::setJsonPoints(area.metadata, restrictedSchedulingPointsKey, points);
    return area;
}

QStringList names(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    return texts;
}

class RestrictedPointsListTest : public ::testing::Test {
protected:
    // The context menu over a row (or below the rows for -1), answered by the script.
    void openMenu(int row)
    {
        // Row rectangles need a laid-out list, and at a height of 300 the spot (5, 280) lies below
        // the rows. A list already visible keeps its size, which the screenshot test relies on for
        // its 320 x 200.
        if (!list.isVisible()) {
            list.resize(200, 300);
            list.show();
        }
        QPoint at(5, 280);
        if (row >= 0) {
            list.setCurrentRow(row);
            at = list.visualItemRect(list.item(row)).center();
        }
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &event);
    }
    void choose(const char* action, int row)
    {
        prompts->chooseMenuAction(action);
        openMenu(row);
    }
    // An empty result can mean that an empty list was emitted or that nothing was, so a test
    // expecting it has to check the signal count too.
    QList<QPointF> lastEmitted() const { return spy.isEmpty() ? QList<QPointF>{} : spy.last().at(0).value<QList<QPointF>>(); }

    // The runner comes first so that it is installed before the list exists and removed after it;
    // the spy comes last because it connects to the list.
    test::ScriptedPromptRunner::Scope prompts;
    NvrnRestrictedPointsManagerWidget list;
    QSignalSpy spy{&list, &NvrnRestrictedPointsManagerWidget::signalRestrictedPointsChanged};
};

TEST_F(RestrictedPointsListTest, a_created_point_is_appended_and_emitted_with_the_others)
{
    ASSERT_TRUE(list.loadFromArea(restrictedArea({{1, 2}, {3, 4}})));
    EXPECT_EQ(names(list), QStringList({"1st", "2nd"}));
    EXPECT_TRUE(spy.isEmpty()) << "loading emits nothing";
    choose("Create", -1);
    EXPECT_EQ(list.editMode(), NvrnRestrictedPointsManagerWidget::Create);
    list.onMouseRealPosModify(0, 0, QPointF(5, 6));
    EXPECT_EQ(names(list), QStringList({"1st", "2nd", "3rd"}));
    EXPECT_EQ(lastEmitted(), QList<QPointF>({QPointF(1, 2), QPointF(3, 4), QPointF(5, 6)}));
    EXPECT_EQ(list.editMode(), NvrnRestrictedPointsManagerWidget::None);

    // The click before has used up the Create mode, so this position must not be added.
    list.onMouseRealPosModify(0, 0, QPointF(7, 8));
    EXPECT_EQ(spy.count(), 1) << "a release with no mode armed changes nothing";
}

TEST_F(RestrictedPointsListTest, removing_renames_the_later_points)
{
    ASSERT_TRUE(list.loadFromArea(restrictedArea({{1, 1}, {2, 2}, {3, 3}})));
    // Row 1 is the point (2, 2). Afterwards (3, 3) stands in its place and is called 2nd, as names
    // are given by position.
    choose("Remove", 1);
    EXPECT_EQ(names(list), QStringList({"1st", "2nd"}));
    EXPECT_EQ(lastEmitted(), QList<QPointF>({QPointF(1, 1), QPointF(3, 3)}));
    choose("Remove All", -1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(lastEmitted().isEmpty());
}

TEST_F(RestrictedPointsListTest, the_limit_is_2_before_a_load_and_6_after_with_a_warning_beyond)
{
    EXPECT_EQ(list.limit(), 2);
    for (int i = 0; i < 3; ++i) {
        // The slot is called directly because the menu would not offer Create at the limit. Points
        // 0 and 1 are accepted, and the third attempt ends in the warning box.
        list.onCreateRestrictedPoint(true);
        list.onMouseRealPosModify(0, 0, QPointF(i, i));
    }
    EXPECT_EQ(list.points().size(), 2);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes().front().text, "The number of schedule points reaches the maximum.");
    EXPECT_EQ(prompts->boxes().front().icon, QMessageBox::Warning);

    // Six stored points fill the raised limit exactly, so the next create must be refused although
    // the load itself succeeded.
    ASSERT_TRUE(list.loadFromArea(restrictedArea({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})));
    EXPECT_EQ(list.limit(), 6);
    // The menu is opened for its side effect: the enabled state of Create is read from the action
    // afterwards.
    openMenu(-1);
    const auto actions = list.findChildren<QAction*>();
    const auto create = std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->text() == "Create"; });
    ASSERT_NE(create, actions.end());
    EXPECT_FALSE((*create)->isEnabled()) << "the menu offers no Create at the limit";
    list.onCreateRestrictedPoint(true);
    list.onMouseRealPosModify(0, 0, QPointF(9, 9));
    EXPECT_EQ(list.points().size(), 6);
    EXPECT_EQ(prompts->boxes().size(), 2u);
}

TEST_F(RestrictedPointsListTest, an_area_of_another_usage_is_refused_and_the_list_kept)
{
    ASSERT_TRUE(list.loadFromArea(restrictedArea({{1, 2}})));
    EXPECT_FALSE(list.loadFromArea(restrictedArea({{9, 9}}, ArtifactUsage::ElevatorArea)));
    EXPECT_EQ(list.points(), QList<QPointF>({QPointF(1, 2)}));
    RectangleArea broken = restrictedArea({});
    // The text breaks off in the middle of an object. Unlike a wrong usage, which keeps the old
    // list, this load returns true and leaves the list empty.
    broken.metadata[restrictedSchedulingPointsKey] = "[{\"x\": 1, \"y\": ";
    ASSERT_TRUE(list.loadFromArea(broken));
    EXPECT_EQ(list.count(), 0);
    // A float reaches about 3.4e38, so 5e85 does not fit. One such coordinate discards the whole
    // list, including the valid point (1, 2) before it.
    broken.metadata[restrictedSchedulingPointsKey] = "[{\"x\": 1, \"y\": 2}, {\"x\": 4, \"y\": 5e85}]";
    ASSERT_TRUE(list.loadFromArea(broken));
    EXPECT_EQ(list.count(), 0) << "a coordinate beyond single precision reads no points";
}

TEST_F(RestrictedPointsListTest, ten_points_keep_their_stored_order_through_edits)
{
    std::vector<core::Vector2f> stored;
    // Point i is (i, -i), so a misplaced point shows in either coordinate. Ten are needed because
    // "10th" sorts before "2nd" as text.
    for (int i = 0; i < 10; ++i) stored.push_back({float(i), float(-i)});
    ASSERT_TRUE(list.loadFromArea(restrictedArea(stored)));
    EXPECT_EQ(list.item(0)->text(), "1st");
    EXPECT_EQ(list.item(9)->text(), "10th");

    // Registered before the menu opens, as the dialog runs inside that call. The cast relies on
    // Edit being the next dialog. Just x is changed, from 9 to 9.5, so y must come back as -9.
    prompts->actOnDialog([](QDialog& dialog) {
        auto& input = static_cast<InputPointDlg&>(dialog);
        EXPECT_EQ(input.spinBoxX()->value(), 9);
        input.spinBoxX()->setValue(9.5);
        input.okButton()->click();
        return dialog.result();
    });
    choose("Edit...", 9);
    QList<QPointF> expected;
    for (int i = 0; i < 10; ++i) expected << QPointF(i, -i);
    expected[9] = QPointF(9.5, -9);
    EXPECT_EQ(lastEmitted(), expected);

    // Moving keeps the index: the new position replaces entry 0 instead of being appended, and the
    // edit made before is still in the emitted list.
    choose("Move", 0);
    list.onMouseRealPosModify(0, 0, QPointF(-1, -1));
    expected[0] = QPointF(-1, -1);
    EXPECT_EQ(lastEmitted(), expected);
    EXPECT_EQ(names(list).front(), "1st");
}

// Shows the menu the runner is asked to run and saves it over the list.
class ScreenshotRunner : public test::ScriptedPromptRunner {
public:
    explicit ScreenshotRunner(QWidget& list) : list_(list) {}
    // Uses popup(), which returns at once, where exec() would block; processEvents then lets the
    // menu appear before its colours are sampled. The null result means that no action was chosen,
    // so the points stay unchanged.
    QAction* runMenu(QMenu& menu, const QPoint& globalPosition) override
    {
        menu.popup(globalPosition);
        QApplication::processEvents();
        for (QAction* action : menu.actions()) {
            const test::TextContrast contrast = test::sampledTextContrast(menu, menu.actionGeometry(action));
            EXPECT_GE(contrast.ratio, readableContrast) << action->text().toStdString() << ": " << contrast.text;
        }
        QPixmap shot = list_.grab();
        QPainter painter(&shot);
        // The menu is a window of its own and is missing from the grabbed list. It is painted on
        // top at its global position converted to list coordinates.
        menu.render(&painter, list_.mapFromGlobal(globalPosition));
        // The painter has to let go of the pixmap before it is saved.
        painter.end();
        saved = shot.save(test::screenshotPath("restricted_points.png"));
        menu.close();
        return nullptr;
    }
    // Stays false if the menu is never run, so the check at the end of the test also notices a
    // runner that was not called.
    bool saved = false;

private:
    QWidget& list_;
};

TEST_F(RestrictedPointsListTest, screenshot_of_four_points_with_the_menu_open)
{
    ASSERT_TRUE(list.loadFromArea(restrictedArea({{1.5f, 2}, {3, 4.25f}, {-2, 0.5f}, {6, -1}})));
    const test::ProgramStyleSheet look;
    list.resize(320, 200);
    list.show();
    for (int row = 0; row < list.count(); ++row) {
        // visualItemRect counts from the viewport, but the contrast is sampled on the whole list,
        // so the rectangle is shifted by the viewport's position within it.
        const QRect item = list.visualItemRect(list.item(row)).translated(list.viewport()->pos());
        const test::TextContrast contrast = test::sampledTextContrast(list, item);
        EXPECT_GE(contrast.ratio, readableContrast) << list.item(row)->text().toStdString() << ": " << contrast.text;
    }
    auto runner = boost::make_shared<ScreenshotRunner>(list);
    // The previous runner is put back right after the menu, since this one holds a reference to
    // the fixture's list and must not stay installed once that list is gone.
    const auto previous = PromptRunner::install(runner);
    openMenu(1);
    PromptRunner::install(previous);
    EXPECT_TRUE(runner->saved);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
