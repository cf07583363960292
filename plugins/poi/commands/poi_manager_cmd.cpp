#include "poi/commands/poi_manager_cmd.h"

#include "poi/manager/poi_manager_widget.h"
#include "poi/workmodes/poi_workmode_ids.h"
#include "host_api/workspace/i_pilot_deck_main.h"

namespace vemo::kairon::pilot_deck {

namespace {

constexpr CommandRow managerRow =
    menuRow(poi_ids::poiManagerCommand, "POI Manager", "POIs", "res/images/icons/poi.png", "POI", 1);

} // namespace

PoiManagerCmd::PoiManagerCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiCommand(managerRow, plugin) {}

// A manager whose dock could not be closed (no main service) goes here.
PoiManagerCmd::~PoiManagerCmd()
{
    delete widget_.data();
}

int PoiManagerCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto main = plugin_->pilotDeckMain();
    if (!plugin_->workspace() || !main) return 1;
    if (!widget_) {
        widget_ = new PoiManagerWidget(plugin_);
        dockOwner_ = main;
        // A new dock is shown: toggling it now would hide it at the first click.
        main->addDockWidget(widget_, QObject::tr("POIs").toStdString(), 0, 200, 200);
        return 0;
    }
    main->toggleDockWidget(widget_);
    return 0;
}

void PoiManagerCmd::closeManagerDock()
{
    if (!widget_) return;
    if (const auto main = dockOwner_.lock()) main->closeDockWidget(widget_);
    delete widget_.data();
}

void PoiManagerCmd::refreshManagerList()
{
    if (widget_) widget_->onUpdatePois_();
}

} // namespace vemo::kairon::pilot_deck
