#include "form_fixture.h"

#include "support/app/screenshot.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The window mid-edit on the realistic map, driven through the canvas's own
// mouse events: an eraser stroke, a rubber band over walls, a wall end moving.
class ToolsScreenshot : public ::testing::Test, public FormFixture {
protected:
    ToolsScreenshot() : FormFixture(2000) {}

    robot_platforms::kairon::gui::NrvnMapEditorMapView& view() { return *form->ui().nrvnMapView; }
    QPoint at(double x, double y)
    {
        QPointF out;
        const float in[2] = {static_cast<float>(x), static_cast<float>(y)};
        view().mapToScreen(out, in);
        return out.toPoint();
    }
    void send(QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(position), button, held, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }
    // Press at a and move to b in 4-pixel steps, the button still held.
    void dragHeld(QPoint a, QPoint b)
    {
        send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        const QPoint d = b - a;
        const int steps = std::max(1, std::max(std::abs(d.x()), std::abs(d.y())) / 4);
        for (int i = 1; i <= steps; ++i) send(QEvent::MouseMove, a + d * i / steps, Qt::NoButton, Qt::LeftButton);
    }
    void releaseAt(QPoint b) { send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton); }
};

TEST_F(ToolsScreenshot, eraser_stroke_rubber_band_and_a_wall_end_in_motion)
{
    const ProgramStyleSheet look;
    form->resize(1265, 600);
    ASSERT_EQ(form->open(*live, true), 0);
    form->ui().mapEditorTabWidget->setCurrentWidget(form->ui().tabVirtualWall);
    auto& data = form->dataModel()->data();

    form->ui().btnEraserBlack->click();
    dragHeld(at(-5, 2), at(-1, 1));
    releaseAt(at(-1, 1));
    EXPECT_LT(data.exploreMap.getCellAt(-3, 1.5f), -10);
    // Only the stroke's rows are rebuilt: the canvas image shows the new cells.
    const auto buffer = data.exploreMap.getBufferArea();
    const int column = static_cast<int>((-3 - buffer.x) / 0.05f);
    const int row = static_cast<int>((1.5f - buffer.y) / 0.05f);
    ASSERT_NE(view().mapImage(), nullptr);
    EXPECT_EQ(view().mapImage()->pixelIndex(column, row), 0);

    form->ui().btnSelectWall->click();
    dragHeld(at(-3.5, -2.5), at(3.5, 3.5));
    EXPECT_FALSE(saveScreenshot(*form, "map_editor_tools_rubber_band").empty());
    releaseAt(at(3.5, 3.5));
    ASSERT_EQ(form->toolManager().lineSelection().size(), 2u);

    form->ui().btnMoveWall->click();
    dragHeld(at(3, 3), at(4.5, 4));
    EXPECT_FALSE(saveScreenshot(*form, "map_editor_tools").empty());
    releaseAt(at(4.5, 4));
    EXPECT_NEAR(data.virtualWalls[1].endX, 4.5, 0.05);
    EXPECT_EQ(data.virtualWalls[1].startX, 3) << "only the grabbed end";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
