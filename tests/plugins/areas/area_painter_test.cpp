// The five area painters drawing into a QImage through the host's map-editor
// view mapping (50 view units per metre), with the canvas's y axis up as the
// map editor sets it: pens where they matter, the label offset, the dialog
// runs through the scripted prompt runner, and a floor with every kind.
#include "area_members.h"

#include "areas/common/area_metadata.h"
#include "areas/coverage_area/coverage_area_painter.h"
#include "areas/dangerous_area/dangerous_area_painter.h"
#include "areas/elevator_area/elevator_area_painter.h"
#include "areas/forbidden_area/forbidden_area_painter.h"
#include "areas/schedule_area/schedule_area_painter.h"
#include "core/metadata_json.h"
#include "support/app/fake_map_editor_view.h"
#include "support/app/fake_robot_data.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/screenshot.h"

#include <boost/make_shared.hpp>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using pilotdeck::test::area;
using testing::IsEmpty;

// The height at() assumes when it flips y. An image painted at another height has to be read
// without at(), or the rows come out shifted.
constexpr int canvasHeight = 400;

// Tests put records into data_.areas, hand them to a painter with update(), draw with paint() and
// read single pixels with at(). At 50 view units per metre the default 600 by 400 canvas covers 12
// by 8 metres.
class AreaPainterTest : public testing::Test {
protected:
    // The painters' views draw y up from the bottom-left corner.
    QImage paint(std::initializer_list<IRectangeAreaLayerEditor*> painters, int width = 600,
                 int height = canvasHeight)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The translation has to come before the flip: QPainter applies the latest transform to a
        // point first, so view y becomes height - y. The other way round everything would land
        // above the image. View y 150 becomes device y 250.
        painter.translate(0, height);
        painter.scale(1, -1);
        for (auto* each : painters) each->paint(&painter);
        return image;
    }
    // The pixel of a view point.
    static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, canvasHeight - 1 - y); }

    ScriptedPromptRunner::Scope prompts_;
    boost::shared_ptr<FakeMapEditorView> view_ = boost::make_shared<FakeMapEditorView>();
    FakeRobotData data_;
};

TEST_F(AreaPainterTest, selection_outlines_in_purple_over_the_fill_and_survives_an_update_without_data)
{
    RestrictedAreaPainter painter(view_);
    // The centre line runs from (1, 2) to (5, 2) with half width 1, so the box spans view x 50 to
    // 250 and y 50 to 150. The record is kept in a variable because the selection below takes the
    // same one.
    const RectangleArea drawn = area(1, ArtifactUsage::RestrictedArea, 1, 2, 5, 2, 1);
    data_.areas = {drawn, area(2, ArtifactUsage::RestrictedArea, 7, 2, 11, 2, 1)};
    painter.update(&data_);
    QImage image = paint({&painter});
    // Top edge at view y 150 (3 m), interior at 100.
    EXPECT_EQ(at(image, 150, 150), QColor(0, 0, 139));
    painter.setSelectedAreas({drawn});
    image = paint({&painter});
    EXPECT_EQ(at(image, 150, 150), QColor(170, 50, 170));
    // View y 80 is 1.6 m, well inside the box and clear of its outline. The fill is checked by the
    // order of its channels, not by an exact colour.
    const QColor inside = at(image, 150, 80);
    EXPECT_GT(inside.red(), inside.green());
    EXPECT_GT(inside.green(), inside.blue());

    painter.update(nullptr);
    image = paint({&painter});
    EXPECT_EQ(at(image, 150, 150), QColor(170, 50, 170));
    // View (450, 150) is the middle of the second area's top edge, 7 to 11 m along. White there
    // shows that the update without data dropped the unselected area while the selected one is
    // still drawn.
    EXPECT_EQ(at(image, 450, 150), QColor(Qt::white));
}

TEST_F(AreaPainterTest, door_types_outline_front_sills_red_and_rear_sills_blue)
{
    // White in a row means no sill is drawn at that end, so each type is checked for what it
    // leaves out as well as for what it draws.
    const struct {
        const char* label;
        int doorType;
        QColor front;  // at the front sill's outer edge
        QColor rear;
    } rows[] = {
        {"front only", 0, QColor(255, 0, 0), QColor(Qt::white)},
        {"rear only", 1, QColor(Qt::white), QColor(0, 0, 255)},
        {"both", 2, QColor(255, 0, 0), QColor(0, 0, 255)},
    };
    for (const auto& row : rows) {
        // A new painter for each row, so that no sill of the previous door type can linger in the
        // image.
        ElevatorAreaPainter painter(view_);
        RectangleArea lift = area(3, ArtifactUsage::ElevatorArea, 3, 2, 6, 2, 0.5f);
        core::setTyped(lift.metadata, area_keys::elevatorSillWidth, 0.4);
        core::setTyped(lift.metadata, area_keys::elevatorDoorType, row.doorType);
        data_.areas = {lift};
        painter.update(&data_);
        const QImage image = paint({&painter});
        // Sills from 2.6 m and to 6.4 m on the centre line at 2 m.
        EXPECT_EQ(at(image, 130, 100), row.front) << row.label;
        EXPECT_EQ(at(image, 320, 100), row.rear) << row.label;
    }
}

