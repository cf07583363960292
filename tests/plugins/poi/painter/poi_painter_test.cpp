// The map editor's POI editor: drawn into an image through a flipped canvas
// of 50 view units per metre, and its three dialogs through scripted runs.
#include "poi/painter/poi_painter.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "support/app/fake_map_editor_view.h"
#include "support/app/screenshot.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Three POIs whose headings point in different directions: "a" at the origin with yaw 0, "b" at
// (1, 1) with pi/2 and "c" at (-1, 1) with pi. "c" is made without a display name.
class PoiPainterTest : public PoiPluginFixture {
protected:
    PoiPainterTest()
    {
        addLocal(poiEntry("a", 0, 0, "Reception"));
        core::PoseEntry b = poiEntry("b", 1, 1, "Room 101");
        b.pose.yaw = M_PI / 2;
        addLocal(b);
        core::PoseEntry c = poiEntry("c", -1, 1);
        c.pose.yaw = M_PI;
        addLocal(c);
        // Comes after the last addLocal, as the painter is handed its data through update and
        // draws from that.
        painter_->update(&data());
    }
    // White, the canvas's centre at (100, 100), y up.
    QImage draw()
    {
        // With 50 view units per metre and y flipped, a POI at (x, y) lands on pixel (100 + 50x,
        // 100 - 50y). So "b" at (1, 1) is found at (150, 50) and "c" at (-1, 1) at (50, 50).
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        canvas.translate(100, 100);
        canvas.scale(1, -1);
        painter_->paint(&canvas);
        return image;
    }
    // White fails on its green of 255, and dark pixels fail on red. The wide green limit still
    // accepts red that is partly blended with white at an edge.
    static bool reddish(const QImage& image, int x, int y)
    {
        const QColor pixel = image.pixelColor(x, y);
        return pixel.red() > 200 && pixel.green() < 230;
    }

    // Initialised before the constructor body runs, so the update there already has a painter.
    // plugin_ comes from the base and exists by then.
    boost::shared_ptr<PoiPainter> painter_ =
        PoiPainter::create(boost::make_shared<FakeMapEditorView>(), plugin_);
};

TEST_F(PoiPainterTest, each_poi_gets_a_dot_and_a_heading_line_and_an_update_without_data_drops_only_the_dots)
{
    const QImage image = draw();
    // Dots beside the heading lines; lines along +x for yaw 0, +y for pi/2, -x for pi.
    EXPECT_TRUE(reddish(image, 100, 103));
    // Three pixels below the centre of "b" at (150, 50), and so off its heading line, which runs
    // upwards. The line itself is probed 20 pixels above the centre, at (150, 30), and (170, 50)
    // must be white because nothing points right from there.
    EXPECT_TRUE(reddish(image, 150, 53));
    EXPECT_TRUE(reddish(image, 50, 53));
    EXPECT_TRUE(reddish(image, 120, 100));
    EXPECT_TRUE(reddish(image, 150, 30));
    EXPECT_TRUE(reddish(image, 30, 50));
    EXPECT_FALSE(reddish(image, 100, 80));
    EXPECT_FALSE(reddish(image, 170, 50));

    // The heading lines outlive the null update, so a painter that has lost its data still draws
    // the last headings it was given.
    painter_->update(nullptr);
    const QImage lines = draw();
    EXPECT_FALSE(reddish(lines, 100, 103));
    EXPECT_TRUE(reddish(lines, 120, 100));
    EXPECT_TRUE(reddish(lines, 150, 30));
}

TEST_F(PoiPainterTest, queue_pois_keep_their_attached_id_and_become_queue)
{
    core::PoseEntry entry;
    entry.metadata["attached_id"] = "park";
    // A type set beforehand, to show that it is overwritten with QUEUE while attached_id passes
    // through unchanged.
    entry.metadata["type"] = "ROOM";
    prompts_->answerDialog(QDialog::Accepted);
    ASSERT_TRUE(painter_->createQueuePoi(core::Pose{}, &entry));
    EXPECT_EQ(entry.metadata.at("type"), "QUEUE");
    EXPECT_EQ(entry.metadata.at("attached_id"), "park");
    EXPECT_EQ(entry.metadata.at("display_name"), "unnamed");
}

TEST_F(PoiPainterTest, a_cancelled_create_returns_the_prepared_record)
{
    core::PoseEntry entry;
    core::Pose at;
    at.x = 2;
    // No answer is scripted, and such a run counts as cancelled. The entry is filled in all the
    // same, so callers must go by the return value and not by whether the entry has a name.
    EXPECT_FALSE(painter_->createPoi(at, &entry));
    EXPECT_EQ(entry.name.size(), 36u);
    EXPECT_EQ(entry.pose.x, 2);
    EXPECT_EQ(entry.metadata.at("display_name"), "unnamed");
}

TEST_F(PoiPainterTest, edits_keep_the_id_read_only_and_new_pois_may_not_take_a_cached_id)
{
    prompts_->actOnDialog([](QDialog& dialog) {
        // The field is found by its Qt object name, so renaming it in the form breaks both dialog
        // scripts here.
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("lnedtPoiId")->isReadOnly());
        return int(QDialog::Rejected);
    });
    core::PoseEntry edited = data().pois.at("a");
    EXPECT_FALSE(painter_->editPoi(&edited));

    prompts_->actOnDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("lnedtPoiId")->setText("b");
        dialog.accept();
        // Returns what the dialog made of accept() instead of a fixed Accepted. With the id "b"
        // already cached the dialog does not close as accepted, and its result stays at rejected.
        return dialog.result();
    });
    core::PoseEntry created;
    EXPECT_FALSE(painter_->createPoi(core::Pose{}, &created));
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    EXPECT_EQ(prompts_->boxes()[0].text, "duplicated POI ID: b");
}

TEST_F(PoiPainterTest, screenshot_over_a_small_map)
{
    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(QColor(205, 205, 205));
    QPainter canvas(&image);
    canvas.fillRect(QRect(20, 20, 280, 200), Qt::white);
    canvas.setPen(QPen(Qt::black, 3));
    canvas.drawRect(QRect(20, 20, 280, 200));
    canvas.drawLine(160, 20, 160, 120);
    // The same flip as in draw(), now with the origin at the middle of the drawn room: "b" lands
    // at (210, 70).
    canvas.translate(160, 120);
    canvas.scale(1, -1);
    painter_->paint(&canvas);
    // The painter has to let go of the image before it is turned into a pixmap.
    canvas.end();
    QLabel view;
    view.setPixmap(QPixmap::fromImage(image));
    view.resize(image.size());
    EXPECT_FALSE(saveScreenshot(view, "map_editor_pois").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
