/*
 * Checks the toggles for localization, loop closure and auxiliary mapping, and the command that
 * requests a full map sync. Each toggle stores a flag: isChecked takes it from the robot's control
 * flags, and run sends it and then inverts it. The order of the two calls therefore decides what
 * is sent, and the tests call isChecked before the first press.
 */
#include "commands/slam_state_commands.h"

#include "host_command_fixture.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Lines = std::vector<std::string>;
// setMapUpdate is also what the mapping toggle sends; the second value tells them apart, 20 for
// the auxiliary map and 0 there.
const Lines slamRequests{"setMapLocalization", "setLoopClosure", "setMapUpdate", "requestFullMapSync"};

struct SlamStateCommandsTest : HostCommandFixture {
    // These initialisers may call make() because the base fixture is complete before the members
    // are built.
    boost::shared_ptr<ToggleLocalizationCommand> localization = make<ToggleLocalizationCommand>();
    boost::shared_ptr<ToggleLoopClosureCommand> loopClosure = make<ToggleLoopClosureCommand>();
    boost::shared_ptr<ToggleAuxiliaryMappingCommand> auxiliary = make<ToggleAuxiliaryMappingCommand>();
    boost::shared_ptr<SyncMapCommand> sync = make<SyncMapCommand>();
};

TEST_F(SlamStateCommandsTest, each_toggle_is_checked_exactly_while_the_robot_reports_its_function_paused)
{
    struct Case {
        uint32_t flags;
        bool localization, loopClosure, auxiliary;
    };
    // Checked means the robot's bit is clear, the reverse of the mapping toggle. Localization goes
    // by the bit of value 2, loop closure by 8 and auxiliary mapping by 4: flags 8 unchecks loop
    // closure alone, and 15 unchecks all three. Flags 2 and 3 give the same row, so the lowest bit
    // makes no difference there.
    const std::vector<Case> cases{
        {0, true, true, true},     {3, false, true, true},   {2, false, true, true},
        {8, true, false, true},    {4, true, true, false},   {15, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        host.robots->robotData().ctrlFlags = c.flags;
        EXPECT_EQ(localization->isChecked(), c.localization);
        EXPECT_EQ(loopClosure->isChecked(), c.loopClosure);
        EXPECT_EQ(auxiliary->isChecked(), c.auxiliary);
    }
}

TEST_F(SlamStateCommandsTest, a_press_sends_the_stored_flag_and_inverts_it_until_the_next_refresh)
{
    host.robots->robotData().ctrlFlags = 3;
    // More than a check: this call stores false, since flags 3 has the bit of value 2 set. The
    // first press then sends false and leaves true, which the second press sends.
    ASSERT_FALSE(localization->isChecked());
    EXPECT_EQ(run(*localization), 0);
    EXPECT_EQ(run(*localization), 0) << "no refresh between: the stored flag was inverted";
    // Refreshes both toggles as well. && skips the second call if the first is false, but then the
    // assert ends the test anyway.
    ASSERT_TRUE(loopClosure->isChecked() && auxiliary->isChecked());
    EXPECT_EQ(run(*loopClosure), 0);
    EXPECT_EQ(run(*auxiliary), 0);
    EXPECT_EQ(sent(slamRequests), (Lines{"setMapLocalization false", "setMapLocalization true", "setLoopClosure true",
                                     "setMapUpdate true 20"}));
    EXPECT_FALSE(localization->isChecked()) << "the refresh takes the robot's state again";
}

TEST_F(SlamStateCommandsTest, loop_closure_and_auxiliary_mapping_are_offered_only_where_supported)
{
    EXPECT_TRUE(localization->isEnabled());
    EXPECT_TRUE(loopClosure->isEnabled());
    EXPECT_TRUE(auxiliary->isEnabled());
    EXPECT_TRUE(sync->isEnabled());
    controller().setLoopClosureSupported(false);
    controller().setUwbMapSupported(false);
    EXPECT_FALSE(loopClosure->isEnabled());
    EXPECT_FALSE(auxiliary->isEnabled());
    // Withdrawing the two kinds of support must leave localization offered.
    EXPECT_TRUE(localization->isEnabled());

    const auto context = bare();
    for (const boost::shared_ptr<ICommand>& command : std::vector<boost::shared_ptr<ICommand>>{
             boost::make_shared<ToggleLocalizationCommand>(context),
             boost::make_shared<ToggleLoopClosureCommand>(context),
             boost::make_shared<ToggleAuxiliaryMappingCommand>(context), boost::make_shared<SyncMapCommand>(context)}) {
        SCOPED_TRACE(command->getId());
        EXPECT_FALSE(command->isEnabled());
        EXPECT_EQ(run(*command), 1);
    }
}

TEST_F(SlamStateCommandsTest, without_a_selected_robot_nothing_is_sent)
{
    // The workspace stays and just the robot goes, so this covers the missing controller, apart
    // from the missing workspace tested above.
    host.robots->setSelectedRobot(nullptr);
    EXPECT_FALSE(loopClosure->isEnabled());
    EXPECT_FALSE(auxiliary->isEnabled());
    for (ICommand* command : std::vector<ICommand*>{localization.get(), loopClosure.get(), auxiliary.get(), sync.get()})
        EXPECT_EQ(run(*command), 1) << command->getId();
    EXPECT_TRUE(sent(slamRequests).empty());
}

TEST_F(SlamStateCommandsTest, sync_map_asks_the_controller_for_a_full_synchronisation)
{
    EXPECT_EQ(run(*sync), 0);
    EXPECT_EQ(sent(slamRequests), (Lines{"requestFullMapSync"}));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
