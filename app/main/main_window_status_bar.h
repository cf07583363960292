// The main window's status labels, left to right: connection, action, eraser,
// localisation quality, temperature, battery, DC in, charging, dock, map size,
// scale and the 3D view's graphics driver. The window keeps them current from
// its status timer and the robot's connection. GUI thread.
#pragma once

#include "main/status_bar_texts.h"

#include <QList>
#include <QString>

class QLabel;
class QStatusBar;

namespace vemo::kairon::pilot_deck {

class MainWindowStatusBar {
public:
    // Adds the labels to bar with the texts shown before the first robot.
    MainWindowStatusBar(QStatusBar& bar, const QString& driverName);

    QLabel* connectionLabel() const { return labels_.front(); }
    const QList<QLabel*>& labels() const { return labels_; }

    void showConnection(const QString& text);
    // The driver's name, or "No Graphics Driver" in red when the 3D view did not come up.
    void showDriver(bool working, const QString& name);
    // "Eraser: 0.2".
    void showEraser(float size);
    void showStatus(const StatusBarTexts& texts);

private:
    QList<QLabel*> labels_;
};

} // namespace vemo::kairon::pilot_deck
