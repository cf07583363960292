// The POI workmodes under scripted mouse events on the plug-in of this
// process over the fake workspace.
#include "poi/workmodes/create_poi_workmodes.h"
#include "poi/workmodes/edit_poi_workmode.h"
#include "poi/workmodes/move_poi_workmode.h"
#include "poi/workmodes/select_poi_workmode.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "poi/layer/poi_layer.h"
#include "support/app/fake_view.h"

#include "core/metadata_json.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

// Feeds the workmodes hand-made mouse events and checks the effects on the plug-in, the fake robot
// and the fake workspace. The events built here carry a screen pixel and a map position that are
// set independently, so a case can leave the map position at zero where only the pixel matters.
// Outcomes are read from the plug-in's signals, its selection and highlight, the robot's data and
// call journal, and the workspace's cursor. Cases about entering or leaving a workmode push it on
// the workspace; the others call its handlers directly.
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
    // Creation requests are recorded here instead of being answered, so a case can count them and
    // inspect the pose and metadata each one carries.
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
    // Reduces the selection to its ids, so comparisons depend neither on order nor on the entries'
    // contents.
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
    // Releasing two pixels away from the press counts as no click: the release is not consumed and
    // no request goes out.
    EXPECT_FALSE(create.onMouseRelease(left({12, 10})));
    EXPECT_TRUE(requested_.empty());
    create.onMousePress(left({10, 10}));
    EXPECT_TRUE(create.onMouseRelease(left({10, 10}, 1.5f, -2.f)));
    ASSERT_EQ(requested_.size(), 1u);
    // 1.5 and -2 are exact in float as well as double, so plain equality holds after the
    // conversion from the event's float coordinates.
    EXPECT_EQ(requested_[0].first.x, 1.5);
    EXPECT_EQ(requested_[0].first.y, -2);
    WorkmodeMouseEvent right = left({10, 10});
    right.button = WorkmodeMouseButton::Right;
    EXPECT_FALSE(create.onMousePress(right));
}

TEST_F(PoiWorkmodesTest, a_queue_workmode_creates_one_poi_numbered_after_its_queue)
{
    // Two queues hang on "park" with sequences 2 and 5, one on "other" with 9. The next number for
    // "park" is therefore 5 + 1 = 6; a result of 10 would mean the foreign queue was counted, and
    // 3 would mean the highest was not taken.
    for (const auto& [id, attached, sequence] :
         {std::tuple{"q1", "park", 2}, std::tuple{"q2", "park", 5}, std::tuple{"q3", "other", 9}}) {
        core::PoseEntry queue = poiEntry(id);
        queue.metadata["type"] = "QUEUE";
        queue.metadata["attached_id"] = attached;
        core::setTyped(queue.metadata, "sequence", int32_t{sequence});
        addLocal(queue);
    }
    CreateQueuePoiWorkmode queue(plugin_, "park");
    // The second click is still consumed, yet only one request may come out of both.
    for (int i = 0; i < 2; ++i) {
        queue.onMousePress(left({5, 5}));
        EXPECT_TRUE(queue.onMouseRelease(left({5, 5})));
    }
    ASSERT_EQ(requested_.size(), 1u);
    const core::Metadata& metadata = requested_[0].second;
    EXPECT_EQ(metadata.at("type"), "QUEUE");
    // The typed metadata value is stored as text with a trailing newline, which is part of the
    // expected string.
    EXPECT_EQ(metadata.at("sequence"), "6\n");
    EXPECT_EQ(metadata.at("attached_id"), "park");

    // With no id to attach to, the click is consumed but requests nothing, so the count stays at
    // 1.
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
    // The two POIs lie 100 pixels apart on each axis. Normalising makes the rectangle valid
    // whichever way the screen's y axis runs, and the 5 pixel margin keeps both points off the
    // band's edge while "far" stays well outside.
    const QRect band = QRect(a, b).normalized().adjusted(-5, -5, 5, 5);
    for (const auto& [from, to] : {std::pair{band.topLeft(), band.bottomRight()},
                                   std::pair{band.bottomRight(), band.topLeft()},
                                   std::pair{band.topRight(), band.bottomLeft()},
                                   std::pair{band.bottomLeft(), band.topRight()}}) {
        // Without this, a later direction could pass on the selection left by the one before.
        plugin_->clearSelectedPois();
        SelectPoiWorkmode select(plugin_);
        select.onMousePress(left(from));
        EXPECT_TRUE(select.onMouseDrag(left(to), {}));
        EXPECT_TRUE(select.onMouseRelease(left(to)));
        EXPECT_EQ(selected(), (std::set<std::string>{"a", "b"}));
    }
    plugin_->clearSelectedPois();
    // A press and release without a drag selects nothing, even right on the pixel of "a".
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
    // The case keeps its own pointer because the release removes the workmode from the workspace
    // while its handler is still being called.
    auto move = boost::make_shared<MovePoiWorkmode>(plugin_);
    host_.workspace->pushWorkmode(move);
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::SizeAll);
    // The shift runs from the press at (1, 1) to the release at (1.5, 2), which is (0.5, 1).
    // Adding up the offset of each drag event would give 0.75 in x instead, since the first one is
    // already 0.25 away from the press.
    move->onMousePress(left({0, 0}, 1, 1));
    move->onMouseDrag(left({5, 0}, 1.25f, 1.5f), {});
    move->onMouseDrag(left({9, 0}, 1.5f, 2.f), {});
    EXPECT_TRUE(move->onMouseRelease(left({9, 0}, 1.5f, 2.f)));
    // The exact list also shows that the robot gets one edit per selected POI, and none for the
    // intermediate drag positions.
    EXPECT_THAT(robot().journalOf({"editPoi"}), ElementsAre("editPoi a 0.5 1 0", "editPoi b 1.5 2 0"));
    EXPECT_EQ(data().pois.at("c").pose.x, 3);
    EXPECT_FALSE(host_.workspace->findWorkmode(MovePoiWorkmode::workmodeId));
    EXPECT_FALSE(host_.workspace->findWorkmode(SelectPoiWorkmode::workmodeId));
    EXPECT_TRUE(plugin_->selectedPois().empty());
    EXPECT_EQ(host_.workspace->cursorShape(), WorkspaceCursor::Arrow);
}

