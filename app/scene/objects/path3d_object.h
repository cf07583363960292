// A path as small upright dots on the ground, one per point, all drawn from
// one shared mesh. The point layers hand it a shared point list; the dots
// follow whatever the list holds at render time. GUI thread only.
#pragma once

#include "scene/objects/multi_dots_scene_node.h"
#include "scene/objects/object3d_base.h"

namespace vemo::robot_platforms::kairon::gui::obj {

class Path3DObject : public Object3DBase {
public:
    explicit Path3DObject(Object3DManager* manager);
    ~Path3DObject() override;

    static boost::shared_ptr<Path3DObject> create(Object3DManager* manager);

    // Both re-make the dot mesh.
    void setColor(uint32_t argb);
    void setDotSize(float radius, float length);
    uint32_t color() const { return color_; }
    void setPath(const MultiDotsSceneNode::Points& points);

    MultiDotsSceneNode* dotsNode() const { return dots_; }

private:
    uint32_t color_ = 0xFF00FF00;
    float radius_ = 0.03f;
    float length_ = 0.04f;
    MultiDotsSceneNode* dots_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
