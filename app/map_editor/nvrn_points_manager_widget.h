// The list of one side's extra scheduling points of an elevator area: loads
// them from the area's metadata, creates a point where the map is clicked,
// moves one to the next click, edits one in the point dialog, removes one or
// all, and reports every change as the side's whole point list. Points keep
// their stored order; each is named by its position (the area's own default
// point counts as the first unless disabled), so names follow the order.
// Menus, dialogs and boxes go through the prompt runner. GUI thread.
#pragma once

#include "features/artifact_provider/rectangle_area.h"

#include <QList>
#include <QListWidget>
#include <QPointF>

#include <vector>

class QAction;

namespace vemo::kairon::pilot_deck {

class NvrnPointsManagerWidget : public QListWidget {
    Q_OBJECT

public:
    enum class ToolMode { None = 0, Create = 1, Move = 2 };

    explicit NvrnPointsManagerWidget(QWidget* parent = nullptr);

    // False, nothing changed, for an area that is no elevator or has no door on that side.
    bool loadElevatorArea(const features::artifact_provider::RectangleArea& area, bool rear);

    ToolMode toolMode() const { return toolMode_; }
    int maximum() const { return maximum_; }
    QList<QPointF> points() const;
    QStringList names() const;

    QAction* createAction() const { return create_; }
    QAction* moveAction() const { return move_; }
    QAction* removeAllAction() const { return removeAll_; }
    QAction* editAction() const { return edit_; }
    QAction* removeAction() const { return remove_; }

signals:
    void signalElevatorSchePointsChanged(QList<QPointF> points);

public slots:
    void onMouseRealPosModify(int iCurrMouseX, int iCurrMouseY, QPointF pose);

private slots:
    void onCreateSchePoint(bool checked);
    void onMoveSchePoints(bool checked);
    void onDeleteAllSchePoints();
    void onEditSchePoint();
    void onDeleteSchePoint();
    void onUpdatePois();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString nameAt(int index) const;
    // -1 when no point has the selected name.
    int selectedIndex() const;
    void announce();

    ToolMode toolMode_ = ToolMode::None;
    QString selectedName_;
    QAction* create_ = nullptr;
    QAction* move_ = nullptr;
    QAction* removeAll_ = nullptr;
    QAction* edit_ = nullptr;
    QAction* remove_ = nullptr;
    bool rear_ = false;
    std::vector<QPointF> points_;
    int maximum_ = 2;
    bool defaultPointDisabled_ = false;
};

} // namespace vemo::kairon::pilot_deck
