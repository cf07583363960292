// A map text file is outside input: any bytes give a grid whose cells match
// its claimed size within the cap, or a refusal, never a crash or a huge allocation.
#include "map_editor/map_text_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    MapTextGrid grid;
    bool cellsEndEarly = false;
    if (parseMapText(reinterpret_cast<const char*>(data), size, grid, cellsEndEarly) != nullptr) return 0;
    if (grid.columns * grid.rows != grid.cells.size() || grid.cells.size() > maxMapTextCells) std::abort();
    return 0;
}
