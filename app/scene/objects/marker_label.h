// The label of a marker: "id(value)" in opaque black, 0.1 m above the marker.
// Circle and square markers share it. GUI thread.
#pragma once

#include "scene/objects/text_by3d_pos_object.h"

#include "core/pose.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::kairon::gui::obj {

// 7 and 1400 → L"7(1400)"; at most 63 characters.
std::wstring markerLabelText(uint32_t id, int64_t value);

boost::shared_ptr<TextBy3dPosObject> createMarkerLabel(Object3DManager* manager, const core::Pose& pose, uint32_t id,
                                                       int64_t value);

} // namespace vemo::robot_platforms::kairon::gui::obj
