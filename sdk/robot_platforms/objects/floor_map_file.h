// One floor of a multi-floor map: the floor's map file and where it sits. The
// multi-floor map editor builds the list; the map file reader merges it.
#pragma once

#include <string>

namespace vemo::robot_platforms::objects {

struct FloorMapFile {
    // Written into the explore layers of the floors other than the default one.
    struct Transform {
        float x = 0;
        float y = 0;
        float z = 0;
    };

    std::string path;
    // Must not be empty.
    std::string floor;
    std::string building;
    Transform transform;
    bool isDefault = false;
};

} // namespace vemo::robot_platforms::objects
