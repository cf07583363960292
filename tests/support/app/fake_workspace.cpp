#include "fake_workspace.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/workmodes/host_workmode_ids.h"
#include "host_api/workmodes/uncheck_owner_command.h"
#include "host_api/workspace/i_workspace_view.h"
#include "recording_workmode.h"

#include <boost/make_shared.hpp>
#include <QWidget>

#include <utility>

namespace vemo::kairon::pilot_deck::test {

namespace {

// A host editing workmode as a command meets it: the host's id, and leaving
// the stack unchecks the command that owns it. What the command configures is
// not kept and no event is taken.
template <class Interface>
class StandInHostWorkmode : public Interface {
public:
    // Owner is the id of the command to uncheck; it is only stored here and used on deactivation.
    StandInHostWorkmode(std::string id, std::string owner, boost::weak_ptr<context::IContext> context)
        : id_(std::move(id)), owner_(std::move(owner)), context_(std::move(context))
    {
    }
    std::string id() const override { return id_; }
    std::string name() const override { return "Stand-in " + id_; }
    void deactivate() override
    {
        // The context is held weakly, so a workmode does not keep it alive. When it is gone or was
        // not given, nothing is unchecked.
        if (const auto context = context_.lock()) uncheckOwnerCommand(*context, owner_);
    }

private:
    const std::string id_;
    const std::string owner_;
    const boost::weak_ptr<context::IContext> context_;
};

// Result is the shape the completion callback takes, a line or a rectangle. The callback is
// dropped, so a test cannot expect it to run.
template <class Interface, class Result>
class StandInDrawingWorkmode : public StandInHostWorkmode<Interface> {
public:
    using StandInHostWorkmode<Interface>::StandInHostWorkmode;
    void setKind(int32_t) override {}
    void setColor(uint32_t) override {}
    void setCompletionCallback(boost::function<void(const Result&)>) override {}
};

class StandInSelectRectangleWorkmode : public StandInHostWorkmode<ISelectRectangleWorkmode> {
public:
    using StandInHostWorkmode::StandInHostWorkmode;
    void setSelectableKind(int32_t, uint32_t) override {}
};

class StandInMoveRectangleWorkmode : public StandInHostWorkmode<IMoveRectangleWorkmode> {
public:
    using StandInHostWorkmode::StandInHostWorkmode;
    void setMovedCallback(int32_t, boost::function<void(const features::artifact_provider::RectangleArea&)>) override
    {
    }
};

} // namespace

// The view is kept as a raw pointer that later calls use, so it must outlive the workspace; null
// is allowed.
FakeWorkspace::FakeWorkspace(IWorkspaceView* view, boost::shared_ptr<IHistoryManager> history,
                             boost::weak_ptr<context::IContext> context)
    : view_(view), history_(std::move(history)), context_(std::move(context))
{
    addProvide(typeid(IWorkspace));
}

bool FakeWorkspace::onStart()
{
    // The constructor pushes nothing, so before the start there is no default workmode on the
    // stack.
    pushWorkmode(createDefaultWorkmode());
    return true;
}

void FakeWorkspace::resetWorkmodes()
{
    // Clearing first makes the default the only workmode. It is a new object each time, so a
    // pointer to the earlier default no longer matches the current one.
    stack_.clear();
    pushWorkmode(createDefaultWorkmode());
}

boost::shared_ptr<IWorkmode> FakeWorkspace::createDefaultWorkmode()
{
    return boost::make_shared<RecordingWorkmode>(defaultWorkmodeId);
}

boost::shared_ptr<ICreateLineWorkmode> FakeWorkspace::createCreateLineWorkmode(const std::string& owner)
{
    return boost::make_shared<StandInDrawingWorkmode<ICreateLineWorkmode, core::Line>>(host_workmode_ids::createLine,
                                                                                        owner, context_);
}

boost::shared_ptr<ICreateBoxWorkmode> FakeWorkspace::createCreateBoxWorkmode(const std::string& owner)
{
    return boost::make_shared<StandInDrawingWorkmode<ICreateBoxWorkmode, core::RectangleF>>(
        host_workmode_ids::createBox, owner, context_);
}

boost::shared_ptr<ISelectRectangleWorkmode> FakeWorkspace::createSelectRectangleAreaWorkmode(const std::string& owner)
{
    return boost::make_shared<StandInSelectRectangleWorkmode>(host_workmode_ids::selectRectangleArea, owner,
                                                              context_);
}

boost::shared_ptr<IMoveRectangleWorkmode> FakeWorkspace::createMoveRectangleAreaWorkmode(const std::string& owner)
{
    return boost::make_shared<StandInMoveRectangleWorkmode>(host_workmode_ids::moveRectangleArea, owner, context_);
}

float FakeWorkspace::viewZoom()
{
    // A neutral zoom of 1 keeps callers that scale by it working without a view.
    return view_ ? view_->zoomFactor() : 1;
}

QSize FakeWorkspace::viewSize()
{
    // Without a view this is Qt's invalid size, -1 by -1, not 0 by 0.
    return view_ ? view_->viewWidget()->size() : QSize();
}

bool FakeWorkspace::screenToMap(const QPoint& widget, MapPoint& map)
{
    float point[2] = {0, 0};
    // On failure the caller's map point is left untouched, so it is meaningful only after true.
    if (!view_ || !view_->screenToMap(widget.x(), widget.y(), point)) return false;
    map = MapPoint{point[0], point[1]};
    return true;
}

// Rounds as the host does: adds 0.5 and truncates toward zero.
bool FakeWorkspace::mapToScreen(const MapPoint& map, QPoint& widget)
{
    const float point[2] = {map.x, map.y};
    QPointF projected;
    if (!view_ || !view_->mapToScreen(projected, point)) return false;
    // For example 10.4 becomes 10.9 and then 10, 10.6 becomes 11.1 and then 11, and -1.6 becomes
    // -1.1 and then -1.
    widget = QPoint(static_cast<int>(projected.x() + 0.5), static_cast<int>(projected.y() + 0.5));
    return true;
}

QPoint FakeWorkspace::mapToGlobal(const QPoint& widget)
{
    // Without a view the widget position comes back unchanged, as if the widget sat at the
    // screen's origin.
    return view_ ? view_->viewWidget()->mapToGlobal(widget) : widget;
}

void FakeWorkspace::refreshAreaItems(int32_t usage)
{
    const IRobotData* data = view_ ? view_->robotData() : nullptr;
    // A missing view and a view without robot data are treated alike: the selection is refreshed
    // against an empty list.
    areas_.refresh(usage, data ? data->getRectangleAreas(usage) : std::vector<RectangleArea>());
}

void FakeWorkspace::markOverlayDirty()
{
    if (view_) view_->markOverlayDirty();
}

} // namespace vemo::kairon::pilot_deck::test
