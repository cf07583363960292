/*
 * Formats a marker's id and value as text, then builds a 3D text object from it, raised above the
 * marker's pose.
 */
#include "scene/objects/marker_label.h"

#include "scene/objects/label_font.h"
#include "scene/objects/object3d_manager.h"

#include <cwchar>

namespace vemo::robot_platforms::kairon::gui::obj {

std::wstring markerLabelText(uint32_t id, int64_t value)
{
    wchar_t buffer[64] = {};
    // The longest result is a 10-digit id, two brackets and a 20-character signed value, 32
    // characters in all, so 64 never truncates.
    std::swprintf(buffer, 64, L"%u(%lld)", static_cast<unsigned>(id), static_cast<long long>(value));
    return buffer;
}

boost::shared_ptr<TextBy3dPosObject> createMarkerLabel(Object3DManager* manager, const core::Pose& pose, uint32_t id,
                                                       int64_t value)
{
    const std::wstring text = markerLabelText(id, value);
    TextBy3dPosOptions options;
    options.text = text.c_str();
    options.font = smallLabelFont(manager->sceneManager());
    options.colour = 0xFF000000;
    options.position = core::Location{pose.x, pose.y, pose.z + 0.1};
    return TextBy3dPosObject::create(manager, options);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
