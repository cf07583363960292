/*
 * Builds the pie as one fan of triangles: the centre is vertex 0 and the rim follows from start
 * angle to end angle. The finished buffer goes to the flat mesh base, and later colour changes
 * rewrite its vertices.
 */
#include "scene/objects/pie_mesh_object.h"

#include "scene/objects/mesh_colors.h"

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// The point at angle a and distance d on the ground of the object's frame.
irr::video::S3DVertex rimVertex(float angle, float distance, irr::video::SColor colour)
{
    // Engine X and Z are the robot's x and y, so angles grow from +x towards +y.
    return irr::video::S3DVertex(distance * std::cos(angle), 0, distance * std::sin(angle), 0, 0, 0, colour, 0, 0);
}

// For n segments, n at least 1, this gives n + 2 vertices and n triangles: 4 segments make 6
// vertices and 4 triangles.
irr::scene::SMeshBuffer* pieBuffer(const PieMeshOptions& o)
{
    const irr::video::SColor colour(o.colour);
    auto* buffer = new irr::scene::SMeshBuffer;
    buffer->Vertices.push_back(irr::video::S3DVertex(0, 0, 0, 0, 0, 0, colour, 0, 0));
    buffer->Vertices.push_back(rimVertex(o.startAngle, o.radius, colour));
    const auto triangle = [buffer](irr::u16 m) {
        buffer->Indices.push_back(0);
        buffer->Indices.push_back(m);
        buffer->Indices.push_back(static_cast<irr::u16>(m - 1));
    };
    for (unsigned m = 2; m <= o.segments; ++m) {
        // With 4 segments over a full turn, m = 2, 3, 4 give a quarter, a half and three quarters
        // of it.
        const float angle = o.startAngle + (o.endAngle - o.startAngle) * static_cast<float>(m - 1) / o.segments;
        buffer->Vertices.push_back(rimVertex(angle, o.radius, colour));
        triangle(static_cast<irr::u16>(m));
    }
    // The end gets its own vertex even on a full disc, where it coincides with vertex 1, so discs
    // and sectors share one path.
    buffer->Vertices.push_back(rimVertex(o.endAngle, o.radius, colour));
    triangle(static_cast<irr::u16>(buffer->Vertices.size() - 1));
    return buffer;
}

} // namespace

PieMeshObject::PieMeshObject(Object3DManager* manager, const PieMeshOptions& options)
    : FlatMeshObject(manager, pieBuffer(options), options.colour, options.transparentPass)
{
}

PieMeshObject::~PieMeshObject() = default;

boost::shared_ptr<PieMeshObject> PieMeshObject::create(Object3DManager* manager, const PieMeshOptions& options)
{
    return boost::shared_ptr<PieMeshObject>(new PieMeshObject(manager, options));
}

void PieMeshObject::setColor(uint32_t argb)
{
    setStandardVertexColors(meshNode()->getMesh(), 0, irr::video::SColor(argb));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
