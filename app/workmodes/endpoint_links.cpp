#include "workmodes/endpoint_links.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

uint64_t bucketKey(int64_t column, int64_t row)
{
    return (static_cast<uint64_t>(column) << 32) ^ static_cast<uint32_t>(row);
}

int64_t cellOf(float coordinate)
{
    return static_cast<int64_t>(std::floor(coordinate / coincidenceReach));
}

// Line indices by the bucket of each of their end points.
class EndpointGrid {
public:
    explicit EndpointGrid(const std::vector<core::Line>& lines)
    {
        buckets_.reserve(lines.size() * 2);
        for (size_t i = 0; i < lines.size(); ++i) {
            add(lines[i].startX, lines[i].startY, i);
            add(lines[i].endX, lines[i].endY, i);
        }
    }

    // The lines after `after` with an end point in reach of (x, y)'s neighbourhood.
    void candidates(float x, float y, size_t after, std::vector<size_t>& out) const
    {
        const int64_t column = cellOf(x);
        const int64_t row = cellOf(y);
        for (int64_t c = column - 1; c <= column + 1; ++c) {
            for (int64_t r = row - 1; r <= row + 1; ++r) {
                const auto found = buckets_.find(bucketKey(c, r));
                if (found == buckets_.end()) continue;
                for (const size_t index : found->second) {
                    if (index > after) out.push_back(index);
                }
            }
        }
    }

private:
    void add(float x, float y, size_t index) { buckets_[bucketKey(cellOf(x), cellOf(y))].push_back(index); }

    std::unordered_map<uint64_t, std::vector<size_t>> buckets_;
};

} // namespace

EndpointLinks linkEndpoints(const std::vector<core::Line>& sorted)
{
    EndpointLinks links;
    const auto linked = [&links](int64_t code) { return links.count(code) != 0; };
    const auto link = [&links](int64_t a, int64_t b) {
        links[a] = b;
        links[b] = a;
    };
    const EndpointGrid grid(sorted);
    std::vector<size_t> partners;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const core::Line& a = sorted[i];
        partners.clear();
        grid.candidates(a.endX, a.endY, i, partners);
        grid.candidates(a.startX, a.startY, i, partners);
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        for (const size_t j : partners) {
            const core::Line& b = sorted[j];
            if (!linked(endCode(a))) {
                if (coincide(a.endX, a.endY, b.startX, b.startY)) {
                    if (!linked(startCode(b))) link(endCode(a), startCode(b));
                } else if (coincide(a.endX, a.endY, b.endX, b.endY) && !linked(endCode(b))) {
                    link(endCode(a), endCode(b));
                }
            }
            if (!linked(startCode(a))) {
                if (coincide(a.startX, a.startY, b.startX, b.startY) && !linked(startCode(b)))
                    link(startCode(a), startCode(b));
                if (!linked(startCode(a)) && coincide(a.startX, a.startY, b.endX, b.endY) && !linked(endCode(b)))
                    link(startCode(a), endCode(b));
            }
        }
    }
    return links;
}

} // namespace vemo::kairon::pilot_deck
