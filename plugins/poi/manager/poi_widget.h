// One row of the POI manager: the POI's icon and display name, painted by the
// row itself (a list may hold thousands; the name is drawn as plain text, since
// robots name their POIs). Hovering highlights the POI on the map, a
// double click sends the robot there, and its menu edits, removes, sends the
// robot in three ways or starts a queue POI for a parking POI. The list may be
// rebuilt from inside any of its slots, so the menu has no parent and the
// slots check that the row still exists afterwards. GUI thread.
#pragma once

#include "features/motion_planner/move_options.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <memory>

class QAction;
class QMenu;

namespace vemo::kairon::pilot_deck {

class PoiPlugin;

class PoiWidget : public QWidget {
    Q_OBJECT

public:
    // icon: already scaled, shared by every row of one refresh.
    PoiWidget(const QString& id, const QString& displayName, boost::shared_ptr<PoiPlugin> plugin, QWidget* parent,
              const QPixmap& icon);
    ~PoiWidget() override;

    const QString& poiId() const { return id_; }
    const QString& displayName() const { return name_; }
    // The row's menu as the right click shows it; null when no menu opens.
    std::unique_ptr<QMenu> buildMenu();
    // The move a double click sends, with Shift held or not.
    features::motion_planner::MoveOptions doubleClickOptions(bool shift) const;

public slots:
    void onEditPoi_();
    void onDeletePoi_();
    void onGoToPoi_();
    void onGoToPoiWithYaw_();
    void onGoToPoiByTrack_();
    void onAddQueuePoi_();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The icon at the left, centred vertically, then the name.
    void paintEvent(QPaintEvent* event) override;

private:
    void makeActions();
    void goTo(features::motion_planner::MoveOptions options);

    const boost::shared_ptr<PoiPlugin> plugin_;
    const QString id_;
    const QString name_;
    const QPixmap icon_;
    QAction* edit_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* go_ = nullptr;
    QAction* goWithYaw_ = nullptr;
    QAction* goByTrack_ = nullptr;
    QAction* addQueue_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
