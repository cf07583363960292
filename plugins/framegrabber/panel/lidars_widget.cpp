#include "framegrabber/panel/lidars_widget.h"

#include "framegrabber/panel/lidar_entry_view.h"
#include "framegrabber/plugin/frame_grabber_plugin.h"

#include <QVariant>

namespace vemo::kairon::pilot_deck {

namespace {

const char* const panelStyle =
    "QWidget#LidarsWidget { border: 1px solid rgb(69, 69, 69); margin: 1px; padding: 3px; }"
    "QTreeWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; }"
    "QTreeWidget::item:hover { border: 1px solid rgb(69, 69, 69); background-color: rgb(45, 45, 45); }"
    "QTreeWidget::item:selected { border: 1px solid lightblue; background-color: rgb(45, 45, 45); }"
    "QTreeWidget::branch { image: none; }"
    "QTreeWidget::branch:has-children:!has-siblings:closed, QTreeWidget::branch:has-children:has-siblings:closed "
    "{ border-image: none; image: url(:/helpful/res/TriangleRight.png); }"
    "QTreeWidget::branch:open { border-image: none; image: url(:/helpful/res/TriangleBottom.png) }";

} // namespace

LidarsWidget::LidarsWidget(boost::shared_ptr<FrameGrabberPlugin> plugin, QWidget* parent)
    : QTreeWidget(parent), plugin_(std::move(plugin))
{
    qRegisterMetaType<LidarPtr>("boost::shared_ptr<ILidar>");
    setObjectName("LidarsWidget");
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(panelStyle);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &LidarsWidget::onItemChanged);
    if (const auto manager = plugin_->getLidarManager()) {
        connect(manager.get(), &LidarManager::lidarAdded, this, &LidarsWidget::onLidarAdded, Qt::QueuedConnection);
        connect(manager.get(), &LidarManager::lidarRemoved, this, &LidarsWidget::onLidarRemoved,
                Qt::QueuedConnection);
    }
}

LidarsWidget::~LidarsWidget() = default;

QTreeWidgetItem* LidarsWidget::rowOf(const LidarPtr& lidar) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const QVariant data = row->data(0, Qt::UserRole);
        if (data.canConvert<LidarPtr>() && data.value<LidarPtr>() == lidar) return row;
    }
    return nullptr;
}

LidarEntryView* LidarsWidget::entryOf(QTreeWidgetItem* row) const
{
    return row ? qobject_cast<LidarEntryView*>(itemWidget(row, 0)) : nullptr;
}

void LidarsWidget::onLidarAdded(boost::shared_ptr<ILidar> lidar)
{
    if (!lidar || rowOf(lidar)) return;
    auto* row = new QTreeWidgetItem(rowType);
    addTopLevelItem(row);
    row->setData(0, Qt::UserRole, QVariant::fromValue(lidar));
    auto* entry = new LidarEntryView(this, plugin_, lidar);
    connect(entry, &LidarEntryView::refreshTreeLayout, this, &LidarsWidget::onRefreshTreeLayout);
    setItemWidget(row, 0, entry);
    doItemsLayout();
    setCurrentItem(row);
}

void LidarsWidget::onLidarRemoved(boost::shared_ptr<ILidar> lidar)
{
    QTreeWidgetItem* row = rowOf(lidar);
    if (!row) return;
    removeItemWidget(row, 0);
    delete row;
    doItemsLayout();
}

void LidarsWidget::onItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    for (QTreeWidgetItem* row : {previous, current}) {
        if (LidarEntryView* entry = entryOf(row)) emit entry->refreshTreeLayout();
    }
}

void LidarsWidget::onRefreshTreeLayout()
{
    doItemsLayout();
}

} // namespace vemo::kairon::pilot_deck
