// The map view for workspace and workmode tests: a linear projection (one map
// metre is 100 pixels on both axes unless the test zooms it, no flip), a settable widget region that
// converts in neither direction, a settable zoom factor, and journals of the
// zoom steps, camera moves and overlay marks. Its widget is real, for size and
// cursor. It counts robot centerings and cycles a follow mode. GUI thread.
#pragma once

#include "host_api/workspace/i_workspace_view.h"

#include <QRect>
#include <QWidget>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakeWorkspaceView : public IWorkspaceView {
public:
    static constexpr float pixelsPerMetre = 100;

    // The widget starts 800 × 600.
    FakeWorkspaceView();

    bool screenToMap(int x, int y, float out[2]) override;
    bool mapToScreen(QPointF& out, const float in[2]) override;
    void zoomBy(int steps) override;
    float zoomFactor() const override { return zoom_; }
    void rotateCamera(int x0, int y0, int x1, int y1) override;
    void translateCamera(int x0, int y0, int x1, int y1) override;
    void markOverlayDirty() override { ++overlayMarks_; }
    IRobotData* robotData() const override { return robotData_; }
    QWidget* viewWidget() override { return &widget_; }
    void centerOnRobot() override { ++centerings_; }
    int trackingMode() const override { return trackingMode_; }
    void cycleTrackingMode() override { trackingMode_ = trackingMode_ == 0 ? 1 : trackingMode_ == 1 ? 2 : 0; }

    // Pixels inside it (and map points projecting inside it) do not convert.
    void setDeadRegion(const QRect& region) { dead_ = region; }
    void setZoomFactor(float zoom) { zoom_ = zoom; }
    // Changes the projection, as a zoom of the real view does.
    void setPixelsPerMetre(float pixels) { scale_ = pixels; }
    void setRobotData(IRobotData* data) { robotData_ = data; }

    const std::vector<int>& zoomSteps() const { return zoomSteps_; }
    // "rotateCamera 0 0 10 5", "translateCamera …", in call order.
    const std::vector<std::string>& cameraCalls() const { return cameraCalls_; }
    int overlayMarks() const { return overlayMarks_; }
    int centerings() const { return centerings_; }
    void setTrackingMode(int mode) { trackingMode_ = mode; }

private:
    void noteCamera(const char* call, int x0, int y0, int x1, int y1);

    QWidget widget_;
    QRect dead_;
    float zoom_ = 1;
    float scale_ = pixelsPerMetre;
    IRobotData* robotData_ = nullptr;
    std::vector<int> zoomSteps_;
    std::vector<std::string> cameraCalls_;
    int overlayMarks_ = 0;
    int centerings_ = 0;
    int trackingMode_ = 0;
};

} // namespace vemo::kairon::pilot_deck::test
