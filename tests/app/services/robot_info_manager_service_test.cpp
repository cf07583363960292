/*
 * Checks the service that remembers robots in the pd_robot_info table, looking at each result from
 * two sides: through the service's own calls and through SQL run directly on the database. Rows
 * are told apart by connect type; type 2 is what an entered address gets, and listing, renaming
 * and removing work on that type only. The later tests make writes fail with a trigger and stop
 * the service to see what callers get then.
 */
#include "services/robot_info_manager_service.h"

#include "app/services/data_service_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Sessions = std::vector<NrvnRobotTcpConnectSession>;

class RobotInfoManagerServiceTest : public DataServiceFixture<RobotInfoManagerService> {
protected:
    void SetUp() override { ASSERT_TRUE(context.startAllServices()); }

    // The avatar is quoted so that an empty text shows as two quote marks and differs from NULL.
    // The time is left out because it changes from run to run.
    std::string rows() { return sqlite("SELECT id, name, connect_type, quote(avatar), ip, port FROM pd_robot_info;"); }

    const QString avatar = ":/Robots/res/robots/robot_avatar_01.png";
};

TEST_F(RobotInfoManagerServiceTest, an_address_is_remembered_once_under_its_own_name)
{
    EXPECT_EQ(sqlite(".schema pd_robot_info"),
              "CREATE TABLE pd_robot_info (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(255) NOT NULL, "
              "connect_type INT NOT NULL, avatar VARCHAR(255) NOT NULL DEFAULT '', ip VARCHAR(20) NOT NULL DEFAULT '', "
              "port INT NOT NULL DEFAULT '0', time BIGINT NOT NULL);\n");
    service->addRobotAddress("192.168.11.1", 1445);
    service->addRobotAddress("192.168.11.1", 1445);
    EXPECT_EQ(rows(), "1|192.168.11.1|2|''|192.168.11.1|1445\n");
    // Present with the default picture, not absent.
    EXPECT_EQ(service->getAvatar("192.168.11.1", 2), QString(""));
    // The lookup needs both name and type: the row exists under type 2, so type 1 finds nothing.
    EXPECT_EQ(service->getAvatar("192.168.11.1", 1), boost::none);

    // Listing appends, so an entry already in the caller's list must survive in front.
    Sessions sessions{{"earlier", "10.0.0.9", 1}};
    service->listRobots(sessions);
    EXPECT_EQ(sessions, (Sessions{{"earlier", "10.0.0.9", 1}, {"192.168.11.1", "192.168.11.1", 1445}}));
}

TEST_F(RobotInfoManagerServiceTest, an_address_known_under_any_type_is_not_added_again)
{
    ASSERT_TRUE(service->updateRobot("Lobby", 1, avatar, "10.0.0.5", 1445));
    service->addRobotAddress("10.0.0.5", 1445);
    // Address and port together identify a robot. The same address with port 1446 is a new one and
    // gets a second row.
    service->addRobotAddress("10.0.0.5", 1446);
    EXPECT_EQ(rows(), "1|Lobby|1|'" + avatar.toStdString() + "'|10.0.0.5|1445\n2|10.0.0.5|2|''|10.0.0.5|1446\n");
}

TEST_F(RobotInfoManagerServiceTest, update_adds_a_robot_then_changes_its_address_and_keeps_its_time)
{
    ASSERT_TRUE(service->updateRobot("Lobby", 2, "", "10.0.0.5", 1445));
    const std::string added = sqlite("SELECT time FROM pd_robot_info;");
    // A fixed 42 cannot be mistaken for a fresh timestamp, so an update that rewrote the time
    // would show.
    sqlite("UPDATE pd_robot_info SET time=42;");
    ASSERT_TRUE(service->updateRobot("Lobby", 2, avatar, "10.0.0.6", 1446));
    EXPECT_EQ(rows(), "1|Lobby|2|'" + avatar.toStdString() + "'|10.0.0.6|1446\n");
    EXPECT_EQ(sqlite("SELECT time FROM pd_robot_info;"), "42\n");
    EXPECT_GT(std::stoll(added), 0);
    EXPECT_EQ(service->getAvatar("Lobby", 2), avatar);
}

TEST_F(RobotInfoManagerServiceTest, rename_and_removal_touch_only_address_entered_robots)
{
    // The same name and address under types 1 and 2 make any statement that forgets the type hit
    // the wrong row.
    ASSERT_TRUE(service->updateRobot("Lobby", 1, "", "10.0.0.5", 1445));
    ASSERT_TRUE(service->updateRobot("Lobby", 2, "", "10.0.0.5", 1445));
    ASSERT_TRUE(service->updateRobot("Dock", 2, "", "10.0.0.5", 1446));
    // Renaming an unknown robot changes no row and still counts as success; only a failed
    // statement returns false.
    EXPECT_TRUE(service->renameRobot("nobody", "anybody"));
    EXPECT_TRUE(service->renameRobot("Lobby", "Hall"));
    EXPECT_EQ(sqlite("SELECT name, connect_type FROM pd_robot_info;"), "Lobby|1\nHall|2\nDock|2\n");

    // Removes Hall alone: Lobby shares the address but has type 1, and Dock has another port.
    service->removeRobot("10.0.0.5", 1445);
    EXPECT_EQ(sqlite("SELECT name, connect_type, port FROM pd_robot_info;"), "Lobby|1|1445\nDock|2|1446\n");
    Sessions sessions;
    service->listRobots(sessions);
    EXPECT_EQ(sessions, (Sessions{{"Dock", "10.0.0.5", 1446}}));
}

// A trigger makes the robot's write fail as a full or locked database would.
TEST_F(RobotInfoManagerServiceTest, a_failed_write_is_reported_as_a_failure)
{
    struct Case {
        const char* name;
        const char* trigger;
        bool existing;
        bool renameRuns;  // a rename without a matching row changes nothing and runs
    };
    const Case cases[] = {
        {"insert", "BEFORE INSERT", false, true},
        {"update", "BEFORE UPDATE", true, false},
    };
    for (const Case& c : cases) {
        sqlite("DELETE FROM pd_robot_info;");
        // The row has to be in place before the trigger, which would otherwise get in the way of
        // preparing the case.
        if (c.existing) {
            ASSERT_TRUE(service->updateRobot("Lobby", 2, "", "10.0.0.5", 1445));
        }
        sqlite(std::string("CREATE TRIGGER refuse ") + c.trigger +
               " ON pd_robot_info BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        EXPECT_FALSE(service->updateRobot("Lobby", 2, avatar, "10.0.0.6", 1446)) << c.name;
        EXPECT_EQ(service->renameRobot("Lobby", "Hall"), c.renameRuns) << c.name;
        // The next case creates a trigger of the same name, so this one must go first.
        sqlite("DROP TRIGGER refuse;");
    }
}

TEST_F(RobotInfoManagerServiceTest, without_a_connection_nothing_is_read_or_written)
{
    // Stopping the service takes its connection away. The calls below then report failure or come
    // back empty, while the direct SQL still reads the table.
    ASSERT_TRUE(context.stopService(service));
    EXPECT_FALSE(service->updateRobot("Lobby", 2, "", "10.0.0.5", 1445));
    EXPECT_FALSE(service->renameRobot("Lobby", "Hall"));
    service->addRobotAddress("10.0.0.5", 1445);
    EXPECT_EQ(service->getAvatar("Lobby", 2), boost::none);
    Sessions sessions;
    service->listRobots(sessions);
    EXPECT_TRUE(sessions.empty());
    EXPECT_EQ(sqlite("SELECT count(*) FROM pd_robot_info;"), "0\n");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
