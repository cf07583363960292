// The 2D map editor's painter of restricted areas: the area painter over this kind's pens and dialog. GUI thread.
#pragma once

#include "areas/common/area_painter.h"
#include "areas/schedule_area/add_restricted_area_dlg.h"

namespace vemo::kairon::pilot_deck {

class RestrictedAreaPainter : public AreaPainter<addRestrictedAreaDlg> {
public:
    explicit RestrictedAreaPainter(boost::shared_ptr<IMapEditorView> view);

    static const AreaPainterValues& values();
};

} // namespace vemo::kairon::pilot_deck
