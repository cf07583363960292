/*
 * Drives the map synchronisation one poll at a time against a robot that answers inline, with a
 * stepped clock in place of real time. A full synchronisation is requested, at once or after a
 * delay, and carried out by a later poll: it reads the known area, clears the map kinds and
 * fetches each kind tile by tile. The same poll issues the regular map items through the recording
 * table, which notes the window current at each issue. The request stays pending until the fetch
 * has succeeded, so a missing area or a connection error leaves it for the next poll.
 */
#include "controller/map_synchronisation.h"

#include "app/controller/recording_table.h"
#include "features/location_provider/bitmap_map.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/stepped_time.h"

#include <boost/make_shared.hpp>
#include <boost/optional.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

namespace lp = features::location_provider;
namespace pilot_deck = ::vemo::kairon::pilot_deck;
using core::RectangleF;
using Item = UpdateInfoItem;

std::string text(const RectangleF& area)
{
    auto number = [](float value) {
        std::string out = std::to_string(value);
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.')
            out.pop_back();
        return out;
    };
    return number(area.x) + "," + number(area.y) + " " + number(area.width) + "x" + number(area.height);
}

// Gives a future that already holds its value, so code waiting on it continues at once and a poll
// completes on the test's own thread.
template <typename T>
boost::shared_future<T> ready(T value)
{
    boost::promise<T> promise;
    promise.set_value(std::move(value));
    return promise.get_future().share();
}

// A robot that answers at once: its known area (none: no answer) and each map
// tile, a 2 x 2 bitmap at the resolution of its kind unless the script throws.
struct MapRobot {
    MapRobot()
    {
        QObject::connect(&agent, &pilot_deck::NrvnRobotControllerSignalAgent::signalClearMap,
                         [this](lp::MapKind kind) { cleared.push_back(static_cast<int>(kind)); });
    }

    lp::Map tile(lp::MapKind kind, const RectangleF& area)
    {
        // Noted before the script may throw, so a failed attempt is listed as well.
        tiles[static_cast<int>(kind)].push_back(text(area));
        if (failTile)
            failTile();
        // Four cells fill the 2 x 2 bitmap. Its resolution is the part that matters later, since
        // the windows of the polled maps are aligned to it.
        lp::BitmapMap map;
        map.setMapData(core::Vector2f(area.x, area.y), Eigen::Vector2i(2, 2), resolutions[static_cast<int>(kind)],
                       {1, 2, 3, 4}, 7);
        return lp::Map(map);
    }

    const boost::shared_ptr<pilotdeck::test::SteppedTime> clock =
        boost::make_shared<pilotdeck::test::SteppedTime>(std::chrono::hours(1));
    pilot_deck::NrvnRobotControllerSignalAgent agent;
    boost::optional<RectangleF> knownArea;
    int knownAreaAsked = 0;
    // Keyed by the number of the map kind. Kind 30 alone has 2 m cells, so a window aligned with
    // another kind's resolution shows up as a wrong text.
    std::map<int, float> resolutions{{0, 1.0f}, {10, 1.0f}, {30, 2.0f}};
    std::function<void()> failTile;
    core::Pose pose;
    std::vector<int> cleared;
    std::map<int, std::vector<std::string>> tiles;
    // The window lambda names maps, which is declared below. That works because it runs only when
    // an item is issued, after construction; maps in turn needs the table, agent and clock to
    // exist already.
    RecordingTable recording{[this] { return maps.mapRequestWindow(); }};
    MapSynchronisation maps{MapSynchronisation::Robot{[this] {
                                                          ++knownAreaAsked;
                                                          // A default-constructed future is invalid and stands
                                                          // for a robot that gave no answer, which differs
                                                          // from an answer with an empty area.
                                                          return knownArea ? ready(*knownArea)
                                                                           : boost::shared_future<RectangleF>();
                                                      },
                                                      [this](lp::MapType, const RectangleF& area, lp::MapKind kind) {
                                                          return ready(tile(kind, area));
                                                      },
                                                      [this] { return pose; }, [] { return true; }, {}, {}},
                            recording.table, agent, clock};
};

TEST(MapSynchronisation, full_synchronisation_fetches_the_known_area_in_tiles_and_aligns_later_windows_to_it)
{
    MapRobot robot;
    robot.knownArea = RectangleF(-10, 5, 250, 120);
    robot.maps.requestFullMapSync();
    robot.maps.poll(false);

    EXPECT_EQ(robot.cleared, (std::vector<int>{0, 10, 30}));
    const std::vector<std::string> tiles{"-10,5 100x100",  "90,5 100x100",  "190,5 50x100",
                                         "-10,105 100x20", "90,105 100x20", "190,105 50x20"};
    for (const int kind : {0, 10, 30})
        EXPECT_EQ(robot.tiles[kind], tiles) << "kind " << kind;
    // In the step that did the full synchronisation the maker map is still issued once, while the
    // explorer map is left out.
    EXPECT_FALSE(robot.maps.isFullMapSyncPending());
    EXPECT_EQ(robot.recording.count(Item::MakerMap), 1);
    EXPECT_EQ(robot.recording.count(Item::ExplorerMap), 0);

    // Each polled map asks for the window set just before it, aligned to what its kind learnt.
    robot.pose.x = 0.5;
    robot.pose.y = 0.5;
    // Marks where the second poll begins. Items and windows are recorded together, so one index
    // fits both lists and entries of the first poll can be skipped.
    const size_t before = robot.recording.sent().size();
    robot.maps.poll(true);
    const auto sent = robot.recording.sent();
    const auto windows = robot.recording.windows();
    std::map<Item, std::string> asked;
    for (size_t i = before; i < sent.size(); ++i)
        asked.emplace(sent[i], text(windows[i]));
    // The texts fit windows reaching 8 m, or 30 m for the local one, each way from the pose at 0.5
    // and widened to whole cells. With 1 m cells -7.5 to 8.5 becomes -8 to 9, 17 wide; with 2 m
    // cells it becomes -8 to 10, 18 wide. Likewise -29.5 to 30.5 becomes -30 to 32, 62 wide.
    EXPECT_EQ(asked[Item::ExplorerMap], "-8,-8 17x17");
    EXPECT_EQ(asked[Item::HiddenMap], "-8,-8 18x18");
    EXPECT_EQ(asked[Item::LocalHiddenMap], "-30,-30 62x62");
    EXPECT_EQ(asked.count(Item::VirtualWall) + asked.count(Item::VirtualTrack) + asked.count(Item::RectangleAreaMap), 3u);
}

