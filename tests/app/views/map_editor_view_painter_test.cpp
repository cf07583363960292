/*
 * Renders the map editor's painter into images and compares their pixels. The fixture keeps one
 * paint state, and a test changes that state or the shapes and then calls render, which paints the
 * content first and the elevator marks after it. Hovering is checked by comparing an image with a
 * hover against one without, so the tests need no exact highlight colours. The selected dock is a
 * pointer into the state's own list of docks and has to be set again whenever that list is
 * replaced.
 */
#include "views/map_editor_view_painter.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Hit = MapEditorHit;
using robot_platforms::kairon::gui::MapEditorCanvasShapes;
using robot_platforms::kairon::gui::MapEditorPaintState;
using robot_platforms::kairon::gui::MapEditorViewPainter;

core::PoseEntry dockAt(const char* name, double x, double y)
{
    core::PoseEntry dock;
    dock.name = name;
    dock.pose.x = x;
    dock.pose.y = y;
    return dock;
}

// The painter alone on a 400 × 300 image at the view's rest: 50 pixels a
// metre, map y up, the origin in the middle. No cursor is involved: the hover
// is given.
class ViewPainter : public ::testing::Test {
protected:
    ViewPainter()
    {
        model->data().pose.x = 2;
        model->data().pose.y = 1;
        state.data = model.get();
        state.homeDocks = {dockAt("near", -3, 0), dockAt("chosen", -3, -2)};
        state.selectedHomeDock = &state.homeDocks[1];
        // The transform only flips y and moves the origin to the middle; the 50 pixels a metre
        // come from the painter's own scale. The robot at (2, 1) therefore lands on pixel (300,
        // 100).
        state.transform = QTransform(1, 0, 0, -1, 200, 150);
        state.inverseTransform = state.transform.inverted();
        state.widget = QRect(0, 0, 400, 300);
    }

    QImage render(Hit hover)
    {
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setTransform(state.transform);
        state.hover = hover;
        painter_.paintContent(painter, state);
        painter_.paintElevatorMarks(painter);
        return image;
    }
    static QPoint pixelOf(double x, double y) { return QPoint(qRound(200 + 50 * x), qRound(150 - 50 * y)); }
    // Any pixel of the 3 × 3 square round the map point differs.
    static bool differsNear(const QImage& a, const QImage& b, double x, double y)
    {
        // The point must lie at least one pixel inside the image, since the neighbours are read
        // without a check.
        const QPoint at = pixelOf(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (a.pixel(at.x() + dx, at.y() + dy) != b.pixel(at.x() + dx, at.y() + dy)) return true;
        return false;
    }

    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    MapEditorCanvasShapes shapes;
    // The painter takes the shapes at construction, so they are declared before it. It also has to
    // see later changes to them, as the elevator test adds its mark afterwards.
    MapEditorViewPainter painter_{50, shapes};
    MapEditorPaintState state;
};

TEST_F(ViewPainter, each_hover_lights_up_its_own_handle_and_only_on_the_selected_dock)
{
    struct Sample {
        const char* what;
        double x;
        double y;
        Hit litBy;
    } const samples[] = {
        {"robot body", 2.1, 1, Hit::RobotBody},
        {"robot heading handle", 2.82, 1, Hit::RobotHeading},
        {"selected dock body", -3, -1.7, Hit::HomeDockBody},
        {"selected dock heading handle", -2.54, -2, Hit::HomeDockHeading},
        {"origin marker", 0.4, 0, Hit::MapOrigin},
        {"other dock body", -3, 0.3, Hit::None},
        {"other dock heading handle", -2.54, 0, Hit::None},
    };
    const QImage rest = render(Hit::None);
    for (const auto& hover : samples) {
        // Rows marked None have no hover of their own. They still count as samples below, where
        // they must stay unchanged under every other hover.
        if (hover.litBy == Hit::None) continue;
        const QImage lit = render(hover.litBy);
        for (const auto& sample : samples)
            EXPECT_EQ(differsNear(lit, rest, sample.x, sample.y), sample.litBy == hover.litBy)
                << sample.what << " while the " << hover.what << " is hovered";
    }
}

TEST_F(ViewPainter, the_selected_docks_highlight_lies_over_a_later_dock_that_overlaps_it)
{
    // The same two overlapping docks in both orders: the highlight is on top either way.
    const auto overlapPixel = [this](bool selectedFirst) {
        // The docks are 0.1 m apart, which is 5 pixels, so the sampled point halfway between them
        // is covered by both bodies.
        state.homeDocks = {dockAt("chosen", -3, -2), dockAt("over", -3, -1.9)};
        if (!selectedFirst) std::swap(state.homeDocks[0], state.homeDocks[1]);
        // Taken after the swap, because the swap exchanges the entries in place and the chosen
        // dock is then at index 1.
        state.selectedHomeDock = &state.homeDocks[selectedFirst ? 0 : 1];
        return QColor(render(Hit::HomeDockBody).pixel(pixelOf(-3, -1.95)));
    };
    const QColor selectedLast = overlapPixel(false);
    EXPECT_EQ(overlapPixel(true).name().toStdString(), selectedLast.name().toStdString());
    EXPECT_GT(selectedLast.blue(), 100) << "the highlight's purple, not the dock's red";
}

TEST_F(ViewPainter, elevator_marks_go_over_the_content)
{
    core::Pose mark;
    mark.x = 2.1;
    mark.y = 1;
    shapes.elevatorMarks = {mark};
    // The robot's highlight and the mark both cover the sampled point, so its colour tells which
    // of them was painted last.
    const QImage image = render(Hit::RobotBody);
    EXPECT_EQ(QColor(image.pixel(pixelOf(2.2, 1))), QColor(24, 184, 145)) << "the mark's brush, not the highlight";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
