// The map text file: a header with the known area, the cell size and the size
// in cells, then one line of "%d, " entries per row of the explore grid, the
// bottom row first. Written with LF line ends and C-locale numbers; read from a
// memory buffer with LF, CR LF or CR line ends. Plain functions, any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::data {
class MapManager;
}

namespace vemo::kairon::pilot_deck {

// The grid store's cap: a file claiming more cells is refused before anything is allocated.
constexpr uint64_t maxMapTextCells = uint64_t{1} << 28;
// Room for that many cells of "-128, " and a header: a larger file is refused before it is read.
constexpr uint64_t maxMapTextBytes = maxMapTextCells * 6 + (uint64_t{1} << 16);

struct MapTextGrid {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float resolution = 0;
    uint64_t columns = 0;
    uint64_t rows = 0;
    // Row after row, the bottom row first.
    std::vector<int8_t> cells;
};

// The whole file for the grid's known area.
std::string formatMapText(const robot_platforms::kairon::data::MapManager& grid);

// Null on success; otherwise the reason, one of the editor's own texts
// ("Unrecognized map format.", "Area section not found.", …) marked for
// translation in the editor's context, and out is unchanged. cellsEndEarly
// tells an "Inconsistent map data." of cells that end before the header's
// count, as in a file cut short, from one of too many cells.
const char* parseMapText(const char* data, size_t size, MapTextGrid& out, bool& cellsEndEarly);

} // namespace vemo::kairon::pilot_deck
