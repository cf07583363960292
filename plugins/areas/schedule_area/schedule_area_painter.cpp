#include "areas/schedule_area/schedule_area_painter.h"

namespace vemo::kairon::pilot_deck {

const AreaPainterValues& RestrictedAreaPainter::values()
{
    // pen colour, pen width in metres, brush colour: areas, front sills or
    // margins, rear sills, scheduling points
    static const AreaPainterValues table{features::artifact_provider::ArtifactUsage::RestrictedArea,
                                         AreaPainterExtras::restrictedPoints,
                                         {QColor(0, 0, 139, 255), 0.05, QColor(255, 130, 71, 100)},
                                         {},
                                         {},
                                         {QColor(0, 128, 128, 255), 0.05, QColor(179, 77, 97, 100)}};
    return table;
}

RestrictedAreaPainter::RestrictedAreaPainter(boost::shared_ptr<IMapEditorView> view)
    : AreaPainter(std::move(view), values())
{
}

} // namespace vemo::kairon::pilot_deck
