// The POI layer over the fake workspace (fake map view, 100 pixels per metre)
// and the recording layer manager with the host's overlay kit: what the overlay
// draws, the hit tests, and the heading arrows per view.
#include "poi/layer/poi_layer.h"

#include "host_api/layers/layer2d_image.h"
#include "host_api/layers/layer2d_painter.h"
#include "plugins/poi/poi_plugin_fixture.h"
#include "support/app/fake_view.h"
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
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::SizeIs;

// The icons are 24 × 32 and stand on the POI's position: a POI at (2, 2) m,
// pixel (200, 200), has its icon at (188, 168) and its label at (214, 168).
class PoiLayerTest : public PoiPluginFixture {
protected:
    // The base fixture has built plugin_ by now, and view_ is a member, so both exist when the
    // body attaches the layer to the view.
    PoiLayerTest() { layer().attachRobot(&data(), view_.frontEnd()); }

    PoiLayer& layer() { return *plugin_->getLayer(); }
    // The recorder is cleared first, so the journal, images and texts belong to one frame. icons()
    // reads the same recorder and therefore describes the latest paint() call.
    std::vector<std::string> paint()
    {
        painter_.clear();
        layer().paintOverlay(&data(), &painter_);
        return painter_.journal();
    }
    // "normal", "preview" or "hover" for each drawn image, by its pixels.
    std::vector<std::string> icons() const
    {
        std::vector<std::string> names;
        for (const auto& image : painter_.images()) {
            // An image that is not a Layer2dImage gives null here and is reported as "unknown"
            // instead of stopping the test.
            const auto* drawn = dynamic_cast<const Layer2dImage*>(image.get());
            std::string name = "unknown";
            for (const char* kind : {"normal", "preview", "hover"}) {
                const std::string file = std::string(kind) == "normal"    ? "landmark.png"
                                         : std::string(kind) == "preview" ? "landmark_tmp.png"
                                                                          : "landmark_hover.png";
                // QImage compares by content, so a match does not depend on the layer and the test
                // sharing one loaded image.
                if (drawn && drawn->image() == QImage(QString::fromStdString(poiPluginFolder + "/res/images/icons/" + file)))
                    name = kind;
            }
            names.push_back(name);
        }
        return names;
    }

    // Per 3D object the layer shows in the view: its kind and whether each arrow is shown.
    std::vector<std::pair<std::string, std::vector<bool>>> shownArrows(FakeView& view)
    {
        std::vector<std::pair<std::string, std::vector<bool>>> shown;
        for (const auto& object : layer().objects(view.frontEnd())) {
            // An object the recording manager has no record of still gets an entry, "unknown" with
            // no arrows, so a stray object makes the expectations fail.
            const auto made = layers_->madeOf(object);
            shown.emplace_back(made ? made->kind : "unknown", made ? made->arrowsShown : std::vector<bool>{});
        }
        return shown;
    }

    FakeView view_;
    RecordingLayer2dPainter painter_;
};

TEST_F(PoiLayerTest, the_overlay_draws_icons_labels_and_the_selection_on_top)
{
    // Labels are cut after 15 UTF-16 units and " ..." is added: "Sixteen chars!!!" has 16 and
    // loses its last mark. "Fourteen chars" plus the emoji is 14 + 2 = 16 units; a cut at 15 would
    // split the surrogate pair, so it falls back to 14.
    const struct {
        const char* label;
        std::string displayName;  // "-": no display name
        bool selected;
        bool highlighted;
        bool invisible;
        // Calls in drawing order, the icon before its label. The label starts 2 pixels right of
        // the icon: 188 + 24 + 2 = 214. A name that is not valid UTF-8 loses its label but keeps
        // the icon.
        std::vector<std::string> journal;
        std::vector<std::string> icons;
    } rows[] = {
        {"plain POI", "Desk", false, false, false, {"image 188 168 24 32", "text 214 168 Desk"}, {"normal"}},
        {"outside the visible view", "Desk", false, false, true, {}, {}},
        {"15 characters whole", "Fifteen chars!!", false, false, false,
         {"image 188 168 24 32", "text 214 168 Fifteen chars!!"}, {"normal"}},
        {"16 characters cut", "Sixteen chars!!!", false, false, false,
         {"image 188 168 24 32", "text 214 168 Sixteen chars!! ..."}, {"normal"}},
        {"surrogate pair kept whole", "Fourteen chars\xF0\x9F\x98\x80", false, false, false,
         {"image 188 168 24 32", "text 214 168 Fourteen chars ..."}, {"normal"}},
        {"no display name", "-", false, false, false, {"image 188 168 24 32"}, {"normal"}},
        {"not UTF-8", "Caf\xE9", false, false, false, {"image 188 168 24 32"}, {"normal"}},
        {"selected once, as preview", "Desk", true, false, false, {"image 188 168 24 32", "text 214 168 Desk"},
         {"preview"}},
        {"hovered", "Desk", false, true, false, {"image 188 168 24 32", "text 214 168 Desk"}, {"hover"}},
        {"hover wins over the selection", "Desk", true, true, false, {"image 188 168 24 32", "text 214 168 Desk"},
         {"hover"}},
    };
    // The rows share one plugin and one layer, so each row sets the POIs, selection, highlight and
    // dead region anew; a leftover from the row before would change its picture.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        data().pois.clear();
        addLocal(poiEntry("p1", 2, 2, row.displayName == "-" ? "" : row.displayName));
        plugin_->clearSelectedPois();
        // A selected POI must give a single image, the preview icon in place of the normal one,
        // not both on top of each other.
        if (row.selected) plugin_->selectPois({"p1"}, false);
        layer().setHighlightedPoiId(row.highlighted ? "p1" : "");
        // The region covers pixels 150 to 249 on both axes and so holds the POI's pixel (200,
        // 200). The null rectangle lifts it again for the next row.
        host_.view.setDeadRegion(row.invisible ? QRect(150, 150, 100, 100) : QRect());

        EXPECT_THAT(paint(), ElementsAreArray(row.journal));
        EXPECT_THAT(icons(), ElementsAreArray(row.icons));
    }
}

