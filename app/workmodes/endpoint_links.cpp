/*
 * Pairs up coinciding line ends once, at construction, and answers lookups from the result. The
 * grid puts each end point into a cell, so a line is compared only with later lines that have an
 * end nearby. Links are stored as indices in both directions, and partnerOf translates codes to
 * indices and back through the sorted ids. Coordinates are not kept, so lines moved afterwards
 * need a new object.
 */
#include "workmodes/endpoint_links.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// Floor, not truncation, keeps cells equally wide across zero: -0.01 falls in cell -1 and 0.01 in
// cell 0. A cell is as wide as the reach, hence the search of the neighbouring cells.
int64_t endpointCellOf(float coordinate)
{
    return static_cast<int64_t>(std::floor(coordinate / coincidenceReach));
}

// Row in the upper half, column in the lower. The cast to 32 bits keeps a negative column from
// borrowing from the row.
uint64_t cellKey(int64_t column, int64_t row)
{
    return (static_cast<uint64_t>(row) << 32) + static_cast<uint32_t>(column);
}

// Every end point in hashed buckets by its cell; a point's index is 2 × line
// index (+ 1 for the end). Flat arrays and plain loops: a press builds and
// searches it once per selected line, also in unoptimised builds.
class EndpointGrid {
public:
    explicit EndpointGrid(const std::vector<core::Line>& lines)
    {
        const size_t points = lines.size() * 2;
        size_t buckets = 16;
        bits_ = 4;
        // At least two buckets per point, with bits_ kept as the base-2 logarithm of the count:
        // 100 lines have 200 points and get 512 buckets, bits_ 9.
        while (buckets < 2 * points) {
            buckets *= 2;
            ++bits_;
        }
        heads_.assign(buckets, -1);
        keys_.resize(points);
        next_.resize(points);
        int32_t* heads = heads_.data();
        uint64_t* keys = keys_.data();
        int32_t* next = next_.data();
        const core::Line* line = lines.data();
        for (size_t point = 0; point < points; point += 2, ++line) {
            keys[point] = cellKey(endpointCellOf(line->startX), endpointCellOf(line->startY));
            keys[point + 1] = cellKey(endpointCellOf(line->endX), endpointCellOf(line->endY));
            for (size_t p = point; p < point + 2; ++p) {
                const size_t bucket = bucketOf(keys[p]);
                // The new point becomes the head of its bucket's chain, and -1 ends a chain.
                next[p] = heads[bucket];
                heads[bucket] = static_cast<int32_t>(p);
            }
        }
    }

    // Adds the lines after `after` with an end point in the 3 × 3 cells around
    // (x, y) to the ascending, duplicate-free list out[0, count).
    void candidates(float x, float y, uint32_t after, uint32_t* out, size_t& count) const
    {
        const int64_t column = endpointCellOf(x);
        const int64_t row = endpointCellOf(y);
        const int32_t* heads = heads_.data();
        const uint64_t* keys = keys_.data();
        const int32_t* next = next_.data();
        for (int64_t r = row - 1; r <= row + 1; ++r) {
            for (int64_t c = column - 1; c <= column + 1; ++c) {
                const uint64_t key = cellKey(c, r);
                for (int32_t point = heads[bucketOf(key)]; point >= 0; point = next[point]) {
                    const uint32_t line = static_cast<uint32_t>(point) / 2;
                    // Different cells can share a bucket, so the full key decides. Skipping lines
                    // up to `after` visits each pair once and never pairs a line with itself.
                    if (keys[point] != key || line <= after) continue;
                    size_t at = count;
                    while (at > 0 && out[at - 1] > line) --at;
                    // A line found already, by its other end or by an earlier call, is not entered
                    // twice.
                    if (at > 0 && out[at - 1] == line) continue;
                    // Shifts the larger entries up: 5 into {3, 7} moves 7 and gives {3, 5, 7}.
                    for (size_t k = count; k > at; --k) out[k] = out[k - 1];
                    out[at] = line;
                    ++count;
                }
            }
        }
    }

private:
    // The top bits of the product pick the bucket. bits_ is at least 4 once built, so the shift
    // stays below 64.
    size_t bucketOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_)); }

    unsigned bits_ = 0;
    std::vector<int32_t> heads_;
    std::vector<uint64_t> keys_;
    std::vector<int32_t> next_;
};

} // namespace

EndpointLinks::EndpointLinks(const std::vector<core::Line>& sorted) : partners_(sorted.size() * 2, -1)
{
    ids_.reserve(sorted.size());
    for (const core::Line& line : sorted) ids_.push_back(line.id);
    int64_t* partners = partners_.data();
    const auto linked = [partners](size_t point) { return partners[point] >= 0; };
    const auto link = [partners](size_t a, size_t b) {
        partners[a] = static_cast<int64_t>(b);
        partners[b] = static_cast<int64_t>(a);
    };
    const EndpointGrid grid(sorted);
    // Every end point of every line may be a candidate of one line.
    std::vector<uint32_t> candidates(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        const core::Line& a = sorted[i];
        const size_t aStart = 2 * i;
        const size_t aEnd = 2 * i + 1;
        size_t count = 0;
        grid.candidates(a.endX, a.endY, static_cast<uint32_t>(i), candidates.data(), count);
        // Merges into the list of the call before, so count must not be reset between them.
        grid.candidates(a.startX, a.startY, static_cast<uint32_t>(i), candidates.data(), count);
        for (size_t k = 0; k < count; ++k) {
            const uint32_t j = candidates[k];
            const core::Line& b = sorted[j];
            const size_t bStart = 2 * size_t(j);
            const size_t bEnd = 2 * size_t(j) + 1;
            if (!linked(aEnd)) {
                // A start of b that coincides but is taken ends the attempt for this pair; the end
                // of b is not tried. The start of a, below, does go on to b's end.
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
    // With ids 7 and 9 and the end of 7 on the start of 9, code 15 reads partners_[1] = 2, and the
    // return below gives 2 * 9 + 0 = 18.
    const int64_t partner = partners_[2 * static_cast<size_t>(found - ids_.begin()) + static_cast<size_t>(code % 2)];
    if (partner < 0) return -1;
    return 2 * static_cast<int64_t>(ids_[static_cast<size_t>(partner) / 2]) + partner % 2;
}

// A linked pair counts as two.
size_t EndpointLinks::linkedCount() const
{
    return static_cast<size_t>(std::count_if(partners_.begin(), partners_.end(), [](int64_t p) { return p >= 0; }));
}

} // namespace vemo::kairon::pilot_deck
