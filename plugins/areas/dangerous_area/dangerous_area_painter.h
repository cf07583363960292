// The 2D map editor's painter of dangerous areas: the area painter over this kind's pens and dialog. GUI thread.
#pragma once

#include "areas/common/area_painter.h"
#include "areas/dangerous_area/add_dangerous_area_dlg.h"

namespace vemo::kairon::pilot_deck {

class DangerousAreaPainter : public AreaPainter<addDangerousAreaDlg> {
public:
    explicit DangerousAreaPainter(boost::shared_ptr<IMapEditorView> view);

    static const AreaPainterValues& values();
};

} // namespace vemo::kairon::pilot_deck
