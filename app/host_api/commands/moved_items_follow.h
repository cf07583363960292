// After a move of walls, tracks or an area that the robot did not confirm by
// its deadline (no answer, a failure, the controller's own time-out), the
// selected copies follow what the robot reports, so that the selection never
// holds what the robot lacks and the next drag starts from what it holds: a
// yes that still comes shows the moved copies, and every list of the robot's
// that differs from the one it held when the follow began is taken in. Ends
// after movedItemsFollowWindow, once the operator changes the selection of the
// kind (a drag, a new pick), or when a later follow of the same kind on the
// same workspace begins. The moves call it; GUI thread.
#pragma once

#include "core/line.h"
#include "features/artifact_provider/rectangle_area.h"
#include "host_api/controller/i_robot_controller.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IWorkspace;

// Long enough for a robot whose silent link was dropped to be connected and polled again.
constexpr std::chrono::seconds movedItemsFollowWindow{60};

// The robot's current lines or areas, as its data holds them now; read afresh on every look.
template <class Item>
using RobotItems = std::function<std::vector<Item>()>;

// kind: the selection kind; argb: the colour a taken-in line is selected in.
// before: the moved lines where the robot held them before the drag;
// changed, when given, runs after the follow changed the selection.
void followMovedLines(const boost::shared_ptr<IWorkspace>& workspace, int32_t kind, uint32_t argb,
                      RobotItems<core::Line> robotLines, const IRobotController::RequestFuture<bool>& answer,
                      std::vector<core::Line> moved, std::vector<core::Line> before,
                      std::function<void()> changed = {});

void followMovedArea(const boost::shared_ptr<IWorkspace>& workspace,
                     RobotItems<features::artifact_provider::RectangleArea> robotAreas,
                     const IRobotController::RequestFuture<bool>& answer,
                     features::artifact_provider::RectangleArea moved,
                     features::artifact_provider::RectangleArea before);

} // namespace vemo::kairon::pilot_deck
