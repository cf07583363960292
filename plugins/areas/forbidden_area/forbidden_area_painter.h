// The 2D map editor's painter of forbidden areas: the area painter over this kind's pens and dialog. GUI thread.
#pragma once

#include "areas/common/area_painter.h"
#include "areas/forbidden_area/add_forbidden_area_dlg.h"

namespace vemo::kairon::pilot_deck {

class ForbiddenAreaPainter : public AreaPainter<addForbiddenAreaDlg> {
public:
    explicit ForbiddenAreaPainter(boost::shared_ptr<IMapEditorView> view);

    static const AreaPainterValues& values();
};

} // namespace vemo::kairon::pilot_deck
