// Grid maps as grey pictures: each cell's grey level from the cell value
// tables, the map's first row as the picture's bottom line (so y points up).
// Called by the grey-map service on its caller's thread; error texts go into
// the caller's wide string.
#pragma once

#include "features/location_provider/map.h"

#include <QImage>

#include <string>

namespace vemo::kairon::pilot_deck {

enum class GreyImageKind {
    Grey,  // RGB888, r = g = b = grey
    GreyWithAlpha,  // ARGB32 (not premultiplied), alpha 2 × |grey − 127|: unknown cells are clear
};

// Null, with the reason in error, for a map without width or height, cells that
// do not number width × height, or an image Qt cannot allocate.
QImage makeGreyImage(const features::location_provider::Map& map, GreyImageKind kind, std::wstring& error);
// The format follows the path's suffix. On failure error says why; on success it
// is left as it was.
bool saveGreyImageFile(std::wstring& error, const features::location_provider::Map& map, const std::wstring& path,
                       GreyImageKind kind);

} // namespace vemo::kairon::pilot_deck
