// The workspace as plug-ins and commands find it in the context, over the host
// API only: the host's workmode stack (reset and start push a recording default
// workmode) and its routing of mouse and wheel events, stand-ins for the host's
// line and box drawing and area selecting and moving workmodes (the other
// factories give none), geometry through the map view it is given (none: no
// map under any pixel), the cursor shape as last set, and the selected lines
// and areas in the host's stores (areas re-bind to the view's robot data;
// lines are not re-bound); overlay shapes only mark that view dirty. It selects
// no robot. The undo history is the one the test hands in, if any. GUI thread.
#pragma once

#include "context/base_service.h"
#include "context/i_context.h"
#include "host_api/workspace/area_selection.h"
#include "host_api/workspace/i_workspace.h"
#include "host_api/workspace/line_selection.h"
#include "host_api/workspace/workmode_mouse_router.h"
#include "host_api/workspace/workmode_stack.h"

#include <boost/weak_ptr.hpp>

namespace vemo::kairon::pilot_deck::test {

class FakeWorkspace : public context::BaseService<FakeWorkspace>, public IWorkspace {
public:
    static constexpr const char* defaultWorkmodeId = "test.workmode_default";

    // context: where the stand-in workmodes find the command manager that
    // unchecks their owners; none unchecks nothing.
    explicit FakeWorkspace(IWorkspaceView* view = nullptr, boost::shared_ptr<IHistoryManager> history = nullptr,
                           boost::weak_ptr<context::IContext> context = {});

    boost::shared_ptr<IHistoryManager> historyManager() override { return history_; }

    void pushWorkmode(const boost::shared_ptr<IWorkmode>& workmode) override { stack_.push(workmode); }
    void removeWorkmode(const std::string& id) override { stack_.remove(id); }
    void popWorkmode() override { stack_.pop(); }
    void popToWorkmode(const boost::shared_ptr<IWorkmode>& workmode) override { stack_.popTo(workmode); }
    boost::shared_ptr<IWorkmode> findWorkmode(const std::string& id) override { return stack_.find(id); }
    boost::shared_ptr<IWorkmode> currentWorkmode() override { return stack_.top(); }
    void resetWorkmodes() override;

    float viewZoom() override;
    QSize viewSize() override;
    bool screenToMap(const QPoint& widget, MapPoint& map) override;
    bool mapToScreen(const MapPoint& map, QPoint& widget) override;
    QPoint mapToGlobal(const QPoint& widget) override;
    boost::shared_ptr<Robot> selectedRobot() override { return nullptr; }

    boost::shared_ptr<IWorkmode> createDefaultWorkmode() override;
    boost::shared_ptr<ICreateLineWorkmode> createCreateLineWorkmode(const std::string& owner) override;
    boost::shared_ptr<ICreateLinesWorkmode> createCreateRectangleWorkmode(const std::string&) override
    {
        return nullptr;
    }
    boost::shared_ptr<ICreateLinesWorkmode> createCreateCurveWorkmode(const std::string&) override { return nullptr; }
    boost::shared_ptr<ICreateBoxWorkmode> createCreateBoxWorkmode(const std::string& owner) override;
    boost::shared_ptr<ISelectWorkmode> createSelectWorkmode() override { return nullptr; }
    boost::shared_ptr<ISelectRectangleWorkmode> createSelectRectangleAreaWorkmode(const std::string& owner) override;
    boost::shared_ptr<IMoveRectangleWorkmode> createMoveRectangleAreaWorkmode(const std::string& owner) override;
    boost::shared_ptr<IMoveWorkmode> createMoveWorkmode() override { return nullptr; }

    void addOverlayRect(const OverlayRect&) override { markOverlayDirty(); }
    void clearOverlayRects() override { markOverlayDirty(); }
    void addOverlayPolyline(const OverlayPolyline&) override { markOverlayDirty(); }
    void clearOverlayPolylines() override { markOverlayDirty(); }

    void addSelection(core::Line line, int32_t kind, uint32_t argb, bool toggle) override
    {
        lines_.add(line, kind, argb, toggle);
    }
    void removeSelection(int32_t kind, int32_t lineId) override { lines_.remove(kind, lineId); }
    std::vector<core::Line> selectionOfKind(int32_t kind) override { return lines_.ofKind(kind); }
    void clearSelection() override { lines_.clear(); }
    void refreshSelection(int32_t) override {}

    void setCursorShape(WorkspaceCursor cursor) override { cursor_ = cursor; }
    // As last set, Cross included.
    WorkspaceCursor cursorShape() override { return cursor_; }

    void addAreaItem(int32_t usage, const RectangleArea& area) override { areas_.add(usage, area); }
    void areaItemsOfKind(int32_t usage, std::vector<RectangleArea>& out) override { areas_.appendOfKind(usage, out); }
    void refreshAreaItems(int32_t usage) override;
    void removeAreaItem(const RectangleArea& area) override { areas_.remove(area.id); }
    void clearAreaItems() override { areas_.clear(); }

    bool dispatchMousePress(const QMouseEvent& event) override { return mouse_.press(stack_, event); }
    bool dispatchMouseRelease(const QMouseEvent& event) override { return mouse_.release(stack_, event); }
    bool dispatchMouseMove(const QMouseEvent& event) override { return mouse_.move(stack_, event); }
    bool dispatchWheel(const QWheelEvent& event) override { return mouse_.wheel(stack_, event); }

    std::shared_ptr<IRobotController> selectedRobotController() override { return nullptr; }
    IWorkspaceView* mapView() const override { return view_; }

protected:
    bool onStart() override;
    bool onStop() override { return true; }

private:
    void markOverlayDirty();

    IWorkspaceView* view_;
    const boost::shared_ptr<IHistoryManager> history_;
    const boost::weak_ptr<context::IContext> context_;
    WorkmodeStack stack_;
    WorkmodeMouseRouter mouse_{view_};
    WorkspaceCursor cursor_ = WorkspaceCursor::Arrow;
    LineSelection lines_;
    AreaSelection areas_;
};

} // namespace vemo::kairon::pilot_deck::test