TEST_F(PoiLayerTest, labels_use_the_layers_font_and_colours)
{
    addLocal(poiEntry("p1", 2, 2, "Desk"));
    // Called for its effect on the recorder; the returned journal has no fonts or colours.
    paint();
    ASSERT_EQ(painter_.texts().size(), 1u);
    const auto& text = painter_.texts().front();
    EXPECT_EQ(text.textColor, 0xFF000000u);
    // The colours are ARGB: alpha 0x66 is 102 of 255, a grey background at 40 percent, while text
    // and border are opaque black.
    EXPECT_EQ(text.backgroundColor, 0x66999999u);
    EXPECT_EQ(text.borderColor, 0xFF000000u);
    ASSERT_NE(text.font, nullptr);
    EXPECT_EQ(text.font->family(), L"Segoe UI");
    EXPECT_EQ(text.font->pointSize(), 9.0);
}

TEST_F(PoiLayerTest, a_hidden_layer_draws_nothing_and_shows_no_arrows_but_still_finds_pois)
{
    addLocal(poiEntry("p1", 2, 2, "Desk"));
    layer().setVisible(false);

    EXPECT_THAT(paint(), IsEmpty());
    EXPECT_THAT(layer().objects(view_.frontEnd()), IsEmpty());
    std::string id;
    // The icon covers rows 168 to 199, so y = 199 is its last row. Hiding the layer stops the
    // drawing but not the hit test.
    EXPECT_TRUE(layer().poiAt(&id, QPoint(200, 199)));
    EXPECT_EQ(id, "p1");
}

