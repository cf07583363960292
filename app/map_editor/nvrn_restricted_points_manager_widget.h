// The scheduling points of one restricted area, listed as "1st", "2nd", … in
// their stored order. Its context menu creates a point at the next map click
// (at most 2 before an area was loaded, 6 after), moves one to the next map
// click, edits one in the point dialog, or removes one or all; every change
// emits the whole list in order. It never writes the area itself. GUI thread.
#pragma once

#include "core/metadata.h"
#include "features/artifact_provider/rectangle_area.h"

#include <QList>
#include <QListWidget>
#include <QPointF>

class QAction;

namespace vemo::kairon::pilot_deck {

class NvrnRestrictedPointsManagerWidget : public QListWidget {
    Q_OBJECT

public:
    enum EditMode { None = 0, Create = 1, Move = 2 };

    explicit NvrnRestrictedPointsManagerWidget(QWidget* parent = nullptr);

    // False, nothing changed, unless the area is a restricted area; its
    // unreadable points load as none. Emits nothing.
    bool loadFromArea(const features::artifact_provider::RectangleArea& area);
    // The area's points in stored order; none when the key is missing or its
    // text is no list of {"x", "y"} objects.
    static QList<QPointF> readAreaPoints(const core::Metadata& metadata);

    QList<QPointF> points() const { return points_; }
    int limit() const { return limit_; }
    int editMode() const { return editMode_; }

signals:
    void signalRestrictedPointsChanged(QList<QPointF> points);

public slots:
    void onCreateRestrictedPoint(bool checked);
    void onMoveRestrictedPoints(bool checked);
    void onDeleteAllRestrictedPoints();
    void onEditRestrictedPoint();
    void onDeleteRestrictedPoint();
    void onUpdatePois();
    void onMouseRealPosModify(int iCurrMouseX, int iCurrMouseY, QPointF pose);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void emitPointsChanged();

    int editMode_ = None;
    // The row the last context menu was opened on; -1 none.
    int selected_ = -1;
    int limit_ = 2;
    // By position: a point's name is its ordinal.
    QList<QPointF> points_;
    QAction* create_ = nullptr;
    QAction* move_ = nullptr;
    QAction* removeAll_ = nullptr;
    QAction* edit_ = nullptr;
    QAction* remove_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
