// The camera's zoom steps: level 9 is 1 m from the target, 0 is 10 m and −99 is
// 1000 m; the view scale is 10 ÷ distance. Example: 3 m is level 2, 15 m is −1.
// Any thread.
#pragma once

namespace vemo::gui::detail::irrhelper {

constexpr int minZoomLevel = -99;
constexpr int maxZoomLevel = 9;

int zoomLevelOfDistance(float distance);
float distanceOfZoomLevel(int level);

} // namespace vemo::gui::detail::irrhelper
