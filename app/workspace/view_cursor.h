// The map view's cursor in the workspace's terms: each WorkspaceCursor sets a
// Qt shape or, for Cross, the project's cross pixmap; reading maps the widget's
// shape back, any shape outside the table (the pixmap too) reading Arrow. GUI thread.
#pragma once

#include "host_api/workspace/workspace_cursor.h"

#include <QPixmap>

class QWidget;

namespace vemo::kairon::pilot_deck {

class ViewCursor {
public:
    // Loads the cross image once; needs the GUI application.
    ViewCursor();

    // Any value outside the table sets the arrow.
    void set(QWidget& widget, WorkspaceCursor cursor) const;
    static WorkspaceCursor of(const QWidget& widget);

private:
    QPixmap cross_;
};

} // namespace vemo::kairon::pilot_deck
