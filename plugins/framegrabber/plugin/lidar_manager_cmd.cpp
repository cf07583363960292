#include "framegrabber/plugin/lidar_manager_cmd.h"

#include "framegrabber/panel/lidars_widget.h"
#include "framegrabber/plugin/frame_grabber_plugin.h"

#include "host_api/workspace/i_pilot_deck_main.h"

#include <QObject>

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

LidarManagerCmd::LidarManagerCmd(const boost::shared_ptr<FrameGrabberPlugin>& owner)
    : UncheckableMenuCommandBase<LidarManagerCmd>(owner)
{
    addDepend(&main_);
}

std::string LidarManagerCmd::getId()
{
    return "pilotdeck.plugin.framegrabber.command_lidars";
}

std::string LidarManagerCmd::getName()
{
    return "Lidars";
}

std::string LidarManagerCmd::getCategory()
{
    return "File";
}

std::string LidarManagerCmd::getIcon(const std::string&)
{
    return ":/FrameGrabber/res/FrameGrabber.png";
}

std::string LidarManagerCmd::getText(const std::string&)
{
    return QObject::tr("Lidars").toStdString();
}

boost::shared_ptr<IPilotDeckMain> LidarManagerCmd::mainService() const
{
    return boost::dynamic_pointer_cast<IPilotDeckMain>(main_.getService());
}

int LidarManagerCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto main = mainService();
    if (!main) return 1;
    if (!panel_) {
        // The constructor takes only the frame grabber as owner.
        panel_ = new LidarsWidget(boost::static_pointer_cast<FrameGrabberPlugin>(getPlugin()), nullptr);
        main->addDockWidget(panel_, QObject::tr("Lidars").toStdString(), dockArea, dockMinimumWidth,
                            dockMinimumHeight);
    }
    // The dock toggles: showing it only while hidden keeps a second execution from hiding it.
    QWidget* dock = panel_->parentWidget();
    if (dock && dock->isHidden()) main->toggleDockWidget(panel_);
    return 0;
}

void LidarManagerCmd::closePanel()
{
    if (!panel_) return;
    const QPointer<LidarsWidget> panel = panel_;
    panel_ = nullptr;
    if (const auto main = mainService()) main->closeDockWidget(panel);
    // A main service that owns no dock for it (or none at all) leaves the panel here.
    if (panel && !panel->parentWidget()) delete panel.data();
}

bool LidarManagerCmd::onStop()
{
    closePanel();
    return true;
}

} // namespace vemo::kairon::pilot_deck
