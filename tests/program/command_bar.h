// Where the main window's command buttons are, read from a picture of the
// window as an operator finds them by eye: a button's icon and label stand
// together on the command strip.
#pragma once

#include <QImage>
#include <QRect>
#include <QVector>

namespace vemo::kairon::pilot_deck::test {

// The command buttons of the shown tab, left to right.
QVector<QRect> commandButtons(const QImage& window);

} // namespace vemo::kairon::pilot_deck::test
