// The POI workmodes under scripted mouse events on the plug-in of this
// process over the host's workspace.
#include "poi/workmodes/create_poi_workmodes.h"
#include "poi/workmodes/edit_poi_workmode.h"
#include "poi/workmodes/move_poi_workmode.h"
#include "poi/workmodes/select_poi_workmode.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "poi/layer/poi_layer.h"

#include "core/metadata_json.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

WorkmodeMouseEvent left(QPoint at, float mapX = 0, float mapY = 0)
{
    WorkmodeMouseEvent event;
    event.button = WorkmodeMouseButton::Left;
    event.x = at.x();
    event.y = at.y();
    event.mapX = mapX;
    event.mapY = mapY;
    event.mapValid = true;
    return event;
}

class PoiWorkmodesTest : public PoiPluginFixture {
protected:
    PoiWorkmodesTest()
    {
        QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigReqCreateNewPoi,
                         [this](const core::Pose& pose, const core::Metadata& metadata) {
                             requested_.push_back({pose, metadata});
                         });
    }
    QPoint pixelOf(double x, double y)
    {
        QPoint at;
        EXPECT_TRUE(host_.workspace->mapToScreen(MapPoint{float(x), float(y)}, at));
        return at;
    }
    std::set<std::string> selected()
    {
        std::set<std::string> ids;
        for (const auto& poi : plugin_->selectedPois()) ids.insert(poi.first);
        return ids;
    }

    std::vector<std::pair<core::Pose, core::Metadata>> requested_;
};

TEST_F(PoiWorkmodesTest, only_a_click_at_the_pressed_pixel_creates)
{
    CreatePoiWorkmode create(plugin_);
    EXPECT_TRUE(create.onMousePress(left({10, 10})));
    EXPECT_FALSE(create.onMouseRelease(left({12, 10})));
    EXPECT_TRUE(requested_.empty());
    create.onMousePress(left({10, 10}));
    EXPECT_TRUE(create.onMouseRelease(left({10, 10}, 1.5f, -2.f)));
    ASSERT_EQ(requested_.size(), 1u);
    EXPECT_EQ(requested_[0].first.x, 1.5);
    EXPECT_EQ(requested_[0].first.y, -2);
    WorkmodeMouseEvent right = left({10, 10});
    right.button = WorkmodeMouseButton::Right;
    EXPECT_FALSE(create.onMousePress(right));
}

TEST_F(PoiWorkmodesTest, a_queue_workmode_creates_one_poi_numbered_after_its_queue)
{
    for (const auto& [id, attached, sequence] :
         {std::tuple{"q1", "park", 2}, std::tuple{"q2", "park", 5}, std::tuple{"q3", "other", 9}}) {
        core::PoseEntry queue = poiEntry(id);
        queue.metadata["type"] = "QUEUE";
        queue.metadata["attached_id"] = attached;
        core::setTyped(queue.metadata, "sequence", int32_t{sequence});
        addLocal(queue);
    }
    CreateQueuePoiWorkmode queue(plugin_, "park");
    for (int i = 0; i < 2; ++i) {
        queue.onMousePress(left({5, 5}));
        EXPECT_TRUE(queue.onMouseRelease(left({5, 5})));
    }
    ASSERT_EQ(requested_.size(), 1u);
    const core::Metadata& metadata = requested_[0].second;
    EXPECT_EQ(metadata.at("type"), "QUEUE");
    EXPECT_EQ(metadata.at("sequence"), "6\n");
    EXPECT_EQ(metadata.at("attached_id"), "park");

    CreateQueuePoiWorkmode unattached(plugin_);
    unattached.onMousePress(left({5, 5}));
    EXPECT_TRUE(unattached.onMouseRelease(left({5, 5})));
    EXPECT_EQ(requested_.size(), 1u);
}

TEST_F(PoiWorkmodesTest, a_rubber_band_from_any_corner_selects_the_same_pois)
{
    addLocal(poiEntry("a", 0, 0));
    addLocal(poiEntry("b", 1, 1));
    addLocal(poiEntry("far", 5, 5));
    const QPoint a = pixelOf(0, 0);
    const QPoint b = pixelOf(1, 1);
    const QRect band = QRect(a, b).normalized().adjusted(-5, -5, 5, 5);
    for (const auto& [from, to] : {std::pair{band.topLeft(), band.bottomRight()},
                                   std::pair{band.bottomRight(), band.topLeft()},
                                   std::pair{band.topRight(), band.bottomLeft()},
                                   std::pair{band.bottomLeft(), band.topRight()}}) {
        plugin_->clearSelectedPois();
        SelectPoiWorkmode select(plugin_);
        select.onMousePress(left(from));
        EXPECT_TRUE(select.onMouseDrag(left(to), {}));
        EXPECT_TRUE(select.onMouseRelease(left(to)));
        EXPECT_EQ(selected(), (std::set<std::string>{"a", "b"}));
    }
    plugin_->clearSelectedPois();
    SelectPoiWorkmode select(plugin_);
    select.onMousePress(left(a));
    select.onMouseRelease(left(a));
    EXPECT_TRUE(selected().empty());
}

TEST_F(PoiWorkmodesTest, a_move_drag_shifts_every_selected_poi_and_ends_both_workmodes)
{
    addLocal(poiEntry("a", 0, 0));
    addLocal(poiEntry("b", 1, 1));
    addLocal(poiEntry("c", 3, 3));
    host_.workspace->pushWorkmode(boost::make_shared<SelectPoiWorkmode>(plugin_));
    plugin_->selectPois({"a", "b"}, false);
    auto move = boost::make_shared<MovePoiWorkmode>(plugin_);
    host_.workspace->pushWorkmode(move);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::SizeAll);
    move->onMousePress(left({0, 0}, 1, 1));
    move->onMouseDrag(left({5, 0}, 1.25f, 1.5f), {});
    move->onMouseDrag(left({9, 0}, 1.5f, 2.f), {});
    EXPECT_TRUE(move->onMouseRelease(left({9, 0}, 1.5f, 2.f)));
    EXPECT_THAT(robot().journalOf({"editPoi"}), ElementsAre("editPoi a 0.5 1 0", "editPoi b 1.5 2 0"));
    EXPECT_EQ(data().pois.at("c").pose.x, 3);
    EXPECT_FALSE(host_.workspace->findWorkmode(MovePoiWorkmode::workmodeId));
    EXPECT_FALSE(host_.workspace->findWorkmode(SelectPoiWorkmode::workmodeId));
    EXPECT_TRUE(plugin_->selectedPois().empty());
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::Arrow);
}

TEST_F(PoiWorkmodesTest, leaving_the_edit_workmode_drops_the_highlight)
{
    addLocal(poiEntry("a", 1, 1));
    host_.workspace->pushWorkmode(boost::make_shared<EditPoiWorkmode>(plugin_, false));
    plugin_->getLayer()->setHighlightedPoiId("a");
    host_.workspace->removeWorkmode(EditPoiWorkmode::workmodeId);
    EXPECT_EQ(plugin_->getLayer()->highlightedPoiId(), "");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
