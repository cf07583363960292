/*
 * Exercises a MapManager from merging to copying, mostly on a 4 × 4 piece whose 48 × 36 buffer
 * starts at (-16, -16). Three areas matter throughout: the buffer with its margins, the whole area
 * that pieces have covered, and the updated area since changes were last taken or reset. Tests
 * call resetChanges before the step they study, so that the flags they read come from that step.
 * Point reads are compared with direct cell reads, which needs cells that are not 0, since 0 is
 * also the answer outside the buffer.
 */
#include "host_api/controller/grid_map/map_manager.h"

#include "grid_piece.h"
#include "support/default_log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::data {
namespace {

using core::RectangleF;
using features::location_provider::BitmapMap;
using features::location_provider::Map;
using pilotdeck::test::gridPiece;

// The log source under which the store's refusal warnings are counted.
const char* const source = "vemo.robot_platforms.kairon.data.MapManager";

// Compares each side within float rounding (4 units in the last place), as the areas come from
// sums and products of floats.
void expectRect(const RectangleF& expected, const RectangleF& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

// Copies the entire buffer, margins included, so a later change to the store does not alter the
// snapshot.
std::vector<int8_t> cellsOf(const MapManager& store)
{
    const Eigen::Vector2i size = store.getDimension();
    return std::vector<int8_t>(store.getData(), store.getData() + size.x() * size.y());
}

// Widens each cell to int so it can be compared with the plain int lists in the tables.
std::vector<int> cellsOf(const BitmapMap& map)
{
    return std::vector<int>(map.getMapData().begin(), map.getMapData().end());
}

// Cells 0 to 15 row after row, at (0, 0) and 1 m: the buffer is (-16, -16, 48, 36).
MapManager numberedStore()
{
    std::vector<int8_t> cells;
    // The cell in column c and row r of the piece holds 4 * r + c, so (1, 1) holds 5 and the last
    // cell 15.
    for (int8_t i = 0; i < 16; ++i) cells.push_back(i);
    MapManager store;
    store.mergeMap(gridPiece(0, 0, 1, 4, 4, cells));
    return store;
}

TEST(MapManager, new_and_cleared_stores_are_empty_and_marked_changed)
{
    MapManager store;
    EXPECT_FALSE(store.hasData());
    EXPECT_EQ(core::Vector2f(0.05f, 0.05f), store.getResolution());
    EXPECT_TRUE(store.isUpdated());
    EXPECT_TRUE(store.isGeometryChanged());

    store.mergeMap(gridPiece(3, 4, 1, 2, 2));
    // Clears the flags the merge set, so the ones read below are raised by clear itself.
    store.resetChanges();
    store.clear();
    EXPECT_FALSE(store.hasData());
    EXPECT_EQ(Eigen::Vector2i(0, 0), store.getDimension());
    expectRect(RectangleF(), store.getBufferArea());
    expectRect(RectangleF(), store.getWholeArea());
    expectRect(RectangleF(), store.getUpdatedArea());
    EXPECT_TRUE(store.isUpdated());
    EXPECT_TRUE(store.isGeometryChanged());
    // Empty stores are not all alike: this cleared one reports 1 m, while a new one reports 0.05
    // m.
    EXPECT_EQ(core::Vector2f(1, 1), store.getResolution());
}

TEST(MapManager, merged_cells_overwrite_in_place_and_mark_the_update)
{
    MapManager store;
    store.mergeMap(gridPiece(10, 10, 1, 3, 2, {}, 7));
    store.resetChanges();
    // The 0 in this piece must replace the old 7: a zero cell is data, not a gap that lets the old
    // value through.
    store.mergeMap(gridPiece(10, 10, 1, 3, 2, {1, 0, 3, 4, 5, 6}));
    const int8_t raw[] = {8, 9};
    // The raw block sits directly right of the piece, from x = 13 to 15, so the whole area grows
    // from 3 to 5 m wide while the buffer already has room for it.
    store.mergeCells(13, 10, 1, 2, 1, raw);

    EXPECT_EQ(1, store.getCellAt(10.5f, 10.5f));
    EXPECT_EQ(0, store.getCellAt(11.5f, 10.5f));
    EXPECT_EQ(6, store.getCellAt(12.5f, 11.5f));
    EXPECT_EQ(9, store.getCellAt(14.5f, 10.5f));
    EXPECT_TRUE(store.isUpdated());
    EXPECT_FALSE(store.isGeometryChanged());
    expectRect(RectangleF(10, 10, 5, 2), store.getWholeArea());
    // Taking the updated area hands it out and shrinks it to zero size at the same corner. The
    // updated flag stays set, so the two must be reset separately.
    expectRect(RectangleF(10, 10, 5, 2), store.takeUpdatedArea());
    expectRect(RectangleF(10, 10, 0, 0), store.getUpdatedArea());
    EXPECT_TRUE(store.isUpdated());
}

TEST(MapManager, reads_outside_the_buffer_give_zero_and_truncate_toward_zero)
{
    MapManager store = numberedStore();
    // Marks the corner cell, which is 0 as part of the margin, so a hit on it differs from a read
    // outside.
    store.getMutableData()[0] = 42;
    const Eigen::Vector2i size = store.getDimension();
    EXPECT_EQ(0, store.getCell(-1, 0));
    EXPECT_EQ(0, store.getCell(size.x(), 0));
    EXPECT_EQ(0, store.getCell(0, size.y()));
    // Cell indices count from the buffer's corner: the piece starts at column and row 16, so (17,
    // 17) is its cell (1, 1).
    EXPECT_EQ(5, store.getCell(17, 17));
    // Up to one cell left of and above the origin still reads cell (0, 0).
    EXPECT_EQ(42, store.getCellAt(-16.5f, -16.5f));
    // toColumn and toRow round down where getCellAt truncates: an offset of -0.5 gives index -1
    // here, but cell 0 in the read above.
    EXPECT_EQ(-1, store.toColumn(-16.5f));
    EXPECT_EQ(-1, store.toRow(-16.5f));
    // An offset of -1.5 truncates to -1, which is outside.
    EXPECT_EQ(0, store.getCellAt(-17.5f, -16));
    EXPECT_EQ(0, store.getCellAt(std::nanf(""), 1e30f));
}

// Each cell of the buffer a value of its own, 1 to 127, that differs from its
// neighbours', so a read of the wrong cell or of none shows.
void numberEveryCell(MapManager& store)
{
    const Eigen::Vector2i size = store.getDimension();
    // Neighbours in a row differ by 1, and the modulus 127 is no divisor of the padded stride, so
    // neighbours in a column differ too.
    for (int i = 0; i < size.x() * size.y(); ++i) store.getMutableData()[i] = static_cast<int8_t>(i % 127 + 1);
}

TEST(MapManager, a_point_reads_the_cell_its_offset_truncates_to_at_every_edge)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The next float towards minus infinity, which puts a point as close before an edge as single
    // precision allows.
    const auto below = [inf](float v) { return std::nextafter(v, -inf); };
    const auto above = [inf](float v) { return std::nextafter(v, inf); };
    // 1 m cells from (-16, -16): columns 0 to 47 up to x = 32, rows 0 to 35 up to y = 20.
    MapManager store = numberedStore();
    numberEveryCell(store);
    // Stands for a column or row without a cell; either one makes the expected read 0.
    constexpr int outside = -1;
    struct Row {
        const char* name;
        float x;
        float y;
        int column;
        int row;
    };
    // Expected indices are offsets from (-16, -16) cut to whole numbers: x = -11 gives 5, and the
    // float just below it gives 4.99…, so 4. The value 3e9 lies beyond the 32-bit integer range,
    // so a conversion before the range check could land anywhere.
    const Row rows[] = {
        {"an exact multiple starts its cell", -11, 3, 5, 19},
        {"just before it, the cell before", below(-11), below(-11), 4, 4},
        {"the buffer's corner", -16, -16, 0, 0},
        {"less than a cell before the corner is cell 0", above(-17), above(-17), 0, 0},
        {"a whole cell left of the corner", -17, -16, outside, 0},
        {"a whole cell above the corner", -16, -17, 0, outside},
        {"the last column and row", 31.5f, 19.5f, 47, 35},
        {"the right edge", 32, 0, outside, 16},
        {"the bottom edge", 0, 20, 16, outside},
        {"past the 32-bit indices", 3e9f, -3e9f, outside, outside},
        {"far out", 1e30f, -1e30f, outside, outside},
        {"NaN", nan, 0, outside, 16},
        {"NaN row", 0, nan, 16, outside},
        {"infinities", inf, -inf, outside, outside},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool inside = row.column != outside && row.row != outside;
        EXPECT_EQ(inside ? store.getCell(row.column, row.row) : 0, store.getCellAt(row.x, row.y));
        // No cell holds 0 after the numbering, so a zero must mean outside and nothing else. This
        // catches the case where both reads wrongly agree on 0.
        EXPECT_NE(inside, store.getCellAt(row.x, row.y) == 0);
    }
    store.clear();
    EXPECT_EQ(0, store.getCellAt(-0.5f, -0.5f)) << "a cleared store has no cell 0 either";
    EXPECT_EQ(0, store.getCellAt(0, 0));
}

// The rule the reads keep: the offset's quotient by the cell size, both in
// single precision, truncated toward zero.
int8_t cellByRule(const MapManager& store, float x, float y)
{
    const RectangleF buffer = store.getBufferArea();
    const float column = std::trunc((x - buffer.x) / store.getResolution().x());
    const float row = std::trunc((y - buffer.y) / store.getResolution().y());
    const Eigen::Vector2i size = store.getDimension();
    // The condition is written as a negated "inside" so that NaN, for which every comparison is
    // false, counts as outside. An offset of -0.5 truncates to -0.0, which passes the test for >=
    // 0 and gives cell 0.
    if (!(column >= 0 && column < float(size.x()) && row >= 0 && row < float(size.y()))) return 0;
    // Converts after the range check, since turning an out-of-range float into an integer is
    // undefined.
    return store.getCell(static_cast<int32_t>(column), static_cast<int32_t>(row));
}

// The step 0.05 has no exact float, so a shortcut such as multiplying by the reciprocal could put
// a point near an edge into the neighbouring cell. The test compares each read with cellByRule
// right at the edges.
TEST(MapManager, reads_at_a_cell_size_without_an_exact_float_follow_the_rule_at_every_cell_edge)
{
    MapManager store;
    const std::vector<int8_t> cells(40 * 30, 1);
    store.mergeCells(0.013f, -1.37f, 0.05f, 40, 30, cells.data());
    numberEveryCell(store);
    const RectangleF buffer = store.getBufferArea();
    const Eigen::Vector2i size = store.getDimension();
    const float inf = std::numeric_limits<float>::infinity();
    // The middle of the buffer keeps the other axis well inside while one axis walks over its
    // edges.
    const float across = buffer.x + 0.5f * buffer.width;
    const float down = buffer.y + 0.5f * buffer.height;
    int checked = 0;
    // Starts three cells before the buffer and ends three past its longer side, so both ends and
    // the outside are covered.
    for (int edge = -3; edge <= std::max(size.x(), size.y()) + 3; ++edge) {
        // Each edge as the floats land on it, and the floats next to it.
        float x = std::nextafter(std::nextafter(buffer.x + float(edge) * 0.05f, -inf), -inf);
        float y = std::nextafter(std::nextafter(buffer.y + float(edge) * 0.05f, -inf), -inf);
        // Five neighbouring floats: two before the computed edge, the edge itself and two after
        // it.
        for (int step = 0; step < 5; ++step, x = std::nextafter(x, inf), y = std::nextafter(y, inf)) {
            ASSERT_EQ(cellByRule(store, x, down), store.getCellAt(x, down)) << "x " << x;
            ASSERT_EQ(cellByRule(store, across, y), store.getCellAt(across, y)) << "y " << y;
            ASSERT_EQ(cellByRule(store, x, y), store.getCellAt(x, y)) << x << ", " << y;
            checked += 3;
        }
    }
    // Each edge gives 5 × 3 = 15 checks, so at least 67 edges must have been visited. A buffer
    // that came out too small would otherwise pass unnoticed.
    EXPECT_GT(checked, 1000);
}

TEST(MapManager, cut_outs_round_to_cells_and_stop_at_the_whole_area)
{
    const MapManager store = numberedStore();
    struct Row {
        const char* name;
        RectangleF area;
        RectangleF bitmapArea;
        std::vector<int> cells;
    };
    // Corner and size round separately. In the first row, (0.4, 0.6) rounds to column 0, row 1,
    // and 2.2 × 1.4 to 2 × 1 cells, which gives cells 4 and 5. In the third, the cut leaves 2 ×
    // 1.5 m, and 1.5 rounds up to 2 rows.
    const Row rows[] = {
        {"corner kept as asked, size rounded down to nearest", {0.4f, 0.6f, 2.2f, 1.4f}, {0.4f, 0.6f, 2, 1}, {4, 5}},
        {"half a cell rounds up", {1.5f, 0, 2, 1}, {1.5f, 0, 2, 1}, {2, 3}},
        {"cut to the whole area", {-5, -5, 7, 6.5f}, {0, 0, 2, 2}, {0, 1, 4, 5}},
        {"outside the whole area", {10, 10, 2, 2}, {0, 0, 0, 0}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BitmapMap bitmap = store.getBitmap(row.area);
        expectRect(row.bitmapArea, bitmap.getMapArea());
        EXPECT_EQ(1, bitmap.getMapResolution().x());
        EXPECT_EQ(row.cells, cellsOf(bitmap));
    }
    const Map whole = store.getWholeMap();
    EXPECT_EQ(Eigen::Vector2i(4, 4), whole.getMapDimension());
    // The whole area as a Map and as a bitmap must hold the same cells once the Map is turned into
    // a bitmap.
    EXPECT_EQ(cellsOf(store.getWholeBitmap()), cellsOf(BitmapMap(whole)));
    EXPECT_EQ(15, cellsOf(store.getWholeBitmap()).back());
}

TEST(MapManager, translation_moves_the_map_and_leaves_its_cells)
{
    MapManager store = numberedStore();
    store.resetChanges();
    const std::vector<int8_t> cells = cellsOf(store);

    store.translate(10, -5);
    expectRect(RectangleF(-6, -21, 48, 36), store.getBufferArea());
    expectRect(RectangleF(10, -5, 4, 4), store.getWholeArea());
    // A move marks the whole area as updated although no cell changed, since each cell now lies
    // elsewhere.
    expectRect(RectangleF(10, -5, 4, 4), store.getUpdatedArea());
    EXPECT_TRUE(store.isUpdated());
    EXPECT_TRUE(store.isGeometryChanged());
    // The point moved along with the map: (11.5, -3.5) less the shift (10, -5) is (1.5, 1.5),
    // which held 5.
    EXPECT_EQ(5, store.getCellAt(11.5f, -3.5f));
    EXPECT_EQ(cells, cellsOf(store));

    store.moveWholeAreaOriginTo(1, 1);
    EXPECT_EQ(5, store.getCellAt(2.5f, 2.5f));
    // Placing the buffer's corner at the origin leaves the piece 16 margin cells further in, at
    // (16, 16).
    store.moveBufferOriginTo(0, 0);
    expectRect(RectangleF(16, 16, 4, 4), store.getWholeArea());
}

TEST(MapManager, copies_own_their_cells_and_flags)
{
    MapManager store = numberedStore();
    store.resetChanges();
    MapManager copy;
    copy.copyFrom(store);
    // Copying a store onto itself must keep its cells, which an implementation that releases its
    // own buffer first would lose.
    copy.copyFrom(copy);
    // Changes the source's cells and position after the copy; neither may show in the copy below.
    store.getMutableData()[0] = 42;
    store.translate(1, 1);

    EXPECT_EQ(0, copy.getCell(0, 0));
    EXPECT_FALSE(copy.isUpdated());
    EXPECT_FALSE(copy.isGeometryChanged());
    expectRect(RectangleF(0, 0, 4, 4), copy.getWholeArea());
    EXPECT_EQ(5, copy.getCellAt(1.5f, 1.5f));
}

BitmapMap withCells(BitmapMap map, size_t count)
{
    // Resizes the data and leaves the stated dimension alone, so the cell count and the size
    // disagree.
    map.getMapData().resize(count, 1);
    return map;
}

TEST(MapManager, refused_pieces_leave_the_store_untouched)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* name;
        Map piece;
        bool warns;
    };
    // The first three rows are skipped without a word, the others each log a warning. For the
    // negative size, -4 × -4 is 16, which matches the 16 cells given, so the sign has to be
    // checked by itself. The last piece would need a buffer from the origin out to 20000 m, some
    // 4e8 cells.
    const Row rows[] = {
        {"no map", Map(), false},
        {"empty map", BitmapMap(), false},
        {"zero resolution", gridPiece(1, 1, 0, 2, 2), false},
        {"short data", withCells(gridPiece(1, 1, 1, 4, 4), 15), true},
        {"long data", withCells(gridPiece(1, 1, 1, 4, 4), 17), true},
        {"zero width with cells", withCells(gridPiece(1, 1, 1, 0, 4), 4), true},
        {"negative size", gridPiece(1, 1, 1, -4, -4, std::vector<int8_t>(16, 1)), true},
        {"NaN position", gridPiece(nan, 1, 1, 2, 2), true},
        {"infinite position", gridPiece(1, inf, 1, 2, 2), true},
        {"NaN resolution", gridPiece(1, 1, nan, 2, 2), true},
        {"tiny resolution", gridPiece(1, 1, 0.0005f, 2, 2), true},
        {"huge resolution", gridPiece(1, 1, 20, 2, 2), true},
        {"negative resolution", gridPiece(1, 1, -1, 2, 2), true},
        {"past the cell cap", gridPiece(20000, 20000, 1, 4, 4), true},
    };
    MapManager store = numberedStore();
    store.resetChanges();
    const std::vector<int8_t> cells = cellsOf(store);
    pilotdeck::test::DefaultLogCapture log;
    size_t warnings = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store.mergeMap(row.piece);
        EXPECT_FALSE(store.isUpdated());
        EXPECT_EQ(cells, cellsOf(store));
        expectRect(RectangleF(-16, -16, 48, 36), store.getBufferArea());
        expectRect(RectangleF(0, 0, 4, 4), store.getWholeArea());
        EXPECT_EQ(core::Vector2f(1, 1), store.getResolution());
        warnings += row.warns ? 1 : 0;
        // The log accumulates over the rows, so the running total shows one line for each warning
        // row and none for the others.
        EXPECT_EQ(warnings, log.textsFrom(source).size());
    }
    const int8_t block[] = {1, 2};
    // Of these three calls, the null pointer and the empty size are ignored silently; the
    // resolution of 1e-9 logs the one extra warning counted below.
    store.mergeCells(1, 1, 1, 2, 1, nullptr);
    store.mergeCells(1, 1, 1e-9f, 2, 1, block);
    store.mergeCells(1, 1, 1, 0, 0, block);
    EXPECT_FALSE(store.isUpdated());
    EXPECT_EQ(warnings + 1, log.textsFrom(source).size());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::data
