// The main window's status labels: on the left the map position under the
// cursor, which gives up room first; then, left to right, connection, action,
// eraser, localisation quality, temperature, battery, DC in, charging, dock,
// map size, scale and the 3D view's graphics driver. The window keeps them
// current from its status timer, the map view and the robot's connection.
// The robot's fields between the connection and the driver may show cut when
// the bar has no room (StatusBarFit). GUI thread.
#pragma once

#include "main/status_bar_texts.h"

#include <QList>
#include <QPointF>
#include <QString>

class QLabel;
class QStatusBar;

namespace vemo::kairon::pilot_deck {

class ElidedLabel;
class StatusBarFit;

class MainWindowStatusBar {
public:
    // Adds the labels to bar with the texts shown before the first robot.
    MainWindowStatusBar(QStatusBar& bar, const QString& driverName);

    QLabel* connectionLabel() const { return labels_.front(); }
    const QList<QLabel*>& labels() const { return labels_; }
    ElidedLabel* positionLabel() const { return position_; }

    void showConnection(const QString& text);
    // The connection's state in amber: the robot is connected but not answering.
    void showWarning(const QString& text);
    // The driver's name, or "No Graphics Driver" in red when the 3D view did not come up.
    void showDriver(bool working, const QString& name);
    // "Eraser: 0.2".
    void showEraser(float size);
    void showStatus(const StatusBarTexts& texts);
    // "(1.500, -2.250)": metres, three decimals.
    void showPosition(QPointF position);

private:
    ElidedLabel* position_ = nullptr;
    QList<QLabel*> labels_;
    StatusBarFit* fit_ = nullptr;  // owned by the bar
};

} // namespace vemo::kairon::pilot_deck
