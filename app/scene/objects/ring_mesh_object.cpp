/*
 * Builds a flat ring or arc as a single mesh buffer and hands it to the flat mesh base class
 * through the constructor. The buffer is made before the base is built, so all geometry comes from
 * the options, and a new shape means a new object.
 */
#include "scene/objects/ring_mesh_object.h"


#include <cmath>
#include <initializer_list>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// A strip stored as a triangle list: inner and outer points alternate.
irr::scene::SMeshBuffer* ringBuffer(const RingMeshOptions& o)
{
    const irr::video::SColor colour(o.colour);
    const float outer = o.radius + o.width;
    auto* buffer = new irr::scene::SMeshBuffer;
    const auto point = [&](float angle, float distance) {
        buffer->Vertices.push_back(irr::video::S3DVertex(distance * std::cos(angle), 0, distance * std::sin(angle),
                                                         0, 0, 0, colour, 0, 0));
        // From the third point on, each point closes a triangle with the two before it: 32
        // segments give 66 points and 64 triangles.
        const irr::u16 last = static_cast<irr::u16>(buffer->Vertices.size() - 1);
        if (last < 2)
            return;
        for (const irr::u16 index : {static_cast<irr::u16>(last - 2), static_cast<irr::u16>(last - 1), last})
            buffer->Indices.push_back(index);
    };
    point(o.startAngle, o.radius);
    point(o.startAngle, outer);
    for (unsigned i = 1; i <= o.segments; ++i) {
        // Worked out from i rather than summed up, so rounding does not build up along the arc.
        // With 32 segments over a full circle, i = 8 gives about 1.5708.
        const float angle = o.startAngle + (o.endAngle - o.startAngle) * static_cast<float>(i) / o.segments;
        point(angle, o.radius);
        point(angle, outer);
    }
    return buffer;
}

} // namespace

RingMeshObject::RingMeshObject(Object3DManager* manager, const RingMeshOptions& options)
    : FlatMeshObject(manager, ringBuffer(options), options.colour, options.transparentPass)
{
}

RingMeshObject::~RingMeshObject() = default;

boost::shared_ptr<RingMeshObject> RingMeshObject::create(Object3DManager* manager, const RingMeshOptions& options)
{
    return boost::shared_ptr<RingMeshObject>(new RingMeshObject(manager, options));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
