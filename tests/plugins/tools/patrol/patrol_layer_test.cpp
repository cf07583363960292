// The patrol layer over the real workspace (100 pixels per metre) and the real
// layer manager: markers and visit labels, hiding, and a screenshot painted
// through the host's 2D overlay painter.
#include "plugins/tools/patrol/patrol_fixture.h"
#include "tools/patrol/patrol_layer.h"

#include "host_api/layers/layer2d_painter.h"
#include "poi/layer/poi_layer.h"
#include "support/app/null_view.h"
#include "support/app/office_plan.h"
#include "support/app/recording_layer2d_painter.h"
#include "support/app/screenshot.h"

#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The marker is 24 × 32 and stands on its point: a POI at (2, 2) m, pixel
// (200, 200), has its marker at (188, 168) and its label at (214, 148).
class PatrolLayerTest : public PatrolFixture {
protected:
    PatrolLayerTest()
    {
        poi_->getLayer()->attachRobot(&data(), view_.frontEnd());
        layer().attachRobot(&data(), view_.frontEnd());
    }

    PatrolLayer& layer() { return *patrol_->getLayer(); }
    std::vector<std::string> paint()
    {
        painter_.clear();
        layer().paintOverlay(&data(), &painter_);
        return painter_.journal();
    }

    NullView view_{&data()};
    RecordingLayer2dPainter painter_;
};

TEST_F(PatrolLayerTest, each_listed_poi_gets_a_marker_and_its_visits_in_route_order)
{
    addLocal(poiEntry("b-desk", 2, 2));
    addLocal(poiEntry("a-door", 5, 2));
    addLocal(poiEntry("c-lift", 3, 4));
    frame();
    for (const char* id : {"b-desk", "a-door", "b-desk", "c-lift"}) patrol().addToList(data().pois.at(id));
    // Id order, each label the visits as stored.
    EXPECT_THAT(paint(), ElementsAre("image 488 168 24 32", "text 514 148 1", "image 188 168 24 32",
                                     "text 214 148 0-2", "image 288 368 24 32", "text 314 348 3"));
    const auto& label = painter_.texts().front();
    EXPECT_EQ(label.textColor, 0xff000000u);
    EXPECT_EQ(label.backgroundColor, 0x66999999u);
    EXPECT_EQ(label.borderColor, 0xff000000u);

    // Renumbered after a deletion on the robot, at the next paint.
    data().pois.erase("b-desk");
    frame();
    step(100);
    EXPECT_THAT(paint(), ElementsAre("image 488 168 24 32", "text 514 148 0", "image 288 368 24 32",
                                     "text 314 348 1"));

    layer().setVisible(false);
    EXPECT_THAT(paint(), IsEmpty());
    layer().setVisible(true);
    host_.robots->setSelectedRobot(nullptr);
    host_.context->removeService(host_.workspace);
    EXPECT_THAT(paint(), IsEmpty()) << "no workspace";
    host_.context->addService(host_.workspace);
}

TEST_F(PatrolLayerTest, screenshot_of_a_patrol_through_an_office_floor)
{
    const struct {
        const char* id;
        double x, y;
        const char* name;
    } pois[] = {
        {"p01", 1.0, 1.2, "Reception"}, {"p02", 3.4, 1.1, "Meeting room"}, {"p03", 6.2, 1.3, "Kitchen"},
        {"p04", 6.3, 3.4, "Server room"}, {"p05", 2.2, 3.2, "Open office"}, {"p06", 4.6, 5.2, "Charging bay"},
    };
    for (const auto& poi : pois) addLocal(poiEntry(poi.id, poi.x, poi.y, poi.name));
    frame();
    // Five POIs, reception visited at the start and again half-way.
    for (const char* id : {"p01", "p02", "p03", "p01", "p04", "p05"}) patrol().addToList(data().pois.at(id));
    ASSERT_EQ(paint().size(), 10u);
    EXPECT_EQ(painter_.texts().front().text, L"0-3");

    QImage overlay(800, 600, QImage::Format_ARGB32);
    QPainter painter(&overlay);
    paintOfficePlan(painter);
    Layer2dPainter kit(&painter, overlay.rect());
    layers_->paintLayerOverlays(&data(), &kit);
    painter.end();

    // The marker's orange stands on the kitchen.
    const QColor marker(overlay.pixel(620, 130 - 28));
    EXPECT_EQ(marker.red(), 255);
    EXPECT_EQ(marker.green(), 152);
    ASSERT_TRUE(overlay.save(screenshotPath("patrol_layer.png")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
