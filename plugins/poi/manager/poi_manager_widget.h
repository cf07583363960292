// The POI manager dock's content: every POI of the connected robot, one row
// per POI sorted by display name, and a menu that starts the POI workmodes and
// removes POIs. It keeps no POI data: each announced change schedules one
// rebuild from the robot data, made at the next turn of the event loop, so a
// burst of changes costs one rebuild and no row is destroyed inside its own
// slot. A row's widget is made when the row first scrolls into view, so a
// rebuild costs a list item per POI and a widget per visible row. GUI thread.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;

namespace vemo::kairon::pilot_deck {

class PoiPlugin;
class PoiWidget;

class PoiManagerWidget : public QWidget {
    Q_OBJECT

public:
    explicit PoiManagerWidget(boost::shared_ptr<PoiPlugin> plugin, QWidget* parent = nullptr,
                              Qt::WindowFlags flags = {});
    ~PoiManagerWidget() override;

    // The right-click menu with its states; null without a workspace.
    std::unique_ptr<QMenu> buildMenu();
    // Rebuilds the list now.
    void refreshNow();
    QListWidget* list() const { return list_; }
    QLabel* hint() const { return hint_; }
    // The widget of a row in view; null for rows not yet scrolled into view.
    PoiWidget* rowWidget(int row) const;

public slots:
    void onCreatePoi_();
    void onCreatePoiByCurrentPosition_();
    void onSelectPois_();
    void onMovePois_();
    void onDeleteSelectedPois_();
    void onItemClicked_(QListWidgetItem* item);
    void onDeleteAllPois_();
    // Schedules one rebuild.
    void onUpdatePois_();
    void onChangeArrowVisible_(bool isVisible);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Resizes of the list's viewport bring rows into view.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleWorkmode(const char* id, bool select);
    void makeVisibleRows();

    const boost::shared_ptr<PoiPlugin> plugin_;
    QLabel* hint_ = nullptr;
    QListWidget* list_ = nullptr;
    QAction* create_ = nullptr;
    QAction* createAtRobot_ = nullptr;
    QAction* select_ = nullptr;
    QAction* move_ = nullptr;
    QAction* removeSelected_ = nullptr;
    QAction* removeAll_ = nullptr;
    QAction* arrows_ = nullptr;
    bool refreshPending_ = false;
    // The row icons of the last refresh.
    QPixmap normalIcon_;
    QPixmap selectedIcon_;
};

} // namespace vemo::kairon::pilot_deck
