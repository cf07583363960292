/*
 * Checks the shared lookup tables that turn signed cell values into probabilities and grey levels,
 * and probabilities back into cell values. The expected numbers follow a logistic curve of the
 * value divided by 16, so 0 means 0.5 and both ends stay short of 0 and 1.
 */
#include "controller/grid_map/cell_value_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck {
namespace {

const CellValueTables& tables() { return CellValueTables::instance(); }

TEST(CellValueTables, cell_values_read_their_probability_and_grey_level)
{
    struct Row {
        int value;
        float probability;
        int grey;
    };
    // Grey is the probability times 255, cut off: 0.731059 gives 186.4 and so 186.
    const Row rows[] = {
        {127, 0.99964f, 254}, {16, 0.731059f, 186}, {1, 0.51562f, 131}, {0, 0.5f, 127},
        {-1, 0.48438f, 123},  {-16, 0.268941f, 68}, {-127, 0.00036f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const auto value = static_cast<int8_t>(row.value);
        EXPECT_NEAR(tables().probability(value), row.probability, 5e-6);
        EXPECT_EQ(tables().greyLevel(value), row.grey);
    }
}

TEST(CellValueTables, minus_128_reads_as_minus_127_and_entry_255_stays_zero)
{
    EXPECT_EQ(tables().probability(-128), tables().probability(-127));
    EXPECT_EQ(tables().greyLevel(-128), tables().greyLevel(-127));
    // The values from -127 to 127 fill entries 0 to 254, which leaves the last one without a
    // value.
    EXPECT_EQ(tables().probabilities()[255], 0.0f);
    EXPECT_EQ(tables().greyLevels()[255], 0);
    for (int i = 0; i < 255; ++i) EXPECT_LT(tables().greyLevels()[i], 255) << i;
}

TEST(CellValueTables, probabilities_convert_back_to_cell_values_with_clamped_ends)
{
    struct Row {
        int index;
        int value;
    };
    // Index i stands for i / 127. For 1 the inverse curve gives 16 · ln(1/126), about -77.4,
    // stored as -77. At 0 and 127 it is infinite, so the ends are fixed at -127 and 127.
    const Row rows[] = {{0, -127}, {1, -77}, {32, -17}, {63, 0}, {64, 0}, {95, 17}, {126, 77}, {127, 127}};
    for (const Row& row : rows) EXPECT_EQ(tables().valuesByProbability()[row.index], row.value) << row.index;

    EXPECT_EQ(tables().valueOfProbability(0.0f), -127);
    EXPECT_EQ(tables().valueOfProbability(0.5f), 0);
    EXPECT_EQ(tables().valueOfProbability(1.0f), 127);
}

TEST(CellValueTables, probabilities_outside_the_unit_range_stay_inside_the_table)
{
    EXPECT_EQ(tables().valueOfProbability(-3.0f), -127);
    EXPECT_EQ(tables().valueOfProbability(7.0f), 127);
    EXPECT_EQ(tables().valueOfProbability(std::numeric_limits<float>::infinity()), 127);
    // NaN gives 0, the same value as a probability of 0.5.
    EXPECT_EQ(tables().valueOfProbability(std::nanf("")), 0);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
