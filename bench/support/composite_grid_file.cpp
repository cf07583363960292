/*
 * Writes a square grid map to a composite map file in the temporary directory on construction and
 * deletes it on destruction, so the file lasts as long as the object.
 */
#include "support/composite_grid_file.h"

#include "robot_platforms/objects/composite_map_writer.h"
#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <filesystem>
#include <unistd.h>

namespace pilotdeck::bench {

namespace objects = vemo::robot_platforms::objects;

// Process id and side are part of the name, so parallel runs and different sizes don't overwrite
// each other's files.
CompositeGridFile::CompositeGridFile(int side)
    : path_((std::filesystem::temp_directory_path() /
             ("composite_grid_" + std::to_string(getpid()) + "_" + std::to_string(side) + ".nvcm"))
                .string())
{
    auto grid = boost::make_shared<objects::GridMapLayer>();
    grid->setName("explore");
    grid->setType(objects::GRID_MAP_LAYER_TYPE);
    grid->setUsage("explore");
    const float cell = 0.05f;
    // Centres the grid on zero: side 200 spans -5 to 5.
    grid->setOrigin(-side * cell / 2, -side * cell / 2, 0);
    grid->setDimension(side, side);
    grid->setResolution(cell, cell);
    grid->mapData().resize(size_t(side) * side);
    // Cell values stay within 0 to 250.
    for (size_t i = 0; i < grid->mapData().size(); ++i) grid->mapData()[i] = uint8_t(i * 7 % 251);
    std::string error;
    objects::CompositeMapWriter().trySaveFile(error, path_, objects::CompositeMap({}, {grid}));
}

CompositeGridFile::~CompositeGridFile()
{
    std::filesystem::remove(path_);
}

} // namespace pilotdeck::bench
