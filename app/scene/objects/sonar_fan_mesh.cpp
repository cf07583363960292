/*
 * Builds a triangle fan in the XZ plane. makeSonarFan seeds vertex 0 at the centre and vertex 1 at
 * -half, then addRim closes one triangle per further rim vertex, the last at +half.
 */
#include "scene/objects/sonar_fan_mesh.h"

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// Index n - 1 is the previous rim vertex, so the centre and one rim vertex must already be in the
// buffer.
void addRim(irr::scene::SMeshBuffer& buffer, float angle)
{
    buffer.Vertices.push_back(
        irr::video::S3DVertex({std::cos(angle), 0, std::sin(angle)}, {0, 0, 0}, irr::video::SColor(0x80FF0000), {0, 0}));
    const auto n = static_cast<irr::u16>(buffer.Vertices.size() - 1);
    buffer.Indices.push_back(0);
    buffer.Indices.push_back(n);
    buffer.Indices.push_back(static_cast<irr::u16>(n - 1));
}

} // namespace

irr::scene::SMeshBuffer* makeSonarFan(float fieldOfView)
{
    float half = std::fabs(fieldOfView) * 0.5f;
    if (half < 0.017f)
        half = 0.017f;
    const float step = half * 0.25f;
    auto* buffer = new irr::scene::SMeshBuffer;
    const irr::video::SColor colour(0x80FF0000);
    buffer->Vertices.push_back(irr::video::S3DVertex({0, 0, 0}, {0, 0, 0}, colour, {0, 0}));
    buffer->Vertices.push_back(
        irr::video::S3DVertex({std::cos(-half), 0, std::sin(-half)}, {0, 0, 0}, colour, {0, 0}));
    for (float angle = -half + step; angle < half; angle += step)
        addRim(*buffer, angle);
    // Added outside the loop so that the far edge lies exactly at half, whatever rounding the
    // summed steps gathered.
    addRim(*buffer, half);
    buffer->recalculateBoundingBox();
    buffer->Material.BackfaceCulling = false;
    buffer->Material.Lighting = false;
    return buffer;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
