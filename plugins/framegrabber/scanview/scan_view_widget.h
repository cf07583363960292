// One lidar's live scan in a workspace tab (or a window of its own once
// detached): a tool strip (reset, dump, stop, start, scan mode, range) and
// the lidar's serial number and MAC address above the Qt Quick scan scene,
// which the view's notifier feeds. The lidar's status arrives queued from its
// threads; the lidar operations block the GUI thread. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <QRect>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QQuickWindow;
class QToolButton;
class QVBoxLayout;

namespace vemo::kairon::pilot_deck {

class ElidedLabel;
class EmbeddedScene;
class LidarDataNotifier;

class ScanViewWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int notifierIntervalMs = 50;

    ScanViewWidget(QWidget* parent, LidarPtr lidar);
    ~ScanViewWidget() override;

    const LidarPtr& lidar() const { return lidar_; }
    LidarDataNotifier* notifier() const { return notifier_; }
    // Null when the scene could not be built.
    QQuickWindow* sceneWindow() const;
    QWidget* sceneContainer() const;
    QToolButton* button(const QString& toolTip) const;
    QToolButton* scanModeButton() const { return scanModeBtn_; }
    QToolButton* rangeButton() const { return rangeBtn_; }
    ElidedLabel* serialNumberLabel() const { return serialNumberLabel_; }
    QLabel* macAddressLabel() const { return macAddressLabel_; }
    // Says that the lidar was lost, and why; hidden while its link holds.
    QLabel* failureLabel() const { return failureLabel_; }
    const std::map<uint16_t, QAction*>& scanModeActions() const { return scanModeActions_; }
    const std::vector<QAction*>& rangeActions() const { return rangeActions_; }
    // The scene's right-click menu as it stands now (owned by the caller).
    QMenu* buildSceneMenu();
    // The name of the mode with this id; empty when no mode has it.
    QString scanModeName(int id) const;

signals:
    void scanViewRemoved(ScanViewWidget* view);

public slots:
    void onScanViewMenuPopuped_(double x, double y);
    void onSetRange6Meters_();
    void onSetRange10Meters_();
    void onSetRange16Meters_();
    void onSetRange35Meters_();
    void onSetMaximumRange_();
    void onSetTypicalRange_();
    void onResetScanCenter_();
    void onShowLaserBeam_();
    void onShowBlindZone_(bool isShowBlindZone);
    void onFullScreen_();
    void onDumpData_();
    void onStopScan_();
    void onStartScan_();
    void onReset_();
    void onSubMenuItemSelected();
    void updateBtnStatus_();
    void onSetRangeText(float range);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* addIconTool(const char* toolTip, const char* icon, bool enabled);
    QToolButton* addTextTool(const QString& text, int width);
    void fitToolStripToItems();
    QAction* addRangeAction(const char* text, void (ScanViewWidget::*slot)());
    float typicalRangeMm() const;
    void showCurrentMode();
    void showLinkState(int status);

    LidarPtr lidar_;
    LidarDataNotifier* notifier_;
    std::unique_ptr<EmbeddedScene> scene_;
    bool showLaserBeam_ = false;
    std::vector<QAction*> rangeActions_;
    QAction* resetCenterAction_;
    QAction* laserBeamAction_;
    QAction* fullScreenAction_;
    QRect normalGeometry_;
    Qt::WindowStates windowState_;
    QListWidget* toolStrip_;
    QToolButton* dumpBtn_;
    QToolButton* stopBtn_;
    QToolButton* startBtn_;
    QToolButton* scanModeBtn_;
    QToolButton* resetBtn_;
    QToolButton* rangeBtn_;
    ElidedLabel* serialNumberLabel_;
    QLabel* macAddressLabel_ = nullptr;
    QLabel* failureLabel_;
    QMenu* scanModeMenu_;
    std::map<uint16_t, QAction*> scanModeActions_;
    QMenu* rangeMenu_;
    std::vector<LidarScanMode> scanModes_;
    float typicalRange_;
};

} // namespace vemo::kairon::pilot_deck
