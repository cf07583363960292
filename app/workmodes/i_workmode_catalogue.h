// The workmodes behind the workspace's factories: the composition root hands
// the workspace a catalogue, and each factory of IWorkspace builds through it
// for that workspace. They construct and never push; owner is the asking
// command's id. GUI thread.
#pragma once

#include "host_api/workmodes/i_create_box_workmode.h"
#include "host_api/workmodes/i_create_line_workmode.h"
#include "host_api/workmodes/i_create_lines_workmode.h"
#include "host_api/workmodes/i_move_rectangle_workmode.h"
#include "host_api/workmodes/i_move_workmode.h"
#include "host_api/workmodes/i_select_rectangle_workmode.h"
#include "host_api/workmodes/i_select_workmode.h"
#include "host_api/workmodes/i_workmode.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class IWorkmodeWorkspace;

class IWorkmodeCatalogue {
public:
    using Workspace = boost::shared_ptr<IWorkmodeWorkspace>;

    virtual ~IWorkmodeCatalogue();

    virtual boost::shared_ptr<IWorkmode> createDefaultWorkmode(const Workspace& workspace) const = 0;
    virtual boost::shared_ptr<ICreateLineWorkmode> createCreateLineWorkmode(const Workspace& workspace,
                                                                            const std::string& owner) const = 0;
    virtual boost::shared_ptr<ICreateLinesWorkmode> createCreateRectangleWorkmode(const Workspace& workspace,
                                                                                  const std::string& owner) const = 0;
    virtual boost::shared_ptr<ICreateLinesWorkmode> createCreateCurveWorkmode(const Workspace& workspace,
                                                                              const std::string& owner) const = 0;
    virtual boost::shared_ptr<ICreateBoxWorkmode> createCreateBoxWorkmode(const Workspace& workspace,
                                                                          const std::string& owner) const = 0;
    virtual boost::shared_ptr<ISelectWorkmode> createSelectWorkmode(const Workspace& workspace) const = 0;
    virtual boost::shared_ptr<ISelectRectangleWorkmode> createSelectRectangleAreaWorkmode(
        const Workspace& workspace, const std::string& owner) const = 0;
    virtual boost::shared_ptr<IMoveRectangleWorkmode> createMoveRectangleAreaWorkmode(
        const Workspace& workspace, const std::string& owner) const = 0;
    virtual boost::shared_ptr<IMoveWorkmode> createMoveWorkmode(const Workspace& workspace) const = 0;

    // A map eraser on the workspace's stack takes the workspace's eraser size.
    virtual void applyEraserSize(IWorkmodeWorkspace& workspace) const = 0;
};

} // namespace vemo::kairon::pilot_deck