TEST_F(AreaPainterTest, a_restricted_label_starts_two_units_right_of_and_above_its_anchor)
{
    RestrictedAreaPainter painter(view_);
    // The anchor is a fifth of the way along: (2, 4) m, view (100, 200).
    data_.areas = {area(7, ArtifactUsage::RestrictedArea, 1, 4, 6, 4, 1.5f)};
    painter.update(&data_);
    const QImage image = paint({&painter});
    // Both start beyond the search window, so a value still at 1000 means no label pixel was
    // found.
    int left = 1000, bottom = 1000;
    // The window surrounds the anchor at (100, 200) but stays inside the area's outline, which
    // spans view x 50 to 300 and y 125 to 275. The outline's own dark pixels therefore cannot be
    // taken for the label.
    for (int x = 90; x < 140; ++x) {
        for (int y = 180; y < 215; ++y) {
            const QColor pixel = at(image, x, y);
            if (pixel.blue() > 90 && pixel.red() < 120 && pixel.green() < 120) {
                left = std::min(left, x);
                // at() counts y upwards, so the smallest y is the lowest pixel of the text.
                bottom = std::min(bottom, y);
            }
        }
    }
    ASSERT_NE(left, 1000) << "no label drawn";
    // The text origin is expected at (102, 202). Ranges are used because the ink of a glyph need
    // not begin exactly at its origin.
    EXPECT_GE(left, 102);
    EXPECT_LE(left, 106);
    EXPECT_GE(bottom, 201);
    EXPECT_LE(bottom, 204);
}

// Keeps the texts a painter writes, in the order written.
class TextRecorder : public QPaintDevice {
public:
    std::vector<std::string> texts;

    // QPainter asks the device for its engine when it begins, which is how the drawing calls reach
    // the recorder.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as a fixed-point number and divides it by the same scale, so
            // the result is a ratio of 1. The plain 1 of the default case would come out close to
            // zero.
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(std::vector<std::string>& texts) : texts_(texts) {}
        // QPainter stays inactive when its engine refuses to begin, and then no text would be
        // recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // QPaintEngine's default line drawing ends up here, so outlines pass without leaving a
        // record.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts_.push_back(item.text().toStdString()); }
        Type type() const override { return User; }

    private:
        std::vector<std::string>& texts_;
    };
    // Mutable because paintEngine() is const and yet has to return a non-const engine.
    mutable Engine engine_{texts};
};

TEST_F(AreaPainterTest, scheduling_points_are_named_in_text_order)
{
    RestrictedAreaPainter painter(view_);
    RectangleArea restricted = area(4, ArtifactUsage::RestrictedArea, 1, 2, 5, 2, 1);
    std::string points = "[";
    // Eleven points, x from 0 to 10, with a comma before all but the first. Going past nine is
    // what makes text order differ from number order.
    for (int i = 0; i < 11; ++i) points += std::string(i ? "," : "") + "{\"x\":" + std::to_string(i) + ",\"y\":1}";
    restricted.metadata[area_keys::restrictedSchedulingPoints] = points + "]\n";
    data_.areas = {restricted};
    painter.update(&data_);
    TextRecorder recorder;
    {
        // The inner scope ends the painter before the recorded texts are read.
        QPainter on(&recorder);
        painter.paint(&on);
    }
    // The area's label, its id 4, is written first. The point names follow as sorted text: "10th"
    // and "11th" precede "1st" because digits sort before the letter s.
    EXPECT_THAT(recorder.texts, testing::ElementsAre("4", "10th", "11th", "1st", "2nd", "3rd", "4th", "5th", "6th",
                                                     "7th", "8th", "9th"));
}

