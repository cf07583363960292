// Section writers of the entry layers: lines, poses, points, image features,
// rectangle and polygon areas, each adding "count". Owned by the map file writer.
#pragma once

#include "robot_platforms/objects/detail/plain_section_writers.h"

namespace vemo::robot_platforms::objects::detail {

VEMO_DECLARE_SECTION_WRITER(LineMapSectionWriter);
VEMO_DECLARE_SECTION_WRITER(PoseMapSectionWriter);
VEMO_DECLARE_SECTION_WRITER(PointsMapSectionWriter);
VEMO_DECLARE_SECTION_WRITER(ImageFeaturesMapSectionWriter);
VEMO_DECLARE_SECTION_WRITER(RectangleAreaMapSectionWriter);
VEMO_DECLARE_SECTION_WRITER(PolygonAreaLayerSectionWriter);

} // namespace vemo::robot_platforms::objects::detail
