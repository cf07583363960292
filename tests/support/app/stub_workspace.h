// A workspace that is only there: registered in a context it makes commands
// and the command manager behave as while a robot is connected. It hands out
// one real undo history; everything else answers empty (no workmodes, no
// robot, no map under any pixel). GUI thread.
#pragma once

#include "context/base_service.h"
#include "services/history_mgr.h"
#include "host_api/workspace/i_workspace.h"

namespace vemo::kairon::pilot_deck::test {

// Lets code that needs a workspace run without a view, a robot or workmodes. Changes to workmodes,
// overlays, selection, areas and the cursor are dropped, so a later query does not reflect them.
// The undo history is the exception: it is one object for the stub's whole life, and what is
// pushed there can be undone by the test. Callers must cope with null from the lookups and from
// every workmode factory.
class StubWorkspace : public context::BaseService<StubWorkspace>, public IWorkspace {
public:
    // Registers the service under the interface's type as well, so that it can be provided as
    // IWorkspace and not just as this class.
    StubWorkspace() { addProvide(typeid(IWorkspace)); }

    // The same history on each call, so code under test and the test itself work on one undo
    // stack.
    boost::shared_ptr<IHistoryManager> historyManager() override { return history_; }

    void pushWorkmode(const boost::shared_ptr<IWorkmode>&) override {}
    void removeWorkmode(const std::string&) override {}
    void popWorkmode() override {}
    void popToWorkmode(const boost::shared_ptr<IWorkmode>&) override {}
    boost::shared_ptr<IWorkmode> findWorkmode(const std::string&) override { return nullptr; }
    boost::shared_ptr<IWorkmode> currentWorkmode() override { return nullptr; }
    void resetWorkmodes() override {}

    // One rather than zero, so that code dividing a length by the zoom keeps the length unchanged.
    float viewZoom() override { return 1; }
    QSize viewSize() override { return {}; }
    // False means no map lies under the pixel. The output point is left untouched, so callers must
    // check the result before reading it; mapToScreen behaves the same way.
    bool screenToMap(const QPoint&, MapPoint&) override { return false; }
    bool mapToScreen(const MapPoint&, QPoint&) override { return false; }
    // Returns the point unchanged, as if the view's corner sat at the screen's origin: (30, 40)
    // stays (30, 40).
    QPoint mapToGlobal(const QPoint& widget) override { return widget; }
    boost::shared_ptr<Robot> selectedRobot() override { return nullptr; }

    boost::shared_ptr<IWorkmode> createDefaultWorkmode() override { return nullptr; }
    boost::shared_ptr<ICreateLineWorkmode> createCreateLineWorkmode(const std::string&) override { return nullptr; }
    boost::shared_ptr<ICreateLinesWorkmode> createCreateRectangleWorkmode(const std::string&) override
    {
        return nullptr;
    }
    boost::shared_ptr<ICreateLinesWorkmode> createCreateCurveWorkmode(const std::string&) override { return nullptr; }
    boost::shared_ptr<ICreateBoxWorkmode> createCreateBoxWorkmode(const std::string&) override { return nullptr; }
    boost::shared_ptr<ISelectWorkmode> createSelectWorkmode() override { return nullptr; }
    boost::shared_ptr<ISelectRectangleWorkmode> createSelectRectangleAreaWorkmode(const std::string&) override
    {
        return nullptr;
    }
    boost::shared_ptr<IMoveRectangleWorkmode> createMoveRectangleAreaWorkmode(const std::string&) override
    {
        return nullptr;
    }
    boost::shared_ptr<IMoveWorkmode> createMoveWorkmode() override { return nullptr; }

    void addOverlayRect(const OverlayRect&) override {}
    void clearOverlayRects() override {}
    void addOverlayPolyline(const OverlayPolyline&) override {}
    void clearOverlayPolylines() override {}

    void addSelection(core::Line, int32_t, uint32_t, bool) override {}
    void removeSelection(int32_t, int32_t) override {}
    std::vector<core::Line> selectionOfKind(int32_t) override { return {}; }
    void clearSelection() override {}
    void refreshSelection(int32_t) override {}

    void setCursorShape(WorkspaceCursor) override {}
    // Stays Arrow even after setCursorShape, which stores nothing.
    WorkspaceCursor cursorShape() override { return WorkspaceCursor::Arrow; }

    void addAreaItem(int32_t, const RectangleArea&) override {}
    // The caller's vector is not cleared, so entries it held before the call remain.
    void areaItemsOfKind(int32_t, std::vector<RectangleArea>&) override {}
    void refreshAreaItems(int32_t) override {}
    void removeAreaItem(const RectangleArea&) override {}
    void clearAreaItems() override {}

    // False from each dispatch reports the event as not handled, since there is no workmode here
    // to take it.
    bool dispatchMousePress(const QMouseEvent&) override { return false; }
    bool dispatchMouseRelease(const QMouseEvent&) override { return false; }
    bool dispatchMouseMove(const QMouseEvent&) override { return false; }
    bool dispatchWheel(const QWheelEvent&) override { return false; }

    std::shared_ptr<IRobotController> selectedRobotController() override { return nullptr; }
    IWorkspaceView* mapView() const override { return nullptr; }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    // Made with the stub and const, so the pointer handed out is never swapped for another
    // history.
    const boost::shared_ptr<IHistoryManager> history_ = HistoryMgr::create();
};

} // namespace vemo::kairon::pilot_deck::test
