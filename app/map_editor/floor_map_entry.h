// One floor of the multi-floor map editor: its name, building, whether it is
// the default floor, its transform into the default floor's frame, its map
// layers (shared with the composite map they came from) and its own data
// model, which its view draws. GUI thread.
#pragma once

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/floor_alignment.h"
#include "robot_platforms/objects/composite_map.h"

#include <QString>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck {

struct FloorMapEntry {
    bool isDefault = false;
    // UTF-8.
    std::string floor;
    std::string building;
    FloorTransform transform;
    robot_platforms::objects::CompositeMap::Layers layers;
    std::shared_ptr<NrvnRobotClientDataModel> dataModel = NrvnRobotClientDataModel::create();
};

// "B-3" for building B and floor 3; the floor alone when the building is empty.
inline QString floorKeyOf(const QString& building, const QString& floor)
{
    return building.isEmpty() ? floor : building + "-" + floor;
}

// The default floor's elevators and what the transform tool compares with:
// the ids of the first floor prepared since the set was cleared, and the file
// the default floor was read from.
struct ElevatorReference {
    ElevatorPoses poses;
    QStringList knownIds;
    QString mapFile;
};

} // namespace vemo::kairon::pilot_deck