TEST_F(AreaPainterTest, the_dialog_fills_the_record_only_when_accepted)
{
    RectangleArea record;
    record.id = 42;
    // A line without length asks nothing.
    EXPECT_FALSE(ForbiddenAreaPainter::areaFromLine({1, 1, 1, 1, 0}, &record));
    EXPECT_THAT(prompts_->journal(), IsEmpty());

    ForbiddenAreaPainter painter(view_);
    // No answer is queued, so the dialog is not accepted and the record keeps the usage it was
    // constructed with.
    EXPECT_FALSE(painter.createAreaFromLine({1, 1, 3, 1, 0}, &record));
    EXPECT_EQ(record.usage, ArtifactUsage::MaintenanceArea);
    // An answer serves one dialog: the edit further down is turned down again until another is
    // queued.
    prompts_->answerDialog(QDialog::Accepted);
    ASSERT_TRUE(painter.createAreaFromLine({1, 1, 3, 1, 0}, &record));
    EXPECT_EQ(record.usage, ArtifactUsage::ForbiddenArea);
    EXPECT_FLOAT_EQ(record.rect.endX, 3);
    EXPECT_EQ(record.id, 42u);

    // Changed by hand so that an edit which put the old line back would show, whether the dialog
    // is accepted or not.
    record.rect.endX = 5;
    EXPECT_FALSE(painter.editArea(&record));
    EXPECT_FLOAT_EQ(record.rect.endX, 5);
    prompts_->answerDialog(QDialog::Accepted);
    EXPECT_TRUE(painter.editArea(&record));
    EXPECT_FLOAT_EQ(record.rect.endX, 5);
    // Two create and two edit dialogs, accepted or not. The line without length added nothing.
    EXPECT_EQ(prompts_->journal().size(), 4u);
}

// No pixel is compared here: the test passes when the five painters run together and the picture
// can be saved for viewing.
TEST_F(AreaPainterTest, a_floor_with_every_kind)
{
    RestrictedAreaPainter restricted(view_);
    ElevatorAreaPainter elevator(view_);
    ForbiddenAreaPainter forbidden(view_);
    DangerousAreaPainter dangerous(view_);
    CoverageAreaPainter coverage(view_);

    RectangleArea corridor = area(7, ArtifactUsage::RestrictedArea, 1, 6.5f, 9, 6.5f, 0.6f);
    writeRestrictedPoints(corridor.metadata, {{0.6f, 6.5f}, {8, 7.3f}, {5, 5.6f}});
    RectangleArea lift = area(3, ArtifactUsage::ElevatorArea, 10.4f, 6.5f, 11.8f, 6.5f, 0.7f);
    lift.metadata[area_keys::elevatorId] = "Lift A";
    core::setTyped(lift.metadata, area_keys::elevatorSillWidth, 0.2);
    core::setTyped(lift.metadata, area_keys::elevatorDoorType, 2);
    core::setTyped(lift.metadata, area_keys::elevatorSchedulingPointDist, 0.6);
    RectangleArea stairs = area(4, ArtifactUsage::ForbiddenArea, 1, 1.5f, 3.5f, 1.5f, 0.9f);
    core::setTyped(stairs.metadata, area_keys::escapeDistance, 0.2);
    RectangleArea kitchen = area(5, ArtifactUsage::DangerousArea, 8.5f, 2, 11, 2, 1.2f);
    RectangleArea office = area(6, ArtifactUsage::CoverageArea, 4.5f, 2.5f, 7.5f, 2.5f, 1.8f);
    data_.areas = {corridor, lift, stairs, kitchen, office};
    for (IRectangeAreaLayerEditor* painter :
         std::initializer_list<IRectangeAreaLayerEditor*>{&restricted, &elevator, &forbidden, &dangerous, &coverage})
        painter->update(&data_);
    // One selected area, so the picture also shows the selection's look next to unselected ones.
    forbidden.setSelectedAreas({stairs});

    QImage floor(720, canvasHeight, QImage::Format_ARGB32);
    floor.fill(QColor(236, 236, 232));
    {
        // Walls of the floor, in the canvas's y-up view units.
        QPainter walls(&floor);
        walls.translate(0, canvasHeight);
        walls.scale(1, -1);
        walls.setPen(QPen(QColor(60, 60, 60), 4));
        walls.drawRect(20, 20, 680, 360);
        // View y 280 is 5.6 m, just under the corridor's lower edge at 5.9 m. The gap in x from
        // 480 to 540 is left open between the two wall pieces.
        walls.drawLine(20, 280, 480, 280);
        walls.drawLine(540, 280, 700, 280);
        walls.drawLine(200, 20, 200, 230);
        walls.drawLine(400, 20, 400, 230);
        // Later painters draw over earlier ones, and all of them over the walls, so this order
        // decides what stays visible where areas meet.
        for (IRectangeAreaLayerEditor* painter : std::initializer_list<IRectangeAreaLayerEditor*>{
                 &coverage, &dangerous, &forbidden, &restricted, &elevator})
            painter->paint(&walls);
    }
    const QString path = screenshotPath("area_painters.png");
    EXPECT_TRUE(floor.save(path)) << path.toStdString();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
