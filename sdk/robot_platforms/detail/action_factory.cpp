#include "robot_platforms/detail/action_factory.h"

#include "robot_platforms/detail/kairon_empty_action_impl.h"
#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_move_action_impl.h"
#include "robot_platforms/detail/kairon_sweep_action_impl.h"
#include "robot_platforms/detail/kairon_velocity_control_move_action_impl.h"
#include "robot_platforms/kairon_agent_platform.h"
#include "robot_platforms/kairon_core_platform.h"

#include <boost/make_shared.hpp>


namespace vemo::robot_platforms::detail {
namespace {

enum class ActionKind { Move, Sweep, VelocityControl };

struct ActionEntry {
    int32_t type;
    const char* name;
    ActionKind kind;
};

constexpr ActionEntry actionTable[] = {
    {1, "MoveAction", ActionKind::Move},
    {2, "RotateAction", ActionKind::Move},
    {3, "BackHomeAction", ActionKind::Move},
    {4, "SimplifyBackHomeAction", ActionKind::Move},
    {5, "SweepAction", ActionKind::Sweep},
    {6, "SweepSpotAction", ActionKind::Sweep},
    {7, "KeypointsMoveAction", ActionKind::Move},
    {8, "RecoverLocalizationAction", ActionKind::Move},
    {9, "SweepFollowPathAction", ActionKind::Sweep},
    {10, "SweepRegionAction", ActionKind::Sweep},
    {11, "RecoverLocalizationActionByDock", ActionKind::Move},
    {12, "VelocityControlAction", ActionKind::VelocityControl},
    {13, "RedockingAction", ActionKind::Move},
    {14, "EnterElevatorAction", ActionKind::Move},
    {15, "LeaveElevatorAction", ActionKind::Move},
};

constexpr int32_t unknownNameType = 16;

const ActionEntry* byName(const std::string& name)
{
    for (const ActionEntry& entry : actionTable) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

const ActionEntry* byType(int32_t type)
{
    for (const ActionEntry& entry : actionTable) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

boost::shared_ptr<core::detail::ActionImpl> make(ActionKind kind, boost::shared_ptr<KaironAsyncClient> client,
                                                 uint32_t id, const std::string& name,
                                                 const KaironActionTiming& timing)
{
    switch (kind) {
    case ActionKind::Sweep: return boost::make_shared<KaironSweepActionImpl>(std::move(client), id, name, timing);
    case ActionKind::VelocityControl:
        return boost::make_shared<KaironVelocityControlMoveActionImpl>(std::move(client), id, name, timing);
    case ActionKind::Move: break;
    }
    return boost::make_shared<KaironMoveActionImpl>(std::move(client), id, name, timing);
}

} // namespace

actions::MoveAction createActionFromInfo(boost::shared_ptr<KaironAsyncClient> client,
                                         const objects::MoveActionInfo& info, const KaironActionTiming& timing)
{
    if (!info.action_name.empty()) {
        const ActionEntry* entry = byName(info.action_name);
        return actions::MoveAction(
            make(entry != nullptr ? entry->kind : ActionKind::Move, std::move(client), info.id, info.action_name, timing));
    }
    if (const ActionEntry* entry = byType(info.action_type)) {
        return actions::MoveAction(make(entry->kind, std::move(client), info.id, entry->name, timing));
    }
    return actions::MoveAction(boost::make_shared<KaironEmptyActionImpl>(std::move(client)));
}

actions::MoveAction createActionFromInfo(KaironCorePlatform platform, const objects::MoveActionInfo& info)
{
    return createActionFromInfo(platform.getClient(), info);
}

actions::MoveAction createActionFromInfo(KaironAgentPlatform platform, const objects::MoveActionInfo& info)
{
    return createActionFromInfo(platform.getClient(), info);
}

objects::MoveActionInfo moveActionInfoFromAction(actions::MoveAction action)
{
    objects::MoveActionInfo info;
    if (action.isEmpty()) return info;
    info.id = action.getActionId();
    info.action_name = action.getActionName();
    const ActionEntry* entry = byName(info.action_name);
    info.action_type = entry != nullptr ? entry->type : unknownNameType;
    return info;
}

} // namespace vemo::robot_platforms::detail
