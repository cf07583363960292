// Bytes mapped through a 256-entry table, for the map editor canvas's grey
// image of a grid (millions of cells per reload). Where the processor has the
// AVX-512 byte permutes, 64 bytes per step; elsewhere one at a time. Any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vemo::robot_platforms::kairon::gui {

// out[i] = table[in[i]] for i below count; in and out do not overlap.
void lookUpBytes(const uint8_t* in, uint8_t* out, size_t count, const std::array<uint8_t, 256>& table);

} // namespace vemo::robot_platforms::kairon::gui
