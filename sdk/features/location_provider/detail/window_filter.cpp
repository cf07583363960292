/*
 * Computes the filtered value of one grid cell at a time and never writes to the grid. The
 * constructor decides whether the window fits and, for the min-max mode, runs the whole minimum
 * pass at once; `at` then picks the path by mode. Both median paths go through `interior` first
 * because they read a full window, while the min-max path clips its window at the edges. The
 * median paths share one scratch buffer, so calls on one object must not overlap.
 */
#include "features/location_provider/detail/window_filter.h"

#include <algorithm>
#include <functional>

namespace vemo::features::location_provider::detail {

namespace {

// Values from -3 to 3 mean "not known either way" and stop the fill.
bool unknown(int8_t value)
{
    return value >= -3 && value <= 3;
}

// A median of at least this much counts as occupied.
constexpr int8_t occupiedMedian = 23;

} // namespace

WindowFilter::Mode WindowFilter::modeOf(int32_t mode)
{
    switch (mode) {
    case 0: return Mode::Median;
    case 1: return Mode::MinMax;
    default: return Mode::ThresholdedMedian;
    }
}

WindowFilter::WindowFilter(Mode mode, const std::vector<uint8_t>& cells, int32_t columns, int32_t rows,
                           int32_t halfWindow)
    : mode_(mode), cells_(reinterpret_cast<const int8_t*>(cells.data())), columns_(columns), rows_(rows),
      w_(halfWindow)
{
    // Widened to 64 bits before doubling, so a huge half window cannot overflow. A half window of
    // 1 gives a side of 3 and 9 scratch values.
    const int64_t side = 2 * static_cast<int64_t>(halfWindow) + 1;
    active_ = halfWindow >= 0 && halfWindow % 2 == 1 && rows >= side && columns >= side;
    if (!active_)
        return;
    window_.resize(static_cast<std::size_t>(side * side));
    if (mode_ == Mode::MinMax) {
        // The maximum taken in `at` needs the finished minima of neighbours on all sides, so this
        // pass covers the whole grid before the first query.
        minima_.resize(cells.size());
        for (int32_t row = 0; row < rows_; ++row)
            for (int32_t column = 0; column < columns_; ++column)
                minima_[static_cast<std::size_t>(row) * columns_ + column] =
                    extreme(cells_, row, column, std::less<int8_t>());
    }
}

uint8_t WindowFilter::at(int32_t row, int32_t column)
{
    const uint8_t own = static_cast<uint8_t>(cells_[static_cast<std::size_t>(row) * columns_ + column]);
    if (!active_)
        return own;
    switch (mode_) {
    case Mode::Median:
        return interior(row, column) ? static_cast<uint8_t>(median(row, column)) : own;
    case Mode::MinMax:
        return static_cast<uint8_t>(extreme(minima_.data(), row, column, std::greater<int8_t>()));
    case Mode::ThresholdedMedian:
        return interior(row, column) ? thresholdedMedian(row, column) : own;
    }
    return own;
}

bool WindowFilter::interior(int32_t row, int32_t column) const
{
    // Keeps a full window inside the grid: with 5 rows and a half window of 1, rows 1 to 3
    // qualify. The median methods check no bounds themselves.
    return row >= w_ && row < rows_ - w_ && column >= w_ && column < columns_ - w_;
}

// Changes only a free cell (below -3) whose window holds no unknown value and
// whose median is occupied. Both refusals are found while scanning, so most
// windows stop after a few values and the median is rarely sorted out.
uint8_t WindowFilter::thresholdedMedian(int32_t row, int32_t column)
{
    const std::size_t centre = static_cast<std::size_t>(row) * columns_ + column;
    const int8_t own = cells_[centre];
    if (own >= -3)
        return static_cast<uint8_t>(own);
    const std::size_t half = window_.size() / 2;
    std::size_t below = 0;
    for (int32_t r = row - w_; r <= row + w_; ++r) {
        const int8_t* line = cells_ + static_cast<std::size_t>(r) * columns_ + (column - w_);
        for (int32_t i = 0; i <= 2 * w_; ++i) {
            if (unknown(line[i]))
                return static_cast<uint8_t>(own);
            // Of 9 values the median is the fifth in order and `half` is 4, so a fifth value below
            // 23 proves the median is below 23 too. A scan that ends normally therefore has an
            // occupied median.
            if (line[i] < occupiedMedian && ++below > half)
                return static_cast<uint8_t>(own);
        }
    }
    return static_cast<uint8_t>(median(row, column));
}

int8_t WindowFilter::median(int32_t row, int32_t column)
{
    auto out = window_.begin();
    for (int32_t r = row - w_; r <= row + w_; ++r) {
        const int8_t* line = cells_ + static_cast<std::size_t>(r) * columns_ + (column - w_);
        out = std::copy(line, line + 2 * w_ + 1, out);
    }
    const auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
    // Only the middle value must land in its sorted place, which costs less than a full sort. The
    // rest is left in no useful order, but each call refills the buffer.
    std::nth_element(window_.begin(), middle, window_.end());
    return *middle;
}

// The last row and column never serve as neighbours, though they are filtered
// themselves.
template <typename Better>
int8_t WindowFilter::extreme(const int8_t* grid, int32_t row, int32_t column, Better better) const
{
    // Starting from the cell's own value gives the last row a result although the loop skips it:
    // with 5 rows and a half window of 1, row 4 takes neighbours from row 3 only.
    int8_t best = grid[static_cast<std::size_t>(row) * columns_ + column];
    const int32_t firstRow = std::max(0, row - w_);
    const int32_t lastRow = std::min(rows_ - 2, row + w_);
    const int32_t firstColumn = std::max(0, column - w_);
    const int32_t lastColumn = std::min(columns_ - 2, column + w_);
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        const int8_t* line = grid + static_cast<std::size_t>(r) * columns_;
        for (int32_t c = firstColumn; c <= lastColumn; ++c)
            if (better(line[c], best))
                best = line[c];
    }
    return best;
}

} // namespace vemo::features::location_provider::detail