TEST(MapSynchronisation, a_known_area_that_is_missing_or_flat_fetches_nothing_and_the_request_stands)
{
    const std::pair<const char*, boost::optional<RectangleF>> cases[] = {
        {"no answer", boost::none},
        {"no width", RectangleF(0, 0, 0, 50)},
        {"no height", RectangleF(0, 0, 50, 0)},
    };
    for (const auto& [label, area] : cases) {
        SCOPED_TRACE(label);
        MapRobot robot;
        robot.knownArea = area;
        robot.maps.requestFullMapSync();
        robot.maps.poll(false);
        // Clearing must wait for a usable area: otherwise the maps would be emptied with nothing
        // fetched to fill them.
        EXPECT_TRUE(robot.cleared.empty());
        EXPECT_TRUE(robot.tiles.empty());
        EXPECT_TRUE(robot.maps.isFullMapSyncPending());
        // The rest of the map step still runs.
        EXPECT_EQ(robot.recording.count(Item::LocalHiddenMap), 1);
    }
}

// The UWB map asks for the known area as it is, read once per step: the full
// synchronisation's answer serves it too.
TEST(MapSynchronisation, uwb_polling_asks_for_the_unaligned_known_area_and_skips_without_one)
{
    // None of these values is a whole number, so rounding the window out to whole cells would
    // change its text.
    const RectangleF area(0.3f, -1.7f, 12.5f, 7.25f);
    // The last row separates the two users of the area: zero width fetches no tiles, yet the UWB
    // map is still requested with that same flat area. One read in the rows with a full
    // synchronisation shows that the answer is shared.
    const struct {
        const char* label;
        bool polling;
        bool fullSync;
        boost::optional<RectangleF> knownArea;
        int uwbRequests;
        int knownAreaAsked;
    } cases[] = {
        {"polling off", false, false, area, 0, 0},
        {"polling on", true, false, area, 1, 1},
        {"polling on, no known area", true, false, boost::none, 0, 1},
        {"polling on during a full synchronisation", true, true, area, 1, 1},
        {"polling on, full synchronisation over a flat area", true, true, RectangleF(0.3f, -1.7f, 0, 7.25f), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MapRobot robot;
        robot.knownArea = c.knownArea;
        robot.maps.setUwbMapPolling(c.polling);
        if (c.fullSync)
            robot.maps.requestFullMapSync();
        robot.maps.poll(true);
        EXPECT_EQ(robot.knownAreaAsked, c.knownAreaAsked);
        EXPECT_EQ(robot.recording.count(Item::UwbMap), c.uwbRequests);
        const auto sent = robot.recording.sent();
        if (c.uwbRequests == 1) {
            // The last map of the step, over the known area itself.
            ASSERT_EQ(sent.back(), Item::UwbMap);
            EXPECT_EQ(text(robot.recording.windows().back()), text(*c.knownArea));
        }
    }
}

// The delay is inclusive: at 1499 ms nothing happens, at 1500 ms the synchronisation runs. UWB
// polling is off here, so knownAreaAsked counts reads for the synchronisation alone. The request
// counts as pending from the moment it is made, not only once it is due.
TEST(MapSynchronisation, a_delayed_synchronisation_falls_due_on_the_status_clock)
{
    MapRobot robot;
    robot.knownArea = RectangleF(0, 0, 20, 20);
    robot.maps.requestFullMapSyncAfter(std::chrono::milliseconds(1500));
    EXPECT_TRUE(robot.maps.isFullMapSyncPending());
    robot.maps.poll(false);
    robot.clock->step(std::chrono::milliseconds(1499));
    robot.maps.poll(false);
    EXPECT_EQ(robot.knownAreaAsked, 0);
    robot.clock->step(std::chrono::milliseconds(1));
    robot.maps.poll(false);
    EXPECT_EQ(robot.cleared, (std::vector<int>{0, 10, 30}));
    EXPECT_FALSE(robot.maps.isFullMapSyncPending());
}

// The exception must leave poll() so that the caller learns of the broken connection. The second
// poll succeeds without a new request, which shows that the pending mark is dropped only after the
// tiles have arrived.
TEST(MapSynchronisation, a_connection_error_on_a_tile_passes_to_the_caller_and_the_request_stands)
{
    MapRobot robot;
    robot.knownArea = RectangleF(0, 0, 20, 20);
    robot.failTile = [] { throw ConnectionTimeOutException("timed out"); };
    robot.maps.requestFullMapSync();
    EXPECT_THROW(robot.maps.poll(false), ConnectionTimeOutException);
    EXPECT_TRUE(robot.maps.isFullMapSyncPending());
    robot.failTile = nullptr;
    robot.maps.poll(false);
    EXPECT_FALSE(robot.maps.isFullMapSyncPending());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
