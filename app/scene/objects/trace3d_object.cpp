/*
 * Draws paths by collecting boxes and discs in one MeshBatch. Each setter call clears the batch,
 * runs build for every non-null path and commits once, so a null path or an empty list leaves an
 * empty drawing.
 */
#include "scene/objects/trace3d_object.h"

#include "scene/objects/object3d_manager.h"
#include "scene/objects/segment_heading.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace vemo::robot_platforms::kairon::gui::obj {

Trace3DObject::Trace3DObject(Object3DManager* manager) : Object3DBase(manager)
{
    irr::scene::ISceneNode* node = manager->sceneManager()->addEmptySceneNode(nullptr, -1);
    // The scene root holds the only lasting reference to a new node, so without this grab the
    // remove that follows would destroy it.
    node->grab();
    node->remove();
    setSceneNode(node);
    batch_ = std::make_unique<MeshBatch>(manager->sceneManager(), node);
}

Trace3DObject::~Trace3DObject() = default;

boost::shared_ptr<Trace3DObject> Trace3DObject::create(Object3DManager* manager)
{
    return boost::make_shared<Trace3DObject>(manager);
}

void Trace3DObject::setSize(float width, float height)
{
    // Written so that a NaN also falls back to the minimum, since the comparison is then false.
    width_ = width > 0.02f ? width : 0.02f;
    height_ = height > 0.01f ? height : 0.01f;
}

void Trace3DObject::setTrace(const Trace& trace)
{
    batch_->clear();
    if (trace)
        build(*trace);
    batch_->commit();
}

void Trace3DObject::setPoints(const std::vector<Trace>& traces)
{
    batch_->clear();
    // Each path is built on its own, so no box joins the end of one to the start of the next.
    for (const Trace& trace : traces) {
        if (trace)
            build(*trace);
    }
    batch_->commit();
}

void Trace3DObject::build(const std::vector<core::Location>& points)
{
    if (points.size() < 2)
        return;
    // The engine's mesh cache keeps the first disc made under this name.
    const irr::video::SColor colour(colour_);
    // Total height and cylinder height are equal, which leaves the arrow's cone no height and
    // turns the mesh into a plain disc.
    irr::scene::IAnimatedMesh* disc = manager()->sceneManager()->addArrowMesh("", colour, colour, 16, 16, height_,
                                                                              height_, width_ / 2, width_ / 2);
    float previous = 100;
    for (size_t j = 1; j < points.size(); ++j) {
        const auto px = static_cast<float>(points[j - 1].x);
        const auto py = static_cast<float>(points[j - 1].y);
        const auto qx = static_cast<float>(points[j].x);
        const auto qy = static_cast<float>(points[j].y);
        const SegmentHeading segment = segmentHeading(qx - px, qy - py);
        // Centred on the segment's midpoint and raised by half the height to rest on the ground:
        // (0, 0) to (2, 0) at height 0.05 gives centre (1, 0.025, 0) and length 2. Repeated points
        // still get a box 0.01 long.
        batch_->addBox(placement({(px + qx) / 2, height_ / 2, (py + qy) / 2}, {0, engineYawDegrees(segment.heading), 0},
                                 {segment.length > 0.01f ? segment.length : 0.01f, height_, width_}),
                       colour);
        if (j != points.size() - 1 && std::fabs(previous - segment.heading) > 0.05f)
            batch_->addMesh(*disc->getMesh(0), placement({qx, 0, qy}, {0, 0, 0}));
        previous = segment.heading;
    }
}

} // namespace vemo::robot_platforms::kairon::gui::obj
