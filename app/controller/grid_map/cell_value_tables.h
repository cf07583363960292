// Lookup tables between grid cell values, probabilities and grey levels. A cell
// value v is a log-odds scaled by 16: probability 1 / (1 + e^(-v/16)), grey
// 255 times that. Built once before main runs and read-only after, so any
// thread may read them; the grey-map service, the map views, the map editor,
// the eraser and the controller share this one instance.
#pragma once

#include <array>
#include <cstdint>

namespace vemo::kairon::pilot_deck {

class CellValueTables {
public:
    static const CellValueTables& instance();

    // Entry v + 127 belongs to cell value v; entry 255 is 0 and no cell value
    // reads it (-128 counts as -127).
    const std::array<float, 256>& probabilities() const { return probabilities_; }
    const std::array<uint8_t, 256>& greyLevels() const { return greyLevels_; }
    // Entry trunc(q × 127) holds the cell value of probability q.
    const std::array<int8_t, 128>& valuesByProbability() const { return valuesByProbability_; }

    float probability(int8_t value) const { return probabilities_[indexOf(value)]; }
    uint8_t greyLevel(int8_t value) const { return greyLevels_[indexOf(value)]; }
    // Probabilities outside [0, 1] count as the nearer end; NaN carries no
    // information and gives 0.
    int8_t valueOfProbability(float probability) const;

    static int indexOf(int8_t value) { return value == INT8_MIN ? 0 : value + 127; }

private:
    CellValueTables();

    std::array<float, 256> probabilities_{};
    std::array<uint8_t, 256> greyLevels_{};
    std::array<int8_t, 128> valuesByProbability_{};
};

} // namespace vemo::kairon::pilot_deck
