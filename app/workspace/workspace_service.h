// The workspace of the connected robot's map view: the workmode stack and the
// routing of the view's mouse and wheel events into it, the host workmode
// factories (built by the catalogue it is given), the history manager, view geometry, the line selection, overlay
// shapes, the selected areas and the cursor. The main window creates, adds and
// starts it when a robot connects, and resets and removes it at disconnection.
// GUI thread, no lock of its own.
//
// Each dispatch walks a copy of the stack and holds every workmode while it is
// called, so a workmode may change the stack from inside its own event; one
// that left the stack meanwhile is offered nothing more.
#pragma once

#include "context/base_service.h"
#include "context/i_context.h"
#include "host_api/workspace/area_selection.h"
#include "host_api/workspace/line_selection.h"
#include "host_api/workspace/workmode_mouse_router.h"
#include "host_api/workspace/workmode_stack.h"
#include "layers/i_line_selection.h"
#include "workspace/i_host_workspace.h"
#include "workspace/overlay_shapes.h"
#include "workspace/view_cursor.h"
#include "workmodes/i_workmode_catalogue.h"
#include "workmodes/i_workmode_workspace.h"

#include <boost/enable_shared_from_this.hpp>

#include <memory>

class QMouseEvent;
class QWheelEvent;

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;
class IRobotController;
class IWorkspaceView;

class WorkspaceService : public context::BaseService<WorkspaceService>,
                         public IWorkmodeWorkspace,
                         public ILineSelection,
                         public IHostWorkspace,
                         public boost::enable_shared_from_this<WorkspaceService> {
public:
    // view and shell are not owned and outlive the workspace; context (the
    // process's one when null) is where it finds the robot manager and layers;
    // the factories build through workmodes.
    static boost::shared_ptr<WorkspaceService> create(IWorkspaceView* view, IMainWindowShell* shell,
                                                      boost::shared_ptr<context::IContext> context,
                                                      std::shared_ptr<const IWorkmodeCatalogue> workmodes);
    WorkspaceService(IWorkspaceView* view, IMainWindowShell* shell, boost::shared_ptr<context::IContext> context,
                     std::shared_ptr<const IWorkmodeCatalogue> workmodes);
    ~WorkspaceService() override;

    boost::shared_ptr<IHistoryManager> historyManager() override { return history_; }
    void pushWorkmode(const boost::shared_ptr<IWorkmode>& workmode) override;
    void removeWorkmode(const std::string& id) override;
    void popWorkmode() override;
    void popToWorkmode(const boost::shared_ptr<IWorkmode>& workmode) override;
    boost::shared_ptr<IWorkmode> findWorkmode(const std::string& id) override;
    boost::shared_ptr<IWorkmode> currentWorkmode() override;
    void resetWorkmodes() override;

    float viewZoom() override;
    QSize viewSize() override;
    bool screenToMap(const QPoint& widget, MapPoint& map) override;
    bool mapToScreen(const MapPoint& map, QPoint& widget) override;
    QPoint mapToGlobal(const QPoint& widget) override;
    boost::shared_ptr<Robot> selectedRobot() override;

    boost::shared_ptr<IWorkmode> createDefaultWorkmode() override;
    boost::shared_ptr<ICreateLineWorkmode> createCreateLineWorkmode(const std::string& owner) override;
    boost::shared_ptr<ICreateLinesWorkmode> createCreateRectangleWorkmode(const std::string& owner) override;
    boost::shared_ptr<ICreateLinesWorkmode> createCreateCurveWorkmode(const std::string& owner) override;
    boost::shared_ptr<ICreateBoxWorkmode> createCreateBoxWorkmode(const std::string& owner) override;
    boost::shared_ptr<ISelectWorkmode> createSelectWorkmode() override;
    boost::shared_ptr<ISelectRectangleWorkmode> createSelectRectangleAreaWorkmode(const std::string& owner) override;
    boost::shared_ptr<IMoveRectangleWorkmode> createMoveRectangleAreaWorkmode(const std::string& owner) override;
    boost::shared_ptr<IMoveWorkmode> createMoveWorkmode() override;

    void addOverlayRect(const OverlayRect& rect) override;
    void clearOverlayRects() override;
    void addOverlayPolyline(const OverlayPolyline& polyline) override;
    void clearOverlayPolylines() override;

    void addSelection(core::Line line, int32_t kind, uint32_t argb, bool toggle) override;
    void removeSelection(int32_t kind, int32_t lineId) override;
    std::vector<core::Line> selectionOfKind(int32_t kind) override;
    void clearSelection() override;
    void refreshSelection(int32_t kind) override;

    void setCursorShape(WorkspaceCursor cursor) override;
    WorkspaceCursor cursorShape() override;

    void addAreaItem(int32_t usage, const RectangleArea& area) override;
    void areaItemsOfKind(int32_t usage, std::vector<RectangleArea>& out) override;
    void refreshAreaItems(int32_t usage) override;
    void removeAreaItem(const RectangleArea& area) override;
    void clearAreaItems() override;

    bool dispatchMousePress(const QMouseEvent& event) override;
    bool dispatchMouseRelease(const QMouseEvent& event) override;
    bool dispatchMouseMove(const QMouseEvent& event) override;
    bool dispatchWheel(const QWheelEvent& event) override;

    IWorkspaceView* mapView() const override { return view_; }
    IMainWindowShell* mainWindowShell() const override { return shell_; }
    IWorkmodeShell* workmodeShell() const override;
    const boost::shared_ptr<context::IContext>& context() const override { return context_; }
    std::shared_ptr<IRobotController> selectedRobotController() override;
    uint32_t selectionColour(int32_t kind, int32_t lineId) const override;
    // See LineSelection::revision.
    uint64_t selectionRevision() const override { return selection_.revision(); }
    std::vector<PaintedRect> overlayRectsForPainting() const override { return overlay_.rectsForPainting(); }
    std::vector<PaintedPolyline> overlayPolylinesForPainting() const override { return overlay_.polylinesForPainting(); }

    // The map erasers' brush radius, metres: 0.2 at first, within 0.1 … 1.0.
    float eraserSize() const override { return eraserSize_; }
    // One step of 0.1 up or down, clamped; a map eraser on the stack takes the new size.
    void changeEraserSize(bool grow) override;

protected:
    // Pushes a fresh default workmode.
    bool onStart() override;
    // Leaves the stack as it is.
    bool onStop() override { return true; }

private:
    const std::vector<core::Line>& currentLines(int32_t kind) const;

    IWorkspaceView* const view_;
    IMainWindowShell* const shell_;
    const boost::shared_ptr<context::IContext> context_;
    const std::shared_ptr<const IWorkmodeCatalogue> workmodes_;
    const boost::shared_ptr<IHistoryManager> history_;
    WorkmodeStack stack_;
    WorkmodeMouseRouter mouse_{view_};
    OverlayShapes overlay_;
    LineSelection selection_;
    AreaSelection areas_;
    ViewCursor cursor_;
    float eraserSize_ = 0.2f;
};

} // namespace vemo::kairon::pilot_deck
