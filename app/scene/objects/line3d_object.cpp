/*
 * Turns each segment into two boxes, a bar and a start block, collected in one mesh batch under an
 * empty node. Colour and size are read while the boxes are added, so setters called afterwards
 * wait for the next setSegments.
 */
#include "scene/objects/line3d_object.h"

#include "scene/objects/object3d_manager.h"
#include "scene/objects/segment_heading.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

constexpr uint32_t startBlockColour = 0x000000C8;

} // namespace

Line3DObject::Line3DObject(Object3DManager* manager, uint32_t argb, float width, float height)
    : Object3DBase(manager), color_(argb), width_(width), height_(height)
{
    irr::scene::ISceneNode* node = manager->sceneManager()->addEmptySceneNode(nullptr, -1);
    // The scene root holds the only reference at first, so without this grab remove() would delete
    // the node.
    node->grab();
    node->remove();
    setSceneNode(node);
    batch_ = std::make_unique<MeshBatch>(manager->sceneManager(), node);
}

Line3DObject::~Line3DObject() = default;

boost::shared_ptr<Line3DObject> Line3DObject::create(Object3DManager* manager, uint32_t argb, float width,
                                                     float height)
{
    return boost::make_shared<Line3DObject>(manager, argb, width, height);
}

void Line3DObject::setSize(float width, float height)
{
    // Written so that a NaN also fails the comparison and gives the minimum.
    width_ = width > 0.02f ? width : 0.02f;
    height_ = height > 0.01f ? height : 0.01f;
}

void Line3DObject::setSegments(const std::vector<core::Line>& segments)
{
    batch_->clear();
    for (const core::Line& line : segments) {
        const SegmentHeading segment = segmentHeading(line.endX - line.startX, line.endY - line.startY);
        const irr::core::vector3df rotation(0, engineYawDegrees(segment.heading), 0);
        // Centred on the segment's midpoint and raised by half the height: from (0, 0) to (2, 0)
        // the centre is at X 1 and the length 2. A zero-length segment still gets 0.01.
        batch_->addBox(placement({(line.startX + line.endX) / 2, height_ / 2, (line.startY + line.endY) / 2}, rotation,
                                 {std::max(segment.length, 0.01f), height_, width_}),
                       color_);
        batch_->addBox(placement({line.startX, 0, line.startY}, rotation, {0.02f, height_, width_}),
                       startBlockColour);
    }
    batch_->commit();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
