// What a row command, the host's or a plug-in's, finds in its application
// context, afresh on every call: the workspace (present only while a robot is
// connected), the selected robot's controller and the robot data the
// workspace's map view shows. A missing service counts as absent.
// GUI thread.
#pragma once

#include "context/i_context.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck {

class IRobot;
class IRobotController;
class IRobotData;
class IWorkspace;

class CommandEnvironment {
public:
    explicit CommandEnvironment(boost::shared_ptr<context::IContext> context);

    // Any IWorkspace, the host's or not.
    bool hasWorkspace() const;
    // A workspace and the selected robot's controller: none while a lost robot is retried.
    bool hasRobot() const;
    // The workspace as Workspace; null when there is none or it is no Workspace
    // (a host command asks for the host's own).
    template <class Workspace = IWorkspace>
    boost::shared_ptr<Workspace> workspace() const
    {
        return boost::dynamic_pointer_cast<Workspace>(workspaceService());
    }
    std::shared_ptr<IRobotController> controller() const;
    // The robot manager's selected robot; null when none is selected.
    boost::shared_ptr<IRobot> robot() const;
    // The selected robot's id; empty when none is selected.
    std::string robotId() const;
    // Runs call with the controller; false, without calling, when there is none.
    template <class Call>
    bool withController(Call&& call) const
    {
        const std::shared_ptr<IRobotController> found = controller();
        if (!found) return false;
        call(*found);
        return true;
    }
    IRobotData* robotData() const;
    // The service registered under interface T; null when none is or it is no T.
    template <class T>
    boost::shared_ptr<T> find() const
    {
        return boost::dynamic_pointer_cast<T>(context_->findServiceByType(typeid(T)));
    }
    const boost::shared_ptr<context::IContext>& context() const { return context_; }

private:
    context::IContext::ServicePtr workspaceService() const;

    const boost::shared_ptr<context::IContext> context_;
};

} // namespace vemo::kairon::pilot_deck
