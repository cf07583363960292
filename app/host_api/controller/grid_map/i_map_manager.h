// A client grid map store: one growing buffer of signed 8-bit cells (a log-odds
// scaled by 16, 0 for no information) into which the robot's map pieces are
// merged, with the areas that changed since the views last drew. Lengths are
// metres. No lock: one thread at a time (the GUI thread, or the owner's thread
// under the owner's lock).
#pragma once

#include "core/rectangle.h"
#include "core/vector2f.h"
#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/map.h"

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class IMapManager {
public:
    virtual ~IMapManager() = default;

    // Drops every cell and all three areas; the resolution stays. Marks the
    // store updated with a changed geometry.
    virtual void clear() = 0;
    // A block of width × height cells, row after row, its corner at (x, y) and
    // the same resolution on both axes.
    virtual void mergeCells(float x, float y, float resolution, int32_t width, int32_t height,
                            const int8_t* cells) = 0;
    // A piece at its area; cells of value 0 overwrite too. A piece with another
    // resolution resamples the whole store to it.
    virtual void mergeMap(features::location_provider::Map map) = 0;
    // The cells of the area cut to the whole area; 0 × 0 cells when they do not meet.
    virtual features::location_provider::BitmapMap getBitmap(const core::RectangleF& area) const = 0;
    virtual features::location_provider::BitmapMap getWholeBitmap() const = 0;
    // The cell under a world point; 0 outside the buffer.
    virtual int8_t getCellAt(float x, float y) const = 0;
    virtual int8_t getCell(int32_t column, int32_t row) const = 0;
    virtual core::Vector2f getResolution() const = 0;
    virtual void resetChanges() = 0;
    virtual bool isUpdated() const = 0;
    // The views rebuild everything rather than the updated area.
    virtual bool isGeometryChanged() const = 0;
    // Row-major, getDimension of MapManager gives stride and rows.
    virtual const int8_t* getData() const = 0;
    // Union of every area merged since the last clear.
    virtual core::RectangleF getWholeArea() const = 0;
};

} // namespace vemo::kairon::pilot_deck
