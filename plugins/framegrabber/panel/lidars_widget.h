// The lidars panel: one tree row per lidar the manager holds, each showing
// its LidarEntryView; rows come and go with the manager's lidarAdded and
// lidarRemoved (queued: they come from other threads). Only the current row
// is marked. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <QTreeWidget>

#include <boost/shared_ptr.hpp>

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

public slots:
    void onLidarAdded(boost::shared_ptr<ILidar> lidar);
    void onLidarRemoved(boost::shared_ptr<ILidar> lidar);
    void onItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void onRefreshTreeLayout();

private:
    boost::shared_ptr<FrameGrabberPlugin> plugin_;
};

} // namespace vemo::kairon::pilot_deck
