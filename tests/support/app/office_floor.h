// The realistic scene of the 3D view's frame tests and benchmarks: a
// 4000 × 4000-cell explore grid at 0.05 m (200 m square, corner at −100 m) with
// 8 m rooms and 1 m doors over its central 80 m, and a 1440-beam scan taken in it.
#pragma once

#include <cstdint>
#include <vector>

namespace pilotdeck::test {

struct OfficeFloor {
    static constexpr int cells = 4000;
    static constexpr float resolution = 0.05f;
    static constexpr float corner = -100;

    OfficeFloor();
    // Ranges to the first wall cell (at most 12 m), counter-clockwise from yaw.
    std::vector<float> scanFrom(float x, float y, float yaw) const;

    std::vector<int8_t> grid;  // row-major, row 0 at the lowest y
};

} // namespace pilotdeck::test
