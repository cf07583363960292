// The 2D map editor's painter of elevator areas: the area painter over this kind's pens and dialog. GUI thread.
#pragma once

#include "areas/common/area_painter.h"
#include "areas/elevator_area/add_elevator_area_dlg.h"

namespace vemo::kairon::pilot_deck {

class ElevatorAreaPainter : public AreaPainter<addElevatorAreaDlg> {
public:
    explicit ElevatorAreaPainter(boost::shared_ptr<IMapEditorView> view);

    static const AreaPainterValues& values();
};

} // namespace vemo::kairon::pilot_deck
