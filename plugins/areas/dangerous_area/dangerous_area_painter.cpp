#include "areas/dangerous_area/dangerous_area_painter.h"

namespace vemo::kairon::pilot_deck {

const AreaPainterValues& DangerousAreaPainter::values()
{
    // pen colour, pen width in metres, brush colour: areas, front sills or
    // margins, rear sills, scheduling points
    static const AreaPainterValues table{features::artifact_provider::ArtifactUsage::DangerousArea,
                                         AreaPainterExtras::none,
                                         {QColor(255, 0, 0, 255), 0.05, QColor(255, 255, 0, 100)},
                                         {},
                                         {},
                                         {}};
    return table;
}

DangerousAreaPainter::DangerousAreaPainter(boost::shared_ptr<IMapEditorView> view)
    : AreaPainter(std::move(view), values())
{
}

} // namespace vemo::kairon::pilot_deck
