#include "areas/coverage_area/coverage_area_painter.h"

namespace vemo::kairon::pilot_deck {

const AreaPainterValues& CoverageAreaPainter::values()
{
    // pen colour, pen width in metres, brush colour: areas, front sills or
    // margins, rear sills, scheduling points
    static const AreaPainterValues table{features::artifact_provider::ArtifactUsage::CoverageArea,
                                         AreaPainterExtras::none,
                                         {QColor(136, 0, 255, 255), 0.05, QColor(179, 77, 97, 100)},
                                         {},
                                         {},
                                         {}};
    return table;
}

CoverageAreaPainter::CoverageAreaPainter(boost::shared_ptr<IMapEditorView> view)
    : AreaPainter(std::move(view), values())
{
}

} // namespace vemo::kairon::pilot_deck
