// The lidars panel: one tree row per lidar the manager holds, each showing
// its LidarEntryView; rows come and go with the manager's lidarAdded and
// lidarRemoved (queued: they come from other threads). Only the current row
// is marked. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"
#include "framegrabber/lidar/lidar_link_failure.h"

#include <QTreeWidget>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>

class QAction;

namespace vemo::kairon::pilot_deck {

class FrameGrabberPlugin;
class LidarEntryView;

class LidarsWidget : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int rowType = QTreeWidgetItem::UserType;

    LidarsWidget(boost::shared_ptr<FrameGrabberPlugin> plugin, QWidget* parent);
    ~LidarsWidget() override;

    // Null when the lidar has no row.
    QTreeWidgetItem* rowOf(const LidarPtr& lidar) const;
    LidarEntryView* entryOf(QTreeWidgetItem* row) const;
    // The panel's own menu (owned by the caller).
    QMenu* buildMenu();

    // Bus number and device address of a "USB:3,7" text; none for any other text.
    static boost::optional<std::pair<int, int>> parseUsbAddress(const QString& text);
    // Adds the lidar a dialog named (connection type, address, port); false,
    // with the reason in failure when given, when it could not be connected.
    bool connectLidar(int type, const QString& address, int port, LidarLinkFailure* failure = nullptr);
    // Connects, and says in a box why when it could not: for a TCP peer
    // perhaps later, once its verdict came, never holding the GUI thread for it.
    void connectOrReport(int type, const QString& address, int port);

public slots:
    void onLidarAdded(boost::shared_ptr<ILidar> lidar);
    void onLidarRemoved(boost::shared_ptr<ILidar> lidar);
    void onItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void onRefreshTreeLayout();
    void onManualConnected();
    void onAutoDiscovery();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    boost::shared_ptr<FrameGrabberPlugin> plugin_;
    QAction* manualConnectAction_;
    QAction* discoveryAction_;
};

} // namespace vemo::kairon::pilot_deck
