/*
 * Records left presses, recognizes clicks and passes cursor and command changes to the plug-in for
 * the workmodes built on it.
 */
#include "poi/workmodes/poi_workmode_base.h"

#include "poi/plugin/poi_plugin.h"
#include "host_api/workspace/i_workspace.h"

namespace vemo::kairon::pilot_deck {

bool PoiWorkmodeBase::onMousePress(const WorkmodeMouseEvent& event)
{
    if (!isLeft(event)) return false;
    press_ = QPoint(event.x, event.y);
    pressed_ = true;
    return true;
}

bool PoiWorkmodeBase::isClick(const WorkmodeMouseEvent& event) const
{
    // Until the first press, pressed_ keeps the initial press_ of (-1, -1) from matching a release
    // at that pixel.
    return isLeft(event) && pressed_ && press_ == QPoint(event.x, event.y);
}

void PoiWorkmodeBase::setCursor(WorkspaceCursor cursor) const
{
    if (const auto space = plugin_->workspace()) space->setCursorShape(cursor);
}

void PoiWorkmodeBase::uncheck(const std::string& commandId) const
{
    plugin_->uncheckCommand(commandId);
}

} // namespace vemo::kairon::pilot_deck
