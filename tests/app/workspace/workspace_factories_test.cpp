/*
 * Runs every workmode factory in a table through the same checks: two calls give two distinct
 * objects with the expected id and owner, and the stack stays as it was until the test pushes them
 * itself. One workspace serves all rows and is reset after each.
 */
#include "support/app/workspace_host.h"
#include "workmodes/box_drawing_workmodes.h"
#include "workmodes/line_drawing_workmodes.h"
#include "workmodes/move_rectangle_area_workmode.h"
#include "workmodes/move_workmode.h"
#include "workmodes/select_workmodes.h"

#include <gtest/gtest.h>

#include <functional>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Throws std::bad_cast when the workmode is of another class.
template <class Workmode>
std::string ownerOf(IWorkmode& workmode)
{
    return dynamic_cast<Workmode&>(workmode).owner();
}

TEST(WorkspaceFactoriesTest, each_factory_makes_a_new_workmode_of_its_class_and_never_pushes)
{
    WorkspaceHost host;
    IWorkspace& workspace = *host.workspace;
    struct Slot {
        const char* id;
        std::function<boost::shared_ptr<IWorkmode>()> make;
        // The owner id it keeps; null for the factories without one.
        std::function<std::string(IWorkmode&)> owner;
    };
    // The lambdas hold the workspace by reference, so the table must not outlive the host. Where
    // an owner is listed, ownerOf also proves the class, since its cast throws for any other; the
    // two rows with nullptr are checked by id alone.
    const std::vector<Slot> factories{
        {CreateLineWorkmode::workmodeId, [&] { return workspace.createCreateLineWorkmode("cmd"); },
         &ownerOf<CreateLineWorkmode>},
        {CreateRectangleWorkmode::workmodeId, [&] { return workspace.createCreateRectangleWorkmode("cmd"); },
         &ownerOf<CreateRectangleWorkmode>},
        {CreateCurveWorkmode::workmodeId, [&] { return workspace.createCreateCurveWorkmode("cmd"); },
         &ownerOf<CreateCurveWorkmode>},
        {CreateBoxWorkmode::workmodeId, [&] { return workspace.createCreateBoxWorkmode("cmd"); },
         &ownerOf<CreateBoxWorkmode>},
        {SelectWorkmode::workmodeId, [&] { return workspace.createSelectWorkmode(); }, nullptr},
        {SelectRectangleAreaWorkmode::workmodeId,
         [&] { return workspace.createSelectRectangleAreaWorkmode("cmd"); },
         &ownerOf<SelectRectangleAreaWorkmode>},
        {MoveRectangleAreaWorkmode::workmodeId, [&] { return workspace.createMoveRectangleAreaWorkmode("cmd"); },
         &ownerOf<MoveRectangleAreaWorkmode>},
        {MoveWorkmode::workmodeId, [&] { return workspace.createMoveWorkmode(); }, nullptr},
    };
    for (const Slot& slot : factories) {
        SCOPED_TRACE(slot.id);
        // Read anew for each row, because the reset at the end of the previous row may have put
        // another object at the bottom.
        const auto bottom = workspace.currentWorkmode();
        const auto first = slot.make();
        const auto second = slot.make();
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        EXPECT_EQ(first->id(), slot.id);
        EXPECT_EQ(second->id(), slot.id);
        // A std::function made from nullptr is empty and tests false, which skips the rows without
        // an owner.
        if (slot.owner) {
            EXPECT_EQ(slot.owner(*first), "cmd");
        }
        EXPECT_EQ(workspace.currentWorkmode(), bottom) << "made, not pushed";
        workspace.pushWorkmode(first);
        // The two objects differ but share an id, and the id is what the push compares with the
        // top, so first stays current.
        workspace.pushWorkmode(second);
        EXPECT_EQ(workspace.currentWorkmode(), first) << "the equal second push is ignored";
        workspace.resetWorkmodes();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
