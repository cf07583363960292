// The two map workmodes of a scheduling-point panel, one template over the
// member's plug-in: the create workmode turns a left click (press and release
// on the same pixel) into a new point, the move workmode turns a left drag,
// started anywhere, into a move of the panel's current point to where it
// ends. Both hand the map position (z 0) to the panel through pointChosen. A
// release off the map hands over nothing. GUI thread.
#pragma once

#include "areas/common/scheduling_point_member.h"
#include "host_api/workmodes/i_workmode.h"
#include "host_api/workspace/i_workspace.h"

#include <QObject>
#include <QPoint>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

// The template cannot declare signals itself.
class PointWorkmodeSignals : public QObject {
    Q_OBJECT

signals:
    void pointChosen(const core::Location& position);
};

template <class Plugin>
class PointWorkmodeBase : public PointWorkmodeSignals, public IWorkmode {
public:
    void deactivate() override { setCursor(WorkspaceCursor::Arrow); }

protected:
    PointWorkmodeBase(boost::shared_ptr<Plugin> owner, const SchedulingPointMember& member)
        : owner_(std::move(owner)), member_(member)
    {
    }

    const SchedulingPointMember& member() const { return member_; }
    boost::shared_ptr<IWorkspace> workspace() const { return owner_->getWorkspace(); }
    void setCursor(WorkspaceCursor cursor) const
    {
        if (const auto workspace = this->workspace())
            workspace->setCursorShape(cursor);
    }
    void choose(const WorkmodeMouseEvent& event)
    {
        if (event.mapValid)
            emit pointChosen(core::Location{event.mapX, event.mapY, 0});
    }

private:
    const boost::shared_ptr<Plugin> owner_;
    const SchedulingPointMember& member_;
};

template <class Plugin>
class CreatePointWorkmode : public PointWorkmodeBase<Plugin> {
public:
    CreatePointWorkmode(boost::shared_ptr<Plugin> owner, const SchedulingPointMember& member)
        : PointWorkmodeBase<Plugin>(std::move(owner), member)
    {
    }

    std::string id() const override { return this->member().createWorkmodeId; }
    std::string name() const override { return this->member().createWorkmodeName; }
    void activate() override { this->setCursor(WorkspaceCursor::PointingHand); }
    bool onMousePress(const WorkmodeMouseEvent& event) override
    {
        if (event.button != WorkmodeMouseButton::Left)
            return false;
        press_ = QPoint(event.x, event.y);
        return true;
    }
    // One pixel off the press is a drag, not a click.
    bool onMouseRelease(const WorkmodeMouseEvent& event) override
    {
        if (event.button != WorkmodeMouseButton::Left || press_ != QPoint(event.x, event.y))
            return false;
        press_.reset();
        this->choose(event);
        return true;
    }

private:
    boost::optional<QPoint> press_;
};

template <class Plugin>
class MovePointWorkmode : public PointWorkmodeBase<Plugin> {
public:
    MovePointWorkmode(boost::shared_ptr<Plugin> owner, const SchedulingPointMember& member)
        : PointWorkmodeBase<Plugin>(std::move(owner), member)
    {
    }

    std::string id() const override { return this->member().moveWorkmodeId; }
    std::string name() const override { return this->member().moveWorkmodeName; }
    void activate() override
    {
        dragging_ = false;
        this->setCursor(WorkspaceCursor::SizeAll);
    }
    bool onMousePress(const WorkmodeMouseEvent& event) override
    {
        if (event.button != WorkmodeMouseButton::Left)
            return false;
        dragging_ = true;
        return true;
    }
    bool onMouseRelease(const WorkmodeMouseEvent& event) override
    {
        if (!this->workspace() || event.button != WorkmodeMouseButton::Left)
            return false;
        if (dragging_) {
            dragging_ = false;
            this->choose(event);
        }
        return true;
    }
    // Taken while dragging, so the workmodes below (the map's own panning) do
    // not react; the point jumps at the release rather than following the cursor.
    bool onMouseMove(const WorkmodeMouseEvent&) override { return dragging_ && this->workspace(); }
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&) override
    {
        return event.button == WorkmodeMouseButton::Left && onMouseMove(event);
    }

private:
    bool dragging_ = false;
};

} // namespace vemo::kairon::pilot_deck
