/*
 * Tests how an action record becomes an action object and how that object maps back to a record. A
 * name in the record decides the kind of implementation; with an empty name the numeric type
 * decides, and a type outside the table gives the empty, finished action. Most tests pass nullptr
 * in place of a connection, since building an action sends nothing. The last one checks that an
 * action built from a platform handle uses that platform's client.
 */
#include "robot_platforms/detail/action_factory.h"

#include "robot_platforms/detail/kairon_empty_action_impl.h"
#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_move_action_impl.h"
#include "robot_platforms/detail/kairon_sweep_action_impl.h"
#include "robot_platforms/detail/kairon_velocity_control_move_action_impl.h"
#include "robot_platforms/kairon_agent_platform.h"
#include "robot_platforms/kairon_core_platform.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::robot_platforms::detail {
namespace {

enum class Kind { Empty, Move, Sweep, Velocity };

// Finds the implementation class behind the handle. The sweep and velocity classes are tried
// before KaironMoveActionImpl, so an object that also counts as a move action is reported as its
// narrower kind. Empty is the fallback, and the expectation before it fails the test if the object
// is of some other class.
Kind kindOf(const actions::MoveAction& action)
{
    core::detail::ActionImpl* impl = action.getImpl().get();
    if (dynamic_cast<KaironSweepActionImpl*>(impl) != nullptr) return Kind::Sweep;
    if (dynamic_cast<KaironVelocityControlMoveActionImpl*>(impl) != nullptr) return Kind::Velocity;
    if (dynamic_cast<KaironMoveActionImpl*>(impl) != nullptr) return Kind::Move;
    EXPECT_NE(dynamic_cast<KaironEmptyActionImpl*>(impl), nullptr);
    return Kind::Empty;
}

struct Row {
    int32_t type;
    const char* name;
    Kind kind;
};

// Types 1 to 15 with the names they stand for. The pairs are checked in both directions, so a new
// action type needs its row here with number and name matching the factory.
const Row table[] = {
    {1, "MoveAction", Kind::Move},
    {2, "RotateAction", Kind::Move},
    {3, "BackHomeAction", Kind::Move},
    {4, "SimplifyBackHomeAction", Kind::Move},
    {5, "SweepAction", Kind::Sweep},
    {6, "SweepSpotAction", Kind::Sweep},
    {7, "KeypointsMoveAction", Kind::Move},
    {8, "RecoverLocalizationAction", Kind::Move},
    {9, "SweepFollowPathAction", Kind::Sweep},
    {10, "SweepRegionAction", Kind::Sweep},
    {11, "RecoverLocalizationActionByDock", Kind::Move},
    {12, "VelocityControlAction", Kind::Velocity},
    {13, "RedockingAction", Kind::Move},
    {14, "EnterElevatorAction", Kind::Move},
    {15, "LeaveElevatorAction", Kind::Move},
};

// The timestamp is set to 99 so that a 0 after mapping back proves that the action does not carry
// it.
objects::MoveActionInfo record(uint32_t id, const std::string& name, int32_t type)
{
    objects::MoveActionInfo info;
    info.timestamp = 99;
    info.id = id;
    info.action_name = name;
    info.action_type = type;
    return info;
}

TEST(ActionFactory, each_record_gives_its_kind_by_type_or_by_name_and_maps_back)
{
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // The empty name leaves the choice to the type, and the action then takes its name from
        // the table.
        const actions::MoveAction byType = createActionFromInfo(nullptr, record(7, "", row.type));
        EXPECT_EQ(kindOf(byType), row.kind);
        EXPECT_EQ(byType.getActionId(), 7u);
        EXPECT_EQ(byType.getActionName(), row.name);
        // The name chooses the same kind whatever type the record claims.
        const actions::MoveAction byName = createActionFromInfo(nullptr, record(8, row.name, 1));
        EXPECT_EQ(kindOf(byName), row.kind);
        const objects::MoveActionInfo back = moveActionInfoFromAction(byName);
        EXPECT_EQ(back.timestamp, 0u);
        EXPECT_EQ(back.id, 8u);
        EXPECT_EQ(back.action_name, row.name);
        // The record claimed type 1, but the type that comes back belongs to the name. For
        // "SweepAction" that is 5.
        EXPECT_EQ(back.action_type, row.type);
    }
}

TEST(ActionFactory, other_names_give_move_actions_and_other_types_the_finished_action)
{
    // Type 5 alone would give a sweep action. The unlisted name wins and gives a plain move
    // action, which maps back to type 16.
    const actions::MoveAction named = createActionFromInfo(nullptr, record(3, "CustomAction", 5));
    EXPECT_EQ(kindOf(named), Kind::Move);
    EXPECT_EQ(moveActionInfoFromAction(named).action_type, 16);
    // 16 is what unlisted names map back to, but without the name it is as unknown as 42 or -1.
    // The id 7 is dropped too: the finished action reports id 0, type 0 and no name.
    for (int32_t type : {0, 16, 42, -1}) {
        const actions::MoveAction action = createActionFromInfo(nullptr, record(7, "", type));
        EXPECT_EQ(kindOf(action), Kind::Empty) << type;
        EXPECT_TRUE(action.isEmpty());
        EXPECT_EQ(action.getActionId(), 0u);
        const objects::MoveActionInfo back = moveActionInfoFromAction(action);
        EXPECT_EQ(back.id, 0u);
        EXPECT_EQ(back.action_type, 0);
        EXPECT_TRUE(back.action_name.empty());
    }
    // A default handle, which never went through the factory, maps to the same id and type as the
    // finished action.
    const objects::MoveActionInfo none = moveActionInfoFromAction(actions::MoveAction());
    EXPECT_EQ(none.id, 0u);
    EXPECT_EQ(none.action_type, 0);
}

TEST(ActionFactory, copies_of_a_handle_share_the_action)
{
    const actions::MoveAction action = createActionFromInfo(nullptr, record(1, "MoveAction", 1));
    const actions::MoveAction copy = action;
    // Comparing the implementations shows that the copy refers to the same object and not to an
    // equal one.
    EXPECT_EQ(copy.getImpl(), action.getImpl());
    EXPECT_FALSE(copy.isEmpty());
}

// Nothing is sent, so the platforms need no robot.
template <typename Platform, typename PlatformImpl>
void expectActionOverPlatformClient()
{
    const Platform platform(boost::make_shared<PlatformImpl>());
    const actions::MoveAction action = createActionFromInfo(platform, record(7, "", 3));
    auto* move = dynamic_cast<KaironMoveActionImpl*>(action.getImpl().get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getActionId(), 7u);
    EXPECT_EQ(move->getActionName(), "BackHomeAction");
    // Checked before the comparison, because two null clients would also be equal.
    EXPECT_NE(move->client(), nullptr);
    EXPECT_EQ(move->client(), platform.getClient());
    // A default-constructed platform is refused, while the nullptr passed in the other tests is
    // accepted.
    EXPECT_THROW(createActionFromInfo(Platform(), record(7, "", 3)), InvalidArgumentsException);
}

TEST(ActionFactory, a_platform_handle_binds_the_action_to_its_client)
{
    // Both platform types run through the same checks, so each needs getClient and a constructor
    // taking its implementation.
    expectActionOverPlatformClient<KaironCorePlatform, KaironCorePlatformImpl>();
    expectActionOverPlatformClient<KaironAgentPlatform, KaironAgentPlatformImpl>();
}

} // namespace
} // namespace vemo::robot_platforms::detail
