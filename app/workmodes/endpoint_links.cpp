#include "workmodes/endpoint_links.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

int64_t cellOf(float coordinate)
{
    return static_cast<int64_t>(std::floor(coordinate / coincidenceReach));
}

// Row-major, so the three cells of one row around a point are adjacent keys.
uint64_t cellKey(int64_t column, int64_t row)
{
    return (static_cast<uint64_t>(row) << 32) + static_cast<uint32_t>(column);
}

// Every end point by its cell, sorted by cell; a point's index is 2 × line index (+ 1 for the end).
class EndpointGrid {
public:
    explicit EndpointGrid(const std::vector<core::Line>& lines)
    {
        cells_.reserve(lines.size() * 2);
        for (size_t i = 0; i < lines.size(); ++i) {
            cells_.emplace_back(keyOf(lines[i].startX, lines[i].startY), static_cast<uint32_t>(i));
            cells_.emplace_back(keyOf(lines[i].endX, lines[i].endY), static_cast<uint32_t>(i));
        }
        std::sort(cells_.begin(), cells_.end());
    }

    // The lines after `after` with an end point in the 3 × 3 cells around (x, y).
    void candidates(float x, float y, size_t after, std::vector<uint32_t>& out) const
    {
        const int64_t column = cellOf(x);
        const int64_t row = cellOf(y);
        for (int64_t r = row - 1; r <= row + 1; ++r) {
            const auto first = std::lower_bound(cells_.begin(), cells_.end(), Cell(cellKey(column - 1, r), 0));
            const auto last = std::upper_bound(first, cells_.end(), Cell(cellKey(column + 1, r), UINT32_MAX));
            for (auto cell = first; cell != last; ++cell) {
                if (cell->second > after) out.push_back(cell->second);
            }
        }
    }

private:
    using Cell = std::pair<uint64_t, uint32_t>;

    static uint64_t keyOf(float x, float y) { return cellKey(cellOf(x), cellOf(y)); }

    std::vector<Cell> cells_;
};

} // namespace

EndpointLinks::EndpointLinks(const std::vector<core::Line>& sorted) : partners_(sorted.size() * 2, -1)
{
    ids_.reserve(sorted.size());
    for (const core::Line& line : sorted) ids_.push_back(line.id);
    const auto linked = [this](size_t point) { return partners_[point] >= 0; };
    const auto link = [this](size_t a, size_t b) {
        partners_[a] = static_cast<int64_t>(b);
        partners_[b] = static_cast<int64_t>(a);
    };
    const EndpointGrid grid(sorted);
    std::vector<uint32_t> partners;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const core::Line& a = sorted[i];
        const size_t aStart = 2 * i;
        const size_t aEnd = 2 * i + 1;
        partners.clear();
        grid.candidates(a.endX, a.endY, i, partners);
        grid.candidates(a.startX, a.startY, i, partners);
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        for (const uint32_t j : partners) {
            const core::Line& b = sorted[j];
            const size_t bStart = 2 * size_t(j);
            const size_t bEnd = 2 * size_t(j) + 1;
            if (!linked(aEnd)) {
                if (coincide(a.endX, a.endY, b.startX, b.startY)) {
                    if (!linked(bStart)) link(aEnd, bStart);
                } else if (coincide(a.endX, a.endY, b.endX, b.endY) && !linked(bEnd)) {
                    link(aEnd, bEnd);
                }
            }
            if (!linked(aStart)) {
                if (coincide(a.startX, a.startY, b.startX, b.startY) && !linked(bStart)) link(aStart, bStart);
                if (!linked(aStart) && coincide(a.startX, a.startY, b.endX, b.endY) && !linked(bEnd))
                    link(aStart, bEnd);
            }
        }
    }
}

int64_t EndpointLinks::partnerOf(int64_t code) const
{
    if (code < 0) return -1;
    const int64_t id = code / 2;
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (found == ids_.end() || *found != id) return -1;
    const int64_t partner = partners_[2 * static_cast<size_t>(found - ids_.begin()) + static_cast<size_t>(code % 2)];
    if (partner < 0) return -1;
    return 2 * static_cast<int64_t>(ids_[static_cast<size_t>(partner) / 2]) + partner % 2;
}

size_t EndpointLinks::linkedCount() const
{
    return static_cast<size_t>(std::count_if(partners_.begin(), partners_.end(), [](int64_t p) { return p >= 0; }));
}

} // namespace vemo::kairon::pilot_deck
