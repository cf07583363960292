/*
 * Sets up a free grid and two fake editors, then turns test gestures into mouse events handed
 * straight to the tool manager, whose answer each helper returns. The grid is filled before the
 * view reloads, because the base class initialized the view while the map was still without it.
 */
#include "support/app/editor_tool_bench.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

EditorToolBench::EditorToolBench()
{
    std::vector<int8_t> cells(200 * 200, 127);
    model->data().exploreMap.mergeCells(-5, -5, 0.05f, 200, 200, cells.data());
    service->registerLayerEditor(maintenanceUsage, areaEditor);
    service->registerLayerEditor(poiEditorKey, poiEditor);
    view.reload();
}

MapEditorTool EditorToolBench::press(QPoint at)
{
    auto event = mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    return manager.onLeftButtonPress(&event);
}

MapEditorTool EditorToolBench::moveTo(QPoint at, Qt::MouseButtons held)
{
    auto event = mouse(QEvent::MouseMove, at, Qt::NoButton, held);
    return manager.onMouseMove(&event);
}

MapEditorTool EditorToolBench::release(QPoint at)
{
    auto event = mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    return manager.onLeftButtonRelease(&event);
}

void EditorToolBench::drag(QPoint a, QPoint b)
{
    press(a);
    const QPoint d = b - a;
    // The longer axis divided by four, rounded up, and at least one move even for a drag on the
    // spot. For 10 pixels that is (10 + 3) / 4 = 3 moves, at 3, 7 and 10.
    const int steps = std::max(1, (std::max(std::abs(d.x()), std::abs(d.y())) + 3) / 4);
    for (int i = 1; i <= steps; ++i) moveTo(a + d * i / steps);
    release(b);
}

void EditorToolBench::setCell(double x, double y, int8_t value)
{
    auto& grid = model->data().exploreMap;
    const auto area = grid.getBufferArea();
    // Snaps to the cell holding the point, counted from the grid's corner: x = 0.12 from -5 gives
    // floor(102.4) = 102.
    const int column = static_cast<int>(std::floor((x - area.x) / 0.05));
    const int row = static_cast<int>(std::floor((y - area.y) / 0.05));
    const int8_t cell[1] = {value};
    grid.mergeCells(static_cast<float>(area.x + column * 0.05), static_cast<float>(area.y + row * 0.05), 0.05f, 1, 1,
                    cell);
}

} // namespace vemo::kairon::pilot_deck::test
