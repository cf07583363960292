// A left drag on the map editor's canvas in widget pixels, as the artifact
// tools run it and the canvas draws it; start equals end while none runs.
// GUI thread.
#pragma once

#include <QPoint>

namespace vemo::kairon::pilot_deck {

struct MapEditorDrag {
    QPoint start;
    QPoint end;

    // A drag that never moved counts as a click.
    bool isClick() const { return start == end; }
    // Every operation that ends a drag leaves both ends at the mouse position.
    void endAt(const QPoint& position) { start = end = position; }
};

} // namespace vemo::kairon::pilot_deck
