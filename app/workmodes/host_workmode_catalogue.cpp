/*
 * Builds the concrete workmodes behind the catalogue's interfaces and passes the eraser size on to
 * a map eraser on the stack. Each factory hands the workspace, and where there is one the owner,
 * to a constructor and returns the new object; nothing is kept here or activated. The eraser has
 * no factory here, so applyEraserSize looks it up by id instead.
 */
#include "workmodes/host_workmode_catalogue.h"

#include "workmodes/box_drawing_workmodes.h"
#include "workmodes/default_workmode.h"
#include "workmodes/i_workmode_workspace.h"
#include "workmodes/line_drawing_workmodes.h"
#include "workmodes/map_eraser_workmode.h"
#include "workmodes/move_rectangle_area_workmode.h"
#include "workmodes/move_workmode.h"
#include "workmodes/select_workmodes.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

// The catalogue is shared through std pointers while the workmodes use boost ones; the two kinds
// do not convert into each other.
std::shared_ptr<const IWorkmodeCatalogue> HostWorkmodeCatalogue::create()
{
    return std::make_shared<const HostWorkmodeCatalogue>();
}

boost::shared_ptr<IWorkmode> HostWorkmodeCatalogue::createDefaultWorkmode(const Workspace& workspace) const
{
    return boost::make_shared<DefaultWorkmode>(workspace);
}

boost::shared_ptr<ICreateLineWorkmode> HostWorkmodeCatalogue::createCreateLineWorkmode(
    const Workspace& workspace, const std::string& owner) const
{
    return boost::make_shared<CreateLineWorkmode>(workspace, owner);
}

// Shares its interface with the curve factory below, so a caller sets both up in the same way and
// only the concrete class differs.
boost::shared_ptr<ICreateLinesWorkmode> HostWorkmodeCatalogue::createCreateRectangleWorkmode(
    const Workspace& workspace, const std::string& owner) const
{
    return boost::make_shared<CreateRectangleWorkmode>(workspace, owner);
}

boost::shared_ptr<ICreateLinesWorkmode> HostWorkmodeCatalogue::createCreateCurveWorkmode(
    const Workspace& workspace, const std::string& owner) const
{
    return boost::make_shared<CreateCurveWorkmode>(workspace, owner);
}

boost::shared_ptr<ICreateBoxWorkmode> HostWorkmodeCatalogue::createCreateBoxWorkmode(
    const Workspace& workspace, const std::string& owner) const
{
    return boost::make_shared<CreateBoxWorkmode>(workspace, owner);
}

// Takes no owner, unlike the rectangle selection below.
boost::shared_ptr<ISelectWorkmode> HostWorkmodeCatalogue::createSelectWorkmode(const Workspace& workspace) const
{
    return boost::make_shared<SelectWorkmode>(workspace);
}

boost::shared_ptr<ISelectRectangleWorkmode> HostWorkmodeCatalogue::createSelectRectangleAreaWorkmode(
    const Workspace& workspace, const std::string& owner) const
{
    return boost::make_shared<SelectRectangleAreaWorkmode>(workspace, owner);
}

boost::shared_ptr<IMoveRectangleWorkmode> HostWorkmodeCatalogue::createMoveRectangleAreaWorkmode(
    const Workspace& workspace, const std::string& owner) const
{
    return boost::make_shared<MoveRectangleAreaWorkmode>(workspace, owner);
}

boost::shared_ptr<IMoveWorkmode> HostWorkmodeCatalogue::createMoveWorkmode(const Workspace& workspace) const
{
    return boost::make_shared<MoveWorkmode>(workspace);
}

void HostWorkmodeCatalogue::applyEraserSize(IWorkmodeWorkspace& workspace) const
{
    // The stack is searched by id and the result cast to the interface that has setSize. With no
    // eraser there, or another type under that id, the pointer is null and the size goes nowhere.
    const auto eraser =
        boost::dynamic_pointer_cast<IMapEraserWorkmode>(workspace.findWorkmode(MapEraserWorkmode::workmodeId));
    // Reads the size from the workspace at the time of the call, so this has to be called again
    // after the size changes.
    if (eraser) eraser->setSize(workspace.eraserSize());
}

} // namespace vemo::kairon::pilot_deck
