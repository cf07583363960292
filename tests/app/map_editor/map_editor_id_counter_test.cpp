/*
 * Checks how line ids that are repeated or zero get replaced, each list being judged by itself
 * while fresh ids come from one shared counter.
 */
#include "map_editor/map_editor_id_counter.h"

#include "controller/data_model/robot_map_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

::testing::Matcher<const core::Line&> hasId(int32_t id)
{
    return ::testing::Field(&core::Line::id, id);
}

TEST(MapEditorIdCounter, repeats_within_one_list_and_zero_ids_take_fresh_ids_after_the_largest)
{
    RobotMapData data;
    // The largest id is 5, so the second 5 becomes 6 and the 0 becomes 7.
    data.virtualWalls = {core::Line{0, 0, 1, 0, 5}, core::Line{0, 1, 1, 1, 5}, core::Line{0, 2, 1, 2, 0}};
    // A track may share a wall's id: each list is its own.
    data.virtualTracks = {core::Line{0, 0, 1, 0, 5}, core::Line{0, 1, 1, 1, 2}};
    MapEditorIdCounter ids;
    // Sync comes first: it tells the counter which ids are taken.
    ids.sync(data);
    ids.renumberRepeatedLineIds(data);
    EXPECT_THAT(data.virtualWalls, ElementsAre(hasId(5), hasId(6), hasId(7)));
    EXPECT_THAT(data.virtualTracks, ElementsAre(hasId(5), hasId(2)));
    EXPECT_EQ(ids.next(), 8u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
