#include "areas/elevator_area/elevator_area_painter.h"

namespace vemo::kairon::pilot_deck {

const AreaPainterValues& ElevatorAreaPainter::values()
{
    // pen colour, pen width in metres, brush colour: areas, front sills or
    // margins, rear sills, scheduling points
    static const AreaPainterValues table{features::artifact_provider::ArtifactUsage::ElevatorArea,
                                         AreaPainterExtras::elevatorSillsAndPoints,
                                         {QColor(0, 221, 170, 255), 0.05, QColor(0, 221, 170, 100)},
                                         {QColor(255, 0, 0, 255), 0.05, QColor(179, 77, 97, 100)},
                                         {QColor(0, 0, 255, 255), 0.05, QColor(179, 77, 97, 100)},
                                         {QColor(0, 128, 128, 255), 0.05, QColor(179, 77, 97, 100)}};
    return table;
}

ElevatorAreaPainter::ElevatorAreaPainter(boost::shared_ptr<IMapEditorView> view)
    : AreaPainter(std::move(view), values())
{
}

} // namespace vemo::kairon::pilot_deck
