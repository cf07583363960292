// The tab widget of the log viewers: the host's double-click tab widget with
// Qt's own tab bar. Not the host's workspace tab widget of the same name.
// GUI thread.
#pragma once

#include "host_api/widgets/double_click_tab_widget.h"

namespace vemo::kairon::pilot_deck::log_view {

class NrvnTabWidget : public DoubleClickTabWidget {
    Q_OBJECT

public:
    using DoubleClickTabWidget::DoubleClickTabWidget;
};

} // namespace vemo::kairon::pilot_deck::log_view
