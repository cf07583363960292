// Where the main window's tabs and command buttons are, read from a picture of
// the window as an operator finds them by eye: the tab labels are light text on
// the dark tab row, a button its icon and label standing together on the
// command strip.
#pragma once

#include <QImage>
#include <QRect>
#include <QVector>

namespace vemo::kairon::pilot_deck::test {

// Centres of the tab labels, left to right, in the picture's coordinates.
QVector<QPoint> tabCentres(const QImage& window);

// The command buttons of the shown tab, left to right.
QVector<QRect> commandButtons(const QImage& window);

} // namespace vemo::kairon::pilot_deck::test
