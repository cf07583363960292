// The workmode at the bottom of the workspace's stack, how the operator drives
// and looks: a left click sends the robot to the clicked point (Shift appends,
// Ctrl asks the main window for move options first), a click on the robot's
// shown warning icon opens the health form, a left drag rotates the camera, a
// right drag pans it, and a right click resets the stack, also cancelling the
// robot's current action when this workmode is on top. GUI thread.
//
// A release is a click only at the pixel of the press of that button seen
// since its last release; a click off the map sends nothing. The workspace is
// held weakly, so a removed workspace is not kept alive by its stack.
#pragma once

#include "host_api/workmodes/i_workmode.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IWorkmodeWorkspace;

class DefaultWorkmode : public IWorkmode {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_default";

    explicit DefaultWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Default"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

private:
    struct Press {
        bool seen = false;
        int32_t x = 0;
        int32_t y = 0;
    };

    // True when the release is at the pixel of the seen press; forgets the press.
    static bool takeClick(Press& press, const WorkmodeMouseEvent& release);
    bool onLeftClick(IWorkmodeWorkspace& workspace, const WorkmodeMouseEvent& event);
    bool onRightClick(IWorkmodeWorkspace& workspace);
    bool warningIconHit(IWorkmodeWorkspace& workspace, const WorkmodeMouseEvent& event) const;

    const boost::weak_ptr<IWorkmodeWorkspace> workspace_;
    Press left_;
    Press right_;
};

} // namespace vemo::kairon::pilot_deck
