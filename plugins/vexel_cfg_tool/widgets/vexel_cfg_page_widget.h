// One page of the advanced form: a combined widget whose list scrolls. The
// LIDAR and Sensors pages derive from it. GUI thread.
#pragma once

#include "vexel_cfg_tool/widgets/combined_config_widget.h"

namespace vemo::kairon::pilot_deck {

class VexelCfgPageWidget : public CombinedConfigWidget {
    Q_OBJECT

public:
    explicit VexelCfgPageWidget(QWidget* parent);

    // After the page is filled: one filler at the end when fillerEnabled is set.
    virtual void finishLayout();

    bool fillerEnabled = true;
};

} // namespace vemo::kairon::pilot_deck
