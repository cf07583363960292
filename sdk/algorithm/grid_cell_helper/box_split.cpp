/*
 * Cuts a box in its local frame and hands the pieces out as boxes or rectangles. Both public
 * functions share piecesOf, which describes each piece by a centre line in the map frame and a
 * half width, so the two outputs have the same geometry and order. Rows divide the local y extent
 * and columns the local x extent, both from the high end down.
 */
#include "algorithm/grid_cell_helper/box_split.h"

namespace vemo::algorithm::GridCellHelper {

using vemo::core::Vector2f;

namespace {

struct Piece {
    Vector2f start;
    Vector2f end;
    float halfWidth;
};

// Pieces as local centre lines, mapped to the map frame. Empty for an empty box.
std::vector<Piece> piecesOf(const OBB2D& box, int rows, int columns) {
    std::vector<Piece> pieces;
    const AABB2D& b = box.getLocalBox();
    // An empty box has no pieces, which the callers pass on as an empty output.
    if (b.isEmpty() || box.getBoundingBox().isEmpty()) return pieces;
    const float length = b.getMaxX() - b.getMinX();
    const float width = b.getMaxY() - b.getMinY();
    const float cx = (b.getMinX() + b.getMaxX()) / 2;
    const float cy = (b.getMinY() + b.getMaxY()) / 2;
    const Transform2D& t = box.getTransform();
    const auto add = [&](float sx, float sy, float ex, float ey, float halfWidth) {
        pieces.push_back(Piece{t.toWorld(Vector2f(sx, sy)), t.toWorld(Vector2f(ex, ey)), halfWidth});
    };
    // A count of zero or less on either axis means no cutting: the whole box becomes a single
    // piece.
    if (rows <= 0 || columns <= 0 || (rows == 1 && columns == 1)) {
        add(b.getMaxX(), cy, b.getMinX(), cy, width / 2);
    } else if (rows == 1) {
        const float g = length / static_cast<float>(columns);
        // Each line runs along local x towards lower x. A box 4 long with 2 columns gives g = 2,
        // so the pieces cover maxX to maxX - 2, then maxX - 2 to maxX - 4.
        for (int j = 0; j < columns; ++j) add(b.getMaxX() - j * g, cy, b.getMaxX() - (j + 1) * g, cy, width / 2);
    } else if (columns == 1) {
        const float g = width / static_cast<float>(rows);
        // Here the centre lines run along local y, so the half width is half the box's length. The
        // pieces' own axes are therefore a quarter turn from those of the other branches.
        for (int i = 0; i < rows; ++i) add(cx, b.getMaxY() - i * g, cx, b.getMaxY() - (i + 1) * g, length / 2);
    } else {
        const float g = width / static_cast<float>(rows);
        const float h = length / static_cast<float>(columns);
        pieces.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
        for (int i = 0; i < rows; ++i) {
            // The line lies in the middle of its row, hence the half step. Rows are the outer
            // loop, so piece (i, j) ends up at index i * columns + j.
            const float y = b.getMaxY() - g / 2 - i * g;
            for (int j = 0; j < columns; ++j) add(b.getMaxX() - j * h, y, b.getMaxX() - (j + 1) * h, y, g / 2);
        }
    }
    return pieces;
}

} // namespace

void splitToBoxes(const OBB2D& box, int rows, int columns, std::vector<OBB2D>& out) {
    out.clear();
    const std::vector<Piece> pieces = piecesOf(box, rows, columns);
    // An uncut box is copied as it is, which keeps its own transform and local box instead of
    // rebuilding them from a centre line. The size check keeps an empty box out.
    if (pieces.size() == 1 && (rows <= 0 || columns <= 0 || (rows == 1 && columns == 1))) {
        out.push_back(box);
        return;
    }
    if (pieces.size() > 1) out.reserve(pieces.size());
    for (const Piece& piece : pieces) out.emplace_back(piece.start, piece.end, piece.halfWidth);
}

void splitToRects(const OBB2D& box, int rows, int columns, std::vector<vemo::core::OrientedRect>& out) {
    out.clear();
    const std::vector<Piece> pieces = piecesOf(box, rows, columns);
    if (pieces.size() > 1) out.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        out.emplace_back(piece.start.x(), piece.start.y(), piece.end.x(), piece.end.y(), piece.halfWidth);
    }
}

} // namespace vemo::algorithm::GridCellHelper
