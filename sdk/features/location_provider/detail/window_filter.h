// The window filters of the operational map over a grid of signed 8-bit cells.
// Each answers the filtered value of one cell from the cells as they were
// before the pass, so the map filter computes only the cells it keeps. Built
// for one filter run on the caller's thread; not shared between threads.
#pragma once

#include <cstdint>
#include <vector>

namespace vemo::features::location_provider::detail {

class WindowFilter {
public:
    enum class Mode {
        // The median of the window.
        Median,
        // The minimum of the window, then the maximum of those minima.
        MinMax,
        // The median, taken only to fill a free cell among occupied ones.
        ThresholdedMedian,
    };
    // 0 and 1 name the first two; every other value the thresholded median.
    static Mode modeOf(int32_t mode);

    // `cells` holds columns × rows values, row-major, and must outlive the
    // filter. The window is (2 × halfWindow + 1) cells square; a negative or
    // even half window, or a grid smaller than one window, filters nothing.
    WindowFilter(Mode mode, const std::vector<uint8_t>& cells, int32_t columns, int32_t rows, int32_t halfWindow);

    // The filtered value of the cell at (row, column).
    uint8_t at(int32_t row, int32_t column);

private:
    bool interior(int32_t row, int32_t column) const;
    uint8_t thresholdedMedian(int32_t row, int32_t column);
    int8_t median(int32_t row, int32_t column);
    // The cell's own value and those of its window neighbours off the last row
    // and column, reduced with `better` (minimum or maximum).
    template <typename Better>
    int8_t extreme(const int8_t* grid, int32_t row, int32_t column, Better better) const;

    Mode mode_;
    const int8_t* cells_;
    int32_t columns_;
    int32_t rows_;
    int32_t w_;
    bool active_;
    // MinMax: the minimum pass over the whole grid.
    std::vector<int8_t> minima_;
    std::vector<int8_t> window_;
};

} // namespace vemo::features::location_provider::detail
