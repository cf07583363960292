// Picks the measuring form's start or end point, or both in turn, by a left
// click on the map: a press and a release at the same pixel. Shows the cross
// cursor while active and restores the one before. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"
#include "host_api/workspace/workspace_cursor.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <QPoint>
#include <QPointF>

namespace vemo::kairon::pilot_deck {

class MeasurePlugin;

class PickMeasurePointWorkmode : public IWorkmode {
public:
    static constexpr const char* workmodeId = "pilotdeck.plugin.measure.workmode_pick_measure_point";
    enum PickMode : int { pickStart = 0, pickEnd = 1, pickStartThenEnd = 2 };

    PickMeasurePointWorkmode(boost::shared_ptr<MeasurePlugin> plugin, int pickMode, int calcReq);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Pick Measure Point"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;

private:
    const boost::shared_ptr<MeasurePlugin> plugin_;
    WorkspaceCursor savedCursor_ = WorkspaceCursor::Arrow;
    const int pickMode_;
    const int calcReq_;
    QPoint pressPosition_;
    boost::optional<QPointF> startPoint_;
    boost::optional<QPointF> endPoint_;
};

} // namespace vemo::kairon::pilot_deck
