// Erases the selected robot's home docks inside a rectangle dragged over the
// map: the rubber band runs from the last left press to the pointer (a right
// drag draws it too), and the left release asks the robot to erase every dock
// whose position lies in the half-open box, without waiting. A click, or a
// release off the map, erases nothing. Deactivation unchecks the Remove Home
// Dock command. GUI thread.
#pragma once

#include "workmodes/owned_workmode.h"

#include <QPoint>

namespace vemo::kairon::pilot_deck {

class EraseHomeDockWorkmode : public OwnedWorkmode<IWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_erasehomedock";
    static constexpr const char* ownerId = "com.norvane.kairon.pilot_deck.command_removehomedock";

    explicit EraseHomeDockWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Erase Homedock"; }
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

private:
    QPoint anchor_;
};

} // namespace vemo::kairon::pilot_deck
