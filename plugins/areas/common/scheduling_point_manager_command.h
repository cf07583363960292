// The command that opens a member's scheduling-point panel for the one
// selected area of its kind, in a dock of the main window made at the first
// execute and kept until the command stops. Its enabled check makes an open
// panel follow the selection: another area reloads it, the same one never
// does, so the panel's own edits stand. Execute shows and raises the dock:
// the main service's toggle runs only while the dock is hidden, so an open
// dock stays open. GUI thread.
#pragma once

#include "areas/common/area_commands.h"
#include "areas/common/scheduling_point_member.h"
#include "context/service_dependency.h"
#include "host_api/workspace/dock_widget_closed_event.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <QPointer>

#include <boost/optional.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

template <class T, class Plugin, class Panel>
class PointManagerCommand : public AreaCommandBase<T, Plugin> {
public:
    bool isEnabled() override
    {
        const auto workspace = this->owner()->getWorkspace();
        if (!workspace || !this->owner()->getRobotController() || !this->owner()->getRobotData())
            return false;
        std::vector<features::artifact_provider::RectangleArea> selected;
        workspace->areaItemsOfKind(this->usage(), selected);
        if (selected.size() != 1)
            return false;
        if (panel_ && shownId_ != selected[0].id)
            show(selected[0]);
        return true;
    }

    // Deletes the dock and the panel with it; a later execute makes new ones.
    // While the plug-in runs the panel's workmodes leave the map first.
    void closeManagerWidget() { close(true); }

    Panel* panel() const { return panel_; }

protected:
    PointManagerCommand(boost::shared_ptr<Plugin> owner, const AreaCommandRow& row, const AreaCommandKind& kind,
                        const SchedulingPointMember& member)
        : AreaCommandBase<T, Plugin>(std::move(owner), row, kind), member_(member), main_("Pilotdeck", false)
    {
        this->addDepend(&main_);
    }

    // Inside the context's own stop, where the workspace cannot be looked up.
    bool onStop() override
    {
        close(false);
        return true;
    }

    void run() override
    {
        const auto workspace = this->owner()->getWorkspace();
        IPilotDeckMain* main = main_.get();
        if (!workspace || !main)
            return;
        const auto selected = selectedAreas(*workspace, this->usage());
        if (selected.size() != 1)
            return;
        if (!panel_) {
            panel_ = new Panel(this->owner(), member_);
            main->addDockWidget(panel_, QObject::tr("Extra Scheduling Points").toStdString(), 0, 200, 200);
            connectClosed(*main);
            dockHidden_ = false;
        }
        show(selected[0]);
        QWidget* dock = panel_->parentWidget();
        if (dockHidden_ || (dock && dock->isHidden()))
            main->toggleDockWidget(panel_);
        dockHidden_ = false;
        if (dock)
            dock->raise();
        // Clicks reach the map again.
        leaveSelecting(*workspace);
    }

private:
    void close(bool leaveMap)
    {
        if (!panel_)
            return;
        if (leaveMap)
            panel_->leaveMap();
        disconnectClosed();
        if (IPilotDeckMain* main = main_.get())
            main->closeDockWidget(panel_);
        // The main service deletes the panel with its dock; one that holds no dock leaves it here.
        delete panel_.data();
        panel_ = nullptr;
        shownId_.reset();
    }

    void show(const features::artifact_provider::RectangleArea& area)
    {
        shownId_ = area.id;
        panel_->setRectangleArea(area);
    }

    // Its close button only hides the dock; the main service says so here.
    void connectClosed(IPilotDeckMain& main)
    {
        const boost::weak_ptr<T> weak = this->shared_from_this();
        closed_ = main.dockWidgetClosedEvent().connect([weak](QWidget* widget) {
            const auto self = weak.lock();
            if (self && widget && widget == self->panel_.data())
                self->dockHidden_ = true;
        });
    }
    void disconnectClosed()
    {
        if (closed_.event)
            closed_.event->disconnect(closed_.id);
        closed_ = {};
    }

    const SchedulingPointMember& member_;
    context::ServiceDependency<IPilotDeckMain> main_;
    QPointer<Panel> panel_;
    boost::optional<uint32_t> shownId_;
    bool dockHidden_ = false;
    DockWidgetClosedEvent::Handle closed_;
};

} // namespace vemo::kairon::pilot_deck
