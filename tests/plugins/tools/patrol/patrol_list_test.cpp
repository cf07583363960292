// The patrol list: additions, the list-sync pass on the stepped clock that
// follows the robot's POIs (refreshing, dropping and renumbering), and a pass
// that dropped an entry stopping the patrol and waiting for its worker.
#include "plugins/tools/patrol/patrol_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using Orders = std::map<std::string, std::vector<int>>;

// The three helpers are public because the change lambdas of the table below call them through a
// PatrolListTest reference, from inside a test class derived from this one, where protected
// members could not be reached that way.
class PatrolListTest : public PatrolFixture {
public:
    void erasePoi(const std::string& id) { data().pois.erase(id); }
    void selectRobot(const boost::shared_ptr<IRobot>& robot) { host_.robots->setSelectedRobot(robot); }
    void clearAndAdd(const std::string& id)
    {
        patrol().clearList();
        patrol().addToList(data().pois.at(id));
    }

protected:
    Orders orders()
    {
        Orders all;
        // Keeps the visit numbers alone, so a comparison ignores the poses and names that a sync
        // pass may refresh.
        for (const auto& entry : patrol().listSnapshot()) all[entry.first] = entry.second.orders;
        return all;
    }
};

TEST_F(PatrolListTest, the_sync_pass_follows_the_robots_pois_and_closes_the_gaps)
{
    // B is the one id both robots have. After the switch A has no counterpart and goes, and B
    // moves up from visit 1 to visit 0.
    FakeRobotData other;
    other.pois["B"] = poiEntry("B", 7, 7);
    other.pois["Z"] = poiEntry("Z", 8, 8);
    const auto otherRobot = boost::make_shared<StandInRobot>("SN-2", &other);
    const struct {
        const char* label;
        std::vector<std::string> added;
        std::function<void(PatrolListTest&)> change;
        Orders expected;
        bool removed;
    } cases[] = {
        {"A, B, C minus B", {"A", "B", "C"}, [](PatrolListTest& t) { t.erasePoi("B"); },
         {{"A", {0}}, {"C", {1}}}, true},
        {"A, B, A minus A", {"A", "B", "A"}, [](PatrolListTest& t) { t.erasePoi("A"); }, {{"B", {0}}}, true},
        {"the same POI three times", {"A", "A", "A"}, [](PatrolListTest&) {}, {{"A", {0, 1, 2}}}, false},
        {"B, A, C, A minus B", {"B", "A", "C", "A"}, [](PatrolListTest& t) { t.erasePoi("B"); },
         {{"A", {0, 2}}, {"C", {1}}}, true},
        {"clear and add again", {"A", "B"},
         [](PatrolListTest& t) { t.clearAndAdd("B"); },
         {{"B", {0}}}, false},
        {"another robot selected", {"A", "B"},
         [&otherRobot](PatrolListTest& t) { t.selectRobot(otherRobot); }, {{"B", {0}}}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // The robot is selected again for each row, since a change may have selected another one.
        host_.robots->setSelectedRobot(host_.robots->connectRobot());
        patrol().clearList();
        data().pois.clear();
        listPois(row.added);
        // Rows that lose an entry have a patrol running first, so isRunning() turning false below
        // shows that the pass stopped it.
        if (row.removed) {
            ASSERT_TRUE(patrol().start());
            ASSERT_TRUE(settle());
        }
        row.change(*this);
        // The frame must come before the step: the pass compares the list with the data copied at
        // a frame. For B, A, C, A minus B, the visits A 1 and 3 and C 2 become A 0 and 2 and C 1.
        frame();
        step(100);
        EXPECT_EQ(orders(), row.expected);
        EXPECT_FALSE(patrol().isRunning());
        if (row.removed) {
            // The worker's closing line is already the last one, so the pass did not return ahead
            // of the worker.
            EXPECT_EQ(patrolLog().back(), "worker, end.");
        }
    }
    EXPECT_THAT(robot().journalOf({"cancelCurrentAction"}), IsEmpty());
}

TEST_F(PatrolListTest, a_moved_poi_keeps_its_orders_and_is_patrolled_at_its_new_pose)
{
    listPois({"A", "B", "A"});
    data().pois.at("A").pose.x = 9.5;
    frame();
    step(100);
    EXPECT_EQ(orders(), (Orders{{"A", {0, 2}}, {"B", {1}}}));
    ASSERT_TRUE(patrol().start());
    ASSERT_TRUE(settle());
    // One way point per visit, not per POI: A, B, A gives three, and both A entries must carry the
    // new x.
    const auto route = robot().lastWayPoints();
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[0].x, 9.5);
    EXPECT_EQ(route[2].x, 9.5);
    patrol().stop();
    patrol().waitWorker();
}

TEST_F(PatrolListTest, only_pois_of_the_selected_robot_are_added_and_no_robot_changes_nothing)
{
    listPois({"A"});
    patrol().addToList(poiEntry("ghost"));
    EXPECT_EQ(orders(), (Orders{{"A", {0}}}));
    host_.robots->setSelectedRobot(nullptr);
    frame();
    // With a robot selected this would have become visit 1 of A. The three passes that follow must
    // not empty the list either.
    patrol().addToList(poiEntry("A"));
    step(300);
    EXPECT_EQ(orders(), (Orders{{"A", {0}}}));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
