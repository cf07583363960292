#include "tools/measure/pick_measure_point_workmode.h"

#include "tools/measure/measure_plugin.h"
#include "tools/measure/measure_tool_cmd.h"
#include "tools/measure/measure_tool_widget.h"
#include "host_api/workspace/i_workspace.h"

#include <utility>

namespace vemo::kairon::pilot_deck {

PickMeasurePointWorkmode::PickMeasurePointWorkmode(boost::shared_ptr<MeasurePlugin> plugin, int pickMode,
                                                   int calcReq)
    : plugin_(std::move(plugin)), pickMode_(pickMode), calcReq_(calcReq)
{
}

void PickMeasurePointWorkmode::activate()
{
    if (const auto workspace = plugin_->getWorkspace()) {
        savedCursor_ = workspace->cursorShape();
        workspace->setCursorShape(WorkspaceCursor::Cross);
    }
}

void PickMeasurePointWorkmode::deactivate()
{
    if (const auto workspace = plugin_->getWorkspace()) workspace->setCursorShape(savedCursor_);
}

bool PickMeasurePointWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    pressPosition_ = QPoint(event.x, event.y);
    return true;
}

bool PickMeasurePointWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    const auto workspace = plugin_->getWorkspace();
    const auto& command = plugin_->command();
    MeasureToolWidget* form = command ? command->form() : nullptr;
    const QPoint position(event.x, event.y);
    MapPoint point;
    if (!workspace || form == nullptr || event.button != WorkmodeMouseButton::Left || position != pressPosition_ ||
        !workspace->screenToMap(position, point))
        return false;
    const QPointF picked(point.x, point.y);
    if (pickMode_ == pickStart || (pickMode_ == pickStartThenEnd && !startPoint_)) {
        startPoint_ = picked;
        const bool last = pickMode_ == pickStart;
        emit form->signalStartPointPicked(picked.x(), picked.y(), last ? calcReq_ : calcNone);
        if (last) workspace->removeWorkmode(workmodeId);
        return true;
    }
    if (pickMode_ != pickEnd && pickMode_ != pickStartThenEnd) return false;
    endPoint_ = picked;
    emit form->signalEndPointPicked(picked.x(), picked.y(), calcReq_);
    workspace->removeWorkmode(workmodeId);
    return true;
}

} // namespace vemo::kairon::pilot_deck
