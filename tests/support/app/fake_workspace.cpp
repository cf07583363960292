#include "fake_workspace.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/workspace/i_workspace_view.h"
#include "recording_workmode.h"

#include <boost/make_shared.hpp>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

FakeWorkspace::FakeWorkspace(IWorkspaceView* view, boost::shared_ptr<IHistoryManager> history)
    : view_(view), history_(std::move(history))
{
    addProvide(typeid(IWorkspace));
}

bool FakeWorkspace::onStart()
{
    pushWorkmode(createDefaultWorkmode());
    return true;
}

void FakeWorkspace::pushWorkmode(const boost::shared_ptr<IWorkmode>& workmode)
{
    if (!workmode) return;
    if (!stack_.empty() && workmode->id() == stack_.front()->id()) return;
    stack_.push_front(workmode);
    workmode->activate();
}

void FakeWorkspace::removeWorkmode(const std::string& id)
{
    const auto found = findWorkmode(id);
    if (!found) return;
    popToWorkmode(found);
    popWorkmode();
}

void FakeWorkspace::popWorkmode()
{
    if (!stack_.empty()) dropTop();
}

void FakeWorkspace::popToWorkmode(const boost::shared_ptr<IWorkmode>& workmode)
{
    while (!stack_.empty() && stack_.front() != workmode) dropTop();
}

// Deactivating may change the stack: the workmode that was on top goes, wherever it is now.
void FakeWorkspace::dropTop()
{
    const auto top = stack_.front();
    top->deactivate();
    const auto position = std::find(stack_.begin(), stack_.end(), top);
    if (position != stack_.end()) stack_.erase(position);
}

boost::shared_ptr<IWorkmode> FakeWorkspace::findWorkmode(const std::string& id)
{
    const auto found = std::find_if(stack_.begin(), stack_.end(),
                                    [&id](const boost::shared_ptr<IWorkmode>& workmode) { return workmode->id() == id; });
    return found == stack_.end() ? nullptr : *found;
}

boost::shared_ptr<IWorkmode> FakeWorkspace::currentWorkmode()
{
    return stack_.empty() ? nullptr : stack_.front();
}

void FakeWorkspace::resetWorkmodes()
{
    while (!stack_.empty()) dropTop();
    pushWorkmode(createDefaultWorkmode());
}

boost::shared_ptr<IWorkmode> FakeWorkspace::createDefaultWorkmode()
{
    return boost::make_shared<RecordingWorkmode>(defaultWorkmodeId);
}

float FakeWorkspace::viewZoom()
{
    return view_ ? view_->zoomFactor() : 1;
}

QSize FakeWorkspace::viewSize()
{
    return view_ ? view_->viewWidget()->size() : QSize();
}

bool FakeWorkspace::screenToMap(const QPoint& widget, MapPoint& map)
{
    float point[2] = {0, 0};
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
    widget = QPoint(static_cast<int>(projected.x() + 0.5), static_cast<int>(projected.y() + 0.5));
    return true;
}

QPoint FakeWorkspace::mapToGlobal(const QPoint& widget)
{
    return view_ ? view_->viewWidget()->mapToGlobal(widget) : widget;
}

void FakeWorkspace::refreshAreaItems(int32_t usage)
{
    const IRobotData* data = view_ ? view_->robotData() : nullptr;
    areas_.refresh(usage, data ? data->getRectangleAreas(usage) : std::vector<RectangleArea>());
}

void FakeWorkspace::markOverlayDirty()
{
    if (view_) view_->markOverlayDirty();
}

} // namespace vemo::kairon::pilot_deck::test
