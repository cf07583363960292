#include "controller/grid_map/cell_value_tables.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// Built during static initialisation, so the tables stand before main; a
// reader from another static initialiser still gets them through instance().
[[maybe_unused]] const CellValueTables& builtBeforeMain = CellValueTables::instance();

} // namespace

const CellValueTables& CellValueTables::instance()
{
    static const CellValueTables tables;
    return tables;
}

CellValueTables::CellValueTables()
{
    for (int i = 0; i < 255; ++i) {
        const long double odds = std::exp(static_cast<long double>(127 - i) / 16.0L);
        probabilities_[i] = static_cast<float>(1.0L / (1.0L + odds));
        greyLevels_[i] = static_cast<uint8_t>(255.0f * probabilities_[i]);
    }
    for (int j = 0; j < 128; ++j) {
        double q = j * 0.007874015748031496;
        // The ends would give infinite log-odds.
        if (q == 0.0) q = 1e-14;
        if (q == 1.0) q = 0.99999999999999;
        const double value = std::floor(16.0 * (std::log(q) - std::log(1.0 - q)) + 0.5);
        valuesByProbability_[j] = static_cast<int8_t>(std::clamp(value, -127.0, 127.0));
    }
}

int8_t CellValueTables::valueOfProbability(float probability) const
{
    if (std::isnan(probability)) return 0;
    const float q = std::clamp(probability, 0.0f, 1.0f);
    return valuesByProbability_[static_cast<int>(q * 127.0f)];
}

} // namespace vemo::kairon::pilot_deck
