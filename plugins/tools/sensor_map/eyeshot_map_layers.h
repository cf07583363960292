// The six sensor-map layers, one per source kind of the eyeshot map's cells,
// in the order the plug-in adds them. The bumper shares the lidar's colour.
// GUI thread.
#pragma once

#include "tools/sensor_map/eyeshot_map_layer_base.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vemo::kairon::pilot_deck {

inline constexpr std::array<EyeshotKind, 6> eyeshotKinds{{
    {"pilotdeck.plugin.sensor_map.layer_lidar_eyeshot_map", "Eyeshot Map (Lidar)", 0x01, 0xAA00AA55},
    {"pilotdeck.plugin.sensor_map.layer_wall_eyeshot_map", "Eyeshot Map (Wall)", 0x02, 0xAA800080},
    {"pilotdeck.plugin.sensor_map.layer_bumper_eyeshot_map", "Eyeshot Map (Bumper)", 0x04, 0xAA00AA55},
    {"pilotdeck.plugin.sensor_map.layer_depthcam_eyeshot_map", "Eyeshot Map (Depth Camera)", 0x08, 0xAA8080FF},
    {"pilotdeck.plugin.sensor_map.layer_sonar_eyeshot_map", "Eyeshot Map (Sonar)", 0x10, 0xAAFF8040},
    {"pilotdeck.plugin.sensor_map.layer_door_eyeshot_map", "Eyeshot Map (Door)", 0x20, 0xAA808040},
}};

template <std::size_t index>
class EyeshotMapLayer : public EyeshotMapLayerBase {
public:
    explicit EyeshotMapLayer(boost::shared_ptr<SensorMapPlugin> plugin)
        : EyeshotMapLayerBase(std::move(plugin), eyeshotKinds[index])
    {
    }
};

using LidarEyeshotMapLayer = EyeshotMapLayer<0>;
using WallEyeshotMapLayer = EyeshotMapLayer<1>;
using BumperEyeshotMapLayer = EyeshotMapLayer<2>;
using DepthCamEyeshotMapLayer = EyeshotMapLayer<3>;
using SonarEyeshotMapLayer = EyeshotMapLayer<4>;
using DoorEyeshotMapLayer = EyeshotMapLayer<5>;

} // namespace vemo::kairon::pilot_deck
