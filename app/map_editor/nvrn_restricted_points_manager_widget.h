// The list of a restricted area's scheduling points as the map editor docks
// it: loads the points of the one selected restricted area and names them by
// position. It shows them only; placing and editing them by map clicks is not
// offered yet, so it never reports a change. GUI thread.
#pragma once

#include "features/artifact_provider/rectangle_area.h"

#include <QList>
#include <QListWidget>
#include <QPointF>

namespace vemo::kairon::pilot_deck {

class NvrnRestrictedPointsManagerWidget : public QListWidget {
    Q_OBJECT

public:
    explicit NvrnRestrictedPointsManagerWidget(QWidget* parent = nullptr) : QListWidget(parent) {}

    // False, nothing changed, unless the area is a restricted area.
    bool loadRestrictedArea(const features::artifact_provider::RectangleArea& area);
    QList<QPointF> points() const { return points_; }

signals:
    void signalRestrictedPointsChanged(QList<QPointF> points);

public slots:
    void onMouseRealPosModify(int iCurrMouseX, int iCurrMouseY, QPointF pose);

private:
    QList<QPointF> points_;
};

} // namespace vemo::kairon::pilot_deck
