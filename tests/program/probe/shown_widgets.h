// Every widget the program shows now, read from its widget tree inside the
// program by the widget probe. GUI thread.
#pragma once

#include "program/probe/shown_widget.h"

#include <QVector>

namespace vemo::kairon::pilot_deck::test {

// The visible widgets of every visible top-level window, parents before children.
QVector<ShownWidget> shownWidgets();

} // namespace vemo::kairon::pilot_deck::test