TEST_F(PoiLayerTest, hit_tests_use_the_normal_icon_and_the_smallest_id_wins)
{
    // "b" is added first, so the hit on "a" in the overlap comes from the id and not from the
    // order of adding. The icon of b covers x 188 to 211; a stands at pixel 205 and its icon
    // covers 193 to 216, which puts 217 just outside.
    addLocal(poiEntry("b", 2, 2));
    addLocal(poiEntry("a", 2.05, 2));
    const struct {
        const char* label;
        QPoint at;
        bool hit;
        std::string id;
    } rows[] = {
        {"overlap: smallest id", QPoint(200, 190), true, "a"},
        {"only b's icon", QPoint(189, 190), true, "b"},
        {"left edge is inside", QPoint(188, 168), true, "b"},
        {"right edge is outside", QPoint(217, 190), false, ""},
        {"the position itself is below the icon", QPoint(200, 200), false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // A miss must return false and leave the output string as it was, which this marker shows.
        std::string id = "untouched";
        EXPECT_EQ(layer().poiAt(&id, row.at), row.hit);
        EXPECT_EQ(id, row.hit ? row.id : "untouched");
    }

    layer().highlightPoiAt(&rows[0].at);
    EXPECT_EQ(layer().highlightedPoiId(), "a");
    // Pointing at an empty spot clears the highlight instead of keeping the last one.
    const QPoint empty(10, 10);
    layer().highlightPoiAt(&empty);
    EXPECT_EQ(layer().highlightedPoiId(), "");
}

TEST_F(PoiLayerTest, a_rubber_band_takes_the_pois_whose_position_lies_inside)
{
    // At 100 pixels per metre a lies at pixel (100, 100) and b at (300, 300). A band from 0 with
    // width 100 covers x 0 to 99, so a falls just outside it.
    addLocal(poiEntry("a", 1, 1));
    addLocal(poiEntry("b", 3, 3));
    const struct {
        const char* label;
        QRect band;
        std::set<std::string> ids;
    } rows[] = {
        {"around a", QRect(50, 50, 100, 100), {"a"}},
        {"around both", QRect(0, 0, 400, 400), {"a", "b"}},
        {"right edge excluded", QRect(0, 0, 100, 400), {}},
        {"zero width", QRect(100, 0, 0, 400), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The stale id must be gone afterwards, even for a band of zero width: the result replaces
        // the set's contents and is not added to them.
        std::set<std::string> ids{"stale"};
        layer().poisInRect(&ids, row.band);
        EXPECT_EQ(ids, row.ids);
    }
}

TEST_F(PoiLayerTest, reconnecting_keeps_one_arrow_object_for_the_live_view_only)
{
    addLocal(poiEntry("a", 1, 1));
    addLocal(poiEntry("b", 3, 3));
    // Each round removes and attaches again; an object left behind by one of them would show up as
    // a second "arrows" entry below.
    for (int reconnect = 0; reconnect < 3; ++reconnect) {
        layer().removeRobotObjects(view_.frontEnd());
        layer().attachRobot(&data(), view_.frontEnd());
    }
    FakeView other;
    // Attaching and removing a second view must not disturb the objects of the first.
    layer().attachRobot(&data(), other.frontEnd());
    layer().removeRobotObjects(other.frontEnd());
    layer().update(&data(), view_.frontEnd());

    // One object carries the arrows of both POIs, hence one pair with two flags and not two pairs.
    EXPECT_THAT(shownArrows(view_), ElementsAre(Pair("arrows", SizeIs(2))));
    EXPECT_THAT(shownArrows(other), IsEmpty());

    layer().clearObjects();
    EXPECT_THAT(shownArrows(view_), IsEmpty());
}

TEST_F(PoiLayerTest, switching_arrows_off_hides_them_at_the_next_frame)
{
    addLocal(poiEntry("a", 1, 1));
    layer().setArrowVisible(false);
    layer().update(&data(), view_.frontEnd());

    // The object stays in the view with its arrow flagged as not shown. A hidden layer differs: it
    // returns no objects at all.
    EXPECT_THAT(shownArrows(view_), ElementsAre(Pair("arrows", ElementsAre(false))));
}

TEST_F(PoiLayerTest, a_frame_with_changed_pois_announces_them)
{
    int announced = 0;
    QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigUpdatePois, [&] { ++announced; });
    // A frame without the changed flag must stay silent, so the count rises only with the second
    // update.
    layer().update(&data(), view_.frontEnd());
    EXPECT_EQ(announced, 0);
    data().poisChanged = true;
    layer().update(&data(), view_.frontEnd());
    EXPECT_EQ(announced, 1);
}

TEST_F(PoiLayerTest, overlay_screenshot_of_an_office_floor_with_a_selected_and_a_hovered_poi)
{
    // The image of 800 by 600 pixels holds 8 by 6 metres, and all positions lie within it. Two
    // names are longer than 15 characters, so the picture also shows cut labels.
    const struct {
        const char* id;
        double x, y;
        const char* name;
    } pois[] = {
        {"p01", 1.0, 1.2, "Reception"},        {"p02", 2.6, 1.0, "Meeting room Orion north"},
        {"p03", 4.4, 1.3, "Kitchen"},          {"p04", 6.2, 1.1, "Charging bay"},
        {"p05", 1.2, 3.0, "Table 1"},          {"p06", 2.8, 3.2, "Table 2"},
        {"p07", 4.5, 3.0, "Table 3"},          {"p08", 6.3, 3.3, "Disinfection station east wing"},
        {"p09", 1.1, 5.0, "Parking"},          {"p10", 3.0, 5.2, "Queue 1"},
        {"p11", 4.8, 5.0, "Refill"},           {"p12", 6.6, 5.4, "Room 204"},
    };
    for (const auto& poi : pois) addLocal(poiEntry(poi.id, poi.x, poi.y, poi.name));
    plugin_->selectPois({"p06"}, false);
    layer().setHighlightedPoiId("p11");

    QImage overlay(800, 600, QImage::Format_ARGB32);
    QPainter painter(&overlay);
    paintOfficePlan(painter);
    // The real painter replaces the recorder here, so actual pixels are drawn. The plan is painted
    // first and ends up beneath the icons and labels.
    Layer2dPainter kit(&painter, overlay.rect());
    for (const auto& registered : layers_->layers()) registered->paintOverlay(&data(), &kit);
    // Painting on the image has to be finished before its pixels are read and it is saved.
    painter.end();

    // The normal icon's blue stands on Reception, the hover icon's green on Refill.
    EXPECT_EQ(QColor(overlay.pixel(100, 120 - 28)).blue(), 244);
    // Refill at (4.8, 5.0) is pixel (480, 500), and its icon starts 32 rows higher, at 468. The
    // sample at row 472 is thus inside the icon, 4 rows below its top.
    EXPECT_EQ(QColor(overlay.pixel(480, 500 - 28)).green(), 175);
    ASSERT_TRUE(overlay.save(screenshotPath("poi_layer_overlay.png")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
