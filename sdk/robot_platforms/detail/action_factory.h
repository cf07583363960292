// Turns the robot's action records into live action handles bound to the
// client that received them, and back. Pure construction, any thread.
#pragma once

#include "actions/move_action.h"
#include "robot_platforms/detail/kairon_action_timing.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms {
class KaironAgentPlatform;
class KaironCorePlatform;
} // namespace vemo::robot_platforms

namespace vemo::robot_platforms::detail {

class KaironAsyncClient;

// A known action name chooses its kind (the record's name is kept); another
// non-empty name gives a move action; an empty name goes by the action type,
// with the type's own name. Types outside 1 to 15 give the finished empty action.
// The action's requests wait as `timing` says.
actions::MoveAction createActionFromInfo(boost::shared_ptr<KaironAsyncClient> client,
                                         const objects::MoveActionInfo& info,
                                         const KaironActionTiming& timing = KaironActionTiming());
// The same over the platform's client; an empty platform throws
// InvalidArgumentsException.
actions::MoveAction createActionFromInfo(KaironCorePlatform platform, const objects::MoveActionInfo& info);
actions::MoveAction createActionFromInfo(KaironAgentPlatform platform, const objects::MoveActionInfo& info);

// Timestamp 0; the type found from the action's name, 16 for names outside
// the table; an empty or missing action gives id 0, no name and type 0.
objects::MoveActionInfo moveActionInfoFromAction(actions::MoveAction action);

} // namespace vemo::robot_platforms::detail