TEST_F(PoiWorkmodesTest, the_edit_workmode_highlights_what_it_hovers_until_it_leaves)
{
    FakeView view;
    plugin_->getLayer()->attachRobot(&data(), view.frontEnd());
    // Its icon stands on pixel (200, 200).
    addLocal(poiEntry("a", 2, 2));
    auto edit = boost::make_shared<EditPoiWorkmode>(plugin_, false);
    host_.workspace->pushWorkmode(edit);
    // The hover sets the highlight but leaves the move event unconsumed, over a POI as well as
    // beside it.
    EXPECT_FALSE(edit->onMouseMove(left({200, 199})));
    EXPECT_EQ(plugin_->getLayer()->highlightedPoiId(), "a");
    EXPECT_FALSE(edit->onMouseMove(left({300, 300})));
    EXPECT_EQ(plugin_->getLayer()->highlightedPoiId(), "");
    // Highlights "a" again first, so that removing the workmode has something to clear.
    edit->onMouseMove(left({200, 199}));
    host_.workspace->removeWorkmode(EditPoiWorkmode::workmodeId);
    EXPECT_EQ(plugin_->getLayer()->highlightedPoiId(), "");
}

TEST_F(PoiWorkmodesTest, a_click_on_a_poi_edits_it_or_moves_it_to_the_robot)
{
    FakeView view;
    plugin_->getLayer()->attachRobot(&data(), view.frontEnd());
    addLocal(poiEntry("a", 2, 2));
    data().pose = core::Pose{5, 6, 0, 1, 0, 0};
    // The flag picks what a click does: true writes the robot's pose into the POI, false asks for
    // the POI to be edited through the signal.
    EditPoiWorkmode byPosition(plugin_, true);
    byPosition.onMousePress(left({200, 199}));
    EXPECT_TRUE(byPosition.onMouseRelease(left({200, 199})));
    EXPECT_EQ(data().pois.at("a").pose, data().pose);
    byPosition.onMousePress(left({300, 300}));
    EXPECT_FALSE(byPosition.onMouseRelease(left({300, 300})));

    std::vector<QString> edits;
    QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigReqEditPoi,
                     [&edits](QString id) { edits.push_back(id); });
    // "b" takes the place of "a", which is erased, so the same pixel can only hit "b".
    addLocal(poiEntry("b", 2, 2));
    data().pois.erase("a");
    EditPoiWorkmode edit(plugin_, false);
    edit.onMousePress(left({200, 199}));
    EXPECT_TRUE(edit.onMouseRelease(left({200, 199})));
    EXPECT_EQ(edits, std::vector<QString>{"b"});
}

TEST_F(PoiWorkmodesTest, cursor_codes)
{
    const auto cursorAfter = [this](const boost::shared_ptr<IWorkmode>& workmode) {
        // Starting from no workmodes makes the second cursor of the pair the one left when nothing
        // else is active.
        host_.workspace->resetWorkmodes();
        host_.workspace->pushWorkmode(workmode);
        const WorkspaceCursor active = host_.workspace->cursorShape();
        host_.workspace->removeWorkmode(workmode->id());
        return std::pair{active, host_.workspace->cursorShape()};
    };
    using C = WorkspaceCursor;
    EXPECT_EQ(cursorAfter(boost::make_shared<CreatePoiWorkmode>(plugin_)), std::pair(C::PointingHand, C::Arrow));
    EXPECT_EQ(cursorAfter(boost::make_shared<CreateQueuePoiWorkmode>(plugin_)), std::pair(C::PointingHand, C::Arrow));
    EXPECT_EQ(cursorAfter(boost::make_shared<MovePoiWorkmode>(plugin_)), std::pair(C::SizeAll, C::Arrow));
    // Leaving the move workmode over the select workmode restores the select cross.
    host_.workspace->pushWorkmode(boost::make_shared<SelectPoiWorkmode>(plugin_));
    host_.workspace->pushWorkmode(boost::make_shared<MovePoiWorkmode>(plugin_));
    host_.workspace->removeWorkmode(MovePoiWorkmode::workmodeId);
    EXPECT_EQ(host_.workspace->cursorShape(), C::Cross);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
