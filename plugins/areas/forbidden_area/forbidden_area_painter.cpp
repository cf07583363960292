#include "areas/forbidden_area/forbidden_area_painter.h"

namespace vemo::kairon::pilot_deck {

const AreaPainterValues& ForbiddenAreaPainter::values()
{
    // pen colour, pen width in metres, brush colour: areas, front sills or
    // margins, rear sills, scheduling points
    static const AreaPainterValues table{features::artifact_provider::ArtifactUsage::ForbiddenArea,
                                         AreaPainterExtras::escapeMargins,
                                         {QColor(255, 0, 0, 255), 0.05, QColor(179, 77, 97, 100)},
                                         {QColor(255, 0, 0, 255), 0.02, QColor(255, 66, 66, 100)},
                                         {},
                                         {}};
    return table;
}

ForbiddenAreaPainter::ForbiddenAreaPainter(boost::shared_ptr<IMapEditorView> view)
    : AreaPainter(std::move(view), values())
{
}

} // namespace vemo::kairon::pilot_deck
