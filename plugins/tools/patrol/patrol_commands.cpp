#include "tools/patrol/patrol_commands.h"

#include "tools/patrol/add_to_list_workmode.h"
#include "tools/patrol/patrol_controller.h"
#include "tools/patrol/robot_patrol_plugin.h"

#include "host_api/controller/controller.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

namespace {

std::string tr(const char* text)
{
    return QCoreApplication::translate("PatrolCommands", text).toStdString();
}

} // namespace

namespace detail {

template <class Base>
PatrolCommand<Base>::PatrolCommand(const boost::shared_ptr<RobotPatrolPlugin>& owner) : Base(owner)
{
}

// The constructor takes only the patrol plug-in as owner.
template <class Base>
RobotPatrolPlugin& PatrolCommand<Base>::plugin()
{
    return *boost::static_pointer_cast<RobotPatrolPlugin>(this->getPlugin());
}

template <class Base>
PatrolController* PatrolCommand<Base>::controller()
{
    return plugin().getPatrolController().get();
}

template <class Base>
bool PatrolCommand<Base>::hasPois()
{
    const auto pois = plugin().getPoiMap();
    return pois && !pois->empty();
}

template <class Base>
bool PatrolCommand<Base>::isPatrolling()
{
    return controller() && controller()->isRunning();
}

template class PatrolCommand<CheckableMenuCommandBase<ToggleCmd>>;
template class PatrolCommand<CheckableMenuCommandBase<ViaVtrackCmd>>;
template class PatrolCommand<CheckableMenuCommandBase<AddToListCmd>>;
template class PatrolCommand<UncheckableMenuCommandBase<ClearListCmd>>;

} // namespace detail

bool ToggleCmd::isChecked()
{
    setChecked(isPatrolling());
    return CheckableMenuCommandBase<ToggleCmd>::isChecked();
}

std::string ToggleCmd::getIcon(const std::string&)
{
    return isChecked() ? "res/images/icons/stop_patrol.png" : "res/images/icons/start_patrol.png";
}

std::string ToggleCmd::getText(const std::string&)
{
    return isChecked() ? tr("Stop") : tr("Start");
}

bool ToggleCmd::isEnabled()
{
    return hasPois() && controller();
}

int ToggleCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    PatrolController* patrol = controller();
    if (!patrol) return 1;
    if (isChecked()) {
        plugin().stopPatrol();
    } else {
        plugin().startPatrol();
    }
    return 0;
}

std::string ViaVtrackCmd::getText(const std::string&)
{
    return tr("Via track");
}

bool ViaVtrackCmd::isEnabled()
{
    const auto robot = plugin().getRobotController();
    return robot && robot->isVirtualTrackSupported() && controller() && !isPatrolling();
}

int ViaVtrackCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    PatrolController* patrol = controller();
    if (!patrol) return 1;
    setChecked(!isChecked());
    patrol->setViaTrack(isChecked());
    return 0;
}

bool AddToListCmd::isChecked()
{
    const auto workspace = plugin().getWorkspace();
    const auto current = workspace ? workspace->currentWorkmode() : nullptr;
    if (!current || current->id() != AddToListWorkmode::workmodeId) {
        setChecked(false);
    }
    return CheckableMenuCommandBase<AddToListCmd>::isChecked();
}

std::string AddToListCmd::getText(const std::string&)
{
    return tr("Add to\nList");
}

bool AddToListCmd::isEnabled()
{
    return hasPois() && controller() && !isPatrolling();
}

int AddToListCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = plugin().getWorkspace();
    if (!workspace) return 1;
    if (CheckableMenuCommandBase<AddToListCmd>::isChecked()) {
        setChecked(false);
        workspace->removeWorkmode(AddToListWorkmode::workmodeId);
    } else {
        setChecked(true);
        workspace->resetWorkmodes();
        workspace->pushWorkmode(boost::make_shared<AddToListWorkmode>(
            boost::static_pointer_cast<RobotPatrolPlugin>(getPlugin())));
    }
    return 0;
}

std::string ClearListCmd::getText(const std::string&)
{
    return tr("Clear\nList");
}

bool ClearListCmd::isEnabled()
{
    return hasPois() && controller() && !isPatrolling();
}

int ClearListCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    PatrolController* patrol = controller();
    if (!patrol) return 1;
    patrol->clearList();
    return 0;
}

} // namespace vemo::kairon::pilot_deck
