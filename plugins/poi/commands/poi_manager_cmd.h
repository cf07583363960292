// "POIs": docks the POI manager on the left at the first click and shows or
// hides it afterwards. The dock is closed, and the manager with it, when the
// robot disconnects and when the plug-in is finalised. GUI thread.
#pragma once

#include "poi/commands/poi_command.h"

#include <boost/weak_ptr.hpp>

#include <QPointer>

namespace vemo::kairon::pilot_deck {

class IPilotDeckMain;
class PoiManagerWidget;

class PoiManagerCmd : public PoiCommand<UncheckableMenuCommandBase<PoiManagerCmd>, poi_rules::workspace> {
public:
    explicit PoiManagerCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    ~PoiManagerCmd() override;

    int getMenuOrder() override { return 1; }
    int execute(boost::shared_ptr<IHistoryManager> history) override;
    void closeManagerDock();
    void refreshManagerList();
    // Null before the first execution and after the dock was closed.
    PoiManagerWidget* managerWidget() const { return widget_.data(); }

private:
    // The main service holding the dock: closing may come when the context is going.
    boost::weak_ptr<IPilotDeckMain> dockOwner_;
    QPointer<PoiManagerWidget> widget_;
};

} // namespace vemo::kairon::pilot_deck
