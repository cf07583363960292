// The checks and stamping of a multi-floor merge, one floor at a time in list
// order: the map file reader loads each floor's file between checkFloor and
// addFloor. One merge per object, on the caller's thread.
#pragma once

#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/floor_map_file.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <utility>

namespace vemo::robot_platforms::objects::detail {

class FloorMerge {
public:
    FloorMerge();

    // Before the floor's file is opened: an empty floor text or a (building,
    // floor) pair seen before fails with the error text.
    bool checkFloor(std::string& error, const FloorMapFile& floor);
    // Takes the loaded floor's layers over; a second default floor fails.
    bool addFloor(std::string& error, const FloorMapFile& floor, const CompositeMap& loaded);
    // The merged map, or null with "There is no default floor".
    boost::shared_ptr<CompositeMap> finish(std::string& error);

private:
    boost::shared_ptr<CompositeMap> merged_;
    // Pairs, so ("A1", "2") and ("A", "12") stay apart.
    std::set<std::pair<std::string, std::string>> seen_;
    int order_ = -1;
    bool defaultSeen_ = false;
};

} // namespace vemo::robot_platforms::objects::detail
