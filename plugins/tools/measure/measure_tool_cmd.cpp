#include "tools/measure/measure_tool_cmd.h"

#include "tools/measure/measure_plugin.h"
#include "tools/measure/measure_tool_widget.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

MeasureToolCmd::MeasureToolCmd(const boost::shared_ptr<MeasurePlugin>& owner)
    : UncheckableMenuCommandBase<MeasureToolCmd>(owner)
{
}

// A form that outlived the stop (no main service to close its dock) goes here.
MeasureToolCmd::~MeasureToolCmd()
{
    delete form_.data();
}

std::string MeasureToolCmd::getText(const std::string&)
{
    return QCoreApplication::translate("MeasureToolCmd", "Measure\nTool").toStdString();
}

bool MeasureToolCmd::isEnabled()
{
    return static_cast<bool>(plugin()->getWorkspace());
}

int MeasureToolCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    if (!plugin()->getWorkspace()) return 1;
    const auto main = plugin()->getPilotDeckMain();
    if (!main) return 1;
    if (!form_) {
        form_ = new MeasureToolWidget(plugin());
        dockOwner_ = main;
        // A new dock is shown: toggling it now would hide it again at the first click.
        main->addDockWidget(form_, QObject::tr("Measure Tool").toStdString(), 1, 125, 75);
        return 0;
    }
    main->toggleDockWidget(form_);
    return 0;
}

MeasureToolWidget* MeasureToolCmd::form() const
{
    return form_.data();
}

bool MeasureToolCmd::onStop()
{
    if (form_) {
        // Closing the dock deletes it and the form, so neither outlives the plug-in.
        if (const auto main = dockOwner_.lock()) main->closeDockWidget(form_);
    }
    return true;
}

// The constructor takes only the measuring tool as owner.
boost::shared_ptr<MeasurePlugin> MeasureToolCmd::plugin()
{
    return boost::static_pointer_cast<MeasurePlugin>(getPlugin());
}

} // namespace vemo::kairon::pilot_deck
