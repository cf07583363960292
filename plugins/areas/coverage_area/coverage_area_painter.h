// The 2D map editor's painter of coverage areas: the area painter over this kind's pens and dialog. GUI thread.
#pragma once

#include "areas/common/area_painter.h"
#include "areas/coverage_area/add_coverage_area_dlg.h"

namespace vemo::kairon::pilot_deck {

class CoverageAreaPainter : public AreaPainter<addCoverageAreaDlg> {
public:
    explicit CoverageAreaPainter(boost::shared_ptr<IMapEditorView> view);

    static const AreaPainterValues& values();
};

} // namespace vemo::kairon::pilot_deck
