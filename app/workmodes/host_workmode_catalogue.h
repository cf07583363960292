// The host's own workmodes, one for each factory of the workspace; the main
// window gives it to every workspace it creates. Stateless. GUI thread.
#pragma once

#include "workmodes/i_workmode_catalogue.h"

#include <memory>

namespace vemo::kairon::pilot_deck {

// Implements the catalogue interface with the host's concrete workmodes, whose headers are needed
// only by the source file. Callers get a shared catalogue from create(), then call a factory with
// their workspace and receive a new workmode as an interface pointer. With no fields and only
// const members, one instance can serve several workspaces.
class HostWorkmodeCatalogue : public IWorkmodeCatalogue {
public:
    // Returned as the interface and const, which suffices since the factories are const too.
    static std::shared_ptr<const IWorkmodeCatalogue> create();

    boost::shared_ptr<IWorkmode> createDefaultWorkmode(const Workspace& workspace) const override;
    boost::shared_ptr<ICreateLineWorkmode> createCreateLineWorkmode(const Workspace& workspace,
                                                                    const std::string& owner) const override;
    boost::shared_ptr<ICreateLinesWorkmode> createCreateRectangleWorkmode(const Workspace& workspace,
                                                                          const std::string& owner) const override;
    boost::shared_ptr<ICreateLinesWorkmode> createCreateCurveWorkmode(const Workspace& workspace,
                                                                      const std::string& owner) const override;
    boost::shared_ptr<ICreateBoxWorkmode> createCreateBoxWorkmode(const Workspace& workspace,
                                                                  const std::string& owner) const override;
    boost::shared_ptr<ISelectWorkmode> createSelectWorkmode(const Workspace& workspace) const override;
    boost::shared_ptr<ISelectRectangleWorkmode> createSelectRectangleAreaWorkmode(
        const Workspace& workspace, const std::string& owner) const override;
    boost::shared_ptr<IMoveRectangleWorkmode> createMoveRectangleAreaWorkmode(
        const Workspace& workspace, const std::string& owner) const override;
    boost::shared_ptr<IMoveWorkmode> createMoveWorkmode(const Workspace& workspace) const override;

    // Builds nothing: it acts on an eraser already on the stack and does nothing without one.
    void applyEraserSize(IWorkmodeWorkspace& workspace) const override;
};

} // namespace vemo::kairon::pilot_deck
