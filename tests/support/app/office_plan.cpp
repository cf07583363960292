/*
 * Paints back to front, background, grid lines, then 4-pixel walls, so the walls cover the grid.
 * The inner walls leave 100-pixel gaps as doors, at x 520 to 620 and 300 to 400.
 */
#include "office_plan.h"

#include <QPainter>

namespace vemo::kairon::pilot_deck::test {

void paintOfficePlan(QPainter& painter)
{
    painter.fillRect(0, 0, 800, 600, QColor(236, 236, 232));
    painter.setPen(QColor(200, 200, 196));
    for (int x = 0; x < 800; x += 50) painter.drawLine(x, 0, x, 600);
    for (int y = 0; y < 600; y += 50) painter.drawLine(0, y, 800, y);
    painter.setPen(QPen(QColor(40, 40, 40), 4));
    painter.drawRect(20, 20, 760, 560);
    painter.drawLine(20, 220, 520, 220);
    painter.drawLine(620, 220, 780, 220);
    painter.drawLine(20, 420, 300, 420);
    painter.drawLine(400, 420, 780, 420);
}

} // namespace vemo::kairon::pilot_deck::test
