// What the five POI workmodes share: the plug-in they serve, the widget pixel
// of the last left press (a click is a left release at exactly that pixel),
// and leaving the stack by unchecking the command that started them. Events a
// workmode does not act on are passed on. Handlers finish their own member
// updates before calling the plug-in, which may end the workmode. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"
#include "host_api/workspace/workspace_cursor.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <QPoint>

#include <string>

namespace vemo::kairon::pilot_deck {

class PoiPlugin;

class PoiWorkmodeBase : public IWorkmode, public boost::enable_shared_from_this<PoiWorkmodeBase> {
public:
    bool onMousePress(const WorkmodeMouseEvent& event) override;

protected:
    explicit PoiWorkmodeBase(boost::shared_ptr<PoiPlugin> plugin) : plugin_(std::move(plugin)) {}

    // A left release at the pixel of the last left press.
    bool isClick(const WorkmodeMouseEvent& event) const;
    static bool isLeft(const WorkmodeMouseEvent& event) { return event.button == WorkmodeMouseButton::Left; }
    // Skipped without a workspace.
    void setCursor(WorkspaceCursor cursor) const;
    // Skipped without a command manager or the command.
    void uncheck(const std::string& commandId) const;

    const boost::shared_ptr<PoiPlugin> plugin_;
    QPoint press_{-1, -1};
    bool pressed_ = false;
};

} // namespace vemo::kairon::pilot_deck
