// One row of the lidars panel: the lidar's picture, display name and status
// in colour, its context menu of connection actions and scan modes, its motor
// power widget and the scan views it opened (which the workspace owns).
// Status changes arrive queued from the lidar's threads. The lidar
// operations block the GUI thread until they return. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"
#include "framegrabber/lidar/lidar_link_failure.h"

#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QMenu;
class QVBoxLayout;

namespace vemo::kairon::pilot_deck {

class FrameGrabberPlugin;
class ScanViewWidget;
class SetLidarFreqWidget;

class LidarEntryView : public QWidget {
    Q_OBJECT
public:
    LidarEntryView(QWidget* parent, boost::shared_ptr<FrameGrabberPlugin> plugin, LidarPtr lidar);
    ~LidarEntryView() override;

    const LidarPtr& lidar() const { return lidar_; }
    const QString& displayName() const { return displayName_; }
    const QString& avatarPath() const { return avatarPath_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QSize sizeHint() const override;
    QLabel* statusLabel() const { return statusLabel_; }
    QListWidget* toolStrip() const { return toolStrip_; }
    QToolButton* toolButton(const QString& toolTip) const;
    // Only the current row shows its tools; the motor widget hides either way.
    void setToolsShown(bool shown);
    // The context menu as it stands for the lidar's status now (owned by the caller).
    QMenu* buildMenu();
    // Null until "Set Motor Power" first showed it.
    SetLidarFreqWidget* motorWidget() const { return motorWidget_; }
    // The lidar's one scan view while it is open.
    const std::vector<ScanViewWidget*>& scanViews() const { return scanViews_; }
    // Connects the lidar if needed and brings its scan view forward, or opens it.
    void openScanView();

signals:
    void refreshTreeLayout();

public slots:
    // Not in any menu; for callers that connect without scanning.
    void onConnect_();
    void onDisconnect_();
    void onScan_();
    void onStop_();
    void onReset_();
    void onToggleForceScan_();
    void onRetrieveDeviceInfo_();
    void onBtnSetFreqClicked_();
    void onBtnPeerScanClicked_();
    void onBtnIPConfigClicked_();
    void onBtnDHCPConfigClicked_();
    void onSubMenuItemSelected();
    void updateLidarStatus_();
    void onScanViewRemoved_(ScanViewWidget* view);
    void onExistLidar_(const QString& name);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* makeAction(const char* text, void (LidarEntryView::*slot)());
    QListWidgetItem* addTool(const char* toolTip, const char* icon, void (LidarEntryView::*slot)());
    // Stops a running scan before the network flows.
    void stopScanFirst();
    // The lidar at its new address, by its own link type (TCP stays TCP,
    // others UDP); a failure is said in a box, a TCP peer's perhaps once its verdict came.
    void reconnectOrReport(const QString& address, int port);
    void relayout();
    // Closes the tab a lost lidar of this name left: a lidar has one scan tab.
    void closeTabsLeftByName();
    // The sentence, then this lidar's name.
    QString namingLidar(const QString& sentence) const;

    QString avatarPath_;
    boost::shared_ptr<FrameGrabberPlugin> plugin_;
    LidarPtr lidar_;
    QString displayName_;
    QLabel* avatarLabel_;
    QLabel* nameLabel_;
    QLabel* statusLabel_;
    QVBoxLayout* toolsLayout_;
    QListWidget* toolStrip_;
    QAction* connectAction_;
    QAction* disconnectAction_;
    QAction* scanAction_;
    QAction* stopAction_;
    QAction* resetAction_;
    QAction* deviceInfoAction_;
    std::map<uint16_t, QAction*> scanModeActions_;
    SetLidarFreqWidget* motorWidget_ = nullptr;
    std::vector<ScanViewWidget*> scanViews_;
};

} // namespace vemo::kairon::pilot_deck
