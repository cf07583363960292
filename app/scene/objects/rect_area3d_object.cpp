/*
 * Draws a translucent rectangle with an optional border of four bars, all under one empty node
 * that carries the pose. The constructor builds the parts at unit size and remembers the plane's
 * corners; layOut() then gives them their real size. A later size change only runs layOut() again,
 * which rewrites the plane's vertices and rescales the bars without making new nodes.
 */
#include "scene/objects/rect_area3d_object.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/flat_box_node.h"
#include "scene/objects/nrvn_mesh_scene_node.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/IGeometryCreator.h>
#include <irrlicht/IMeshManipulator.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// Half sizes 1: the corners are then the signs that later sizes scale.
irr::scene::NrvnMeshSceneNode* addUnitPlane(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* parent,
                                            uint32_t fill)
{
    irr::scene::IMesh* mesh =
        scene->getGeometryCreator()->createHillPlaneMesh({2, 2}, {1, 1}, nullptr, 0, {0, 0}, {1, 1});
    irr::video::SMaterial& material = mesh->getMeshBuffer(0)->getMaterial();
    // Unlit and drawn from both sides, with the opacity taken from the alpha of the vertex colour.
    material.Lighting = false;
    material.BackfaceCulling = false;
    material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
    scene->getMeshManipulator()->setVertexColors(mesh, irr::video::SColor(fill));
    auto* plane = new irr::scene::NrvnMeshSceneNode(mesh, parent, scene, -1);
    plane->forcedRenderPass = irr::scene::ESNRP_TRANSPARENT_EFFECT;
    // The parent keeps the plane alive and the plane keeps the mesh, which layOut() goes on
    // editing.
    plane->drop();
    mesh->drop();
    return plane;
}

} // namespace

// Without the forward flag the area is centred on the object's origin.
RectArea3DObject::RectArea3DObject(Object3DManager* manager, const RectAreaStyle& style)
    : RectArea3DObject(manager, style, false)
{
}

RectArea3DObject::RectArea3DObject(Object3DManager* manager, const RectAreaStyle& style, bool forward)
    : Object3DBase(manager), style_(style), forward_(forward)
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    irr::scene::ISceneNode* node = detachedNode(scene->addEmptySceneNode(nullptr, -1));
    setSceneNode(node);
    plane_ = addUnitPlane(scene, node, style.fillColor);
    irr::scene::IMeshBuffer* buffer = plane_->getMesh()->getMeshBuffer(0);
    // Must be read before the first layOut() overwrites them; scaling from already scaled corners
    // would compound with each size change.
    for (irr::u32 i = 0; i < unitCorners_.size(); ++i)
        unitCorners_[i] = buffer->getPosition(i);
    // Thickness and height must both be positive, otherwise there is no border at all.
    if (style.borderHalfThickness > 0 && style.borderHalfHeight > 0) {
        for (auto& bar : bars_)
            bar = addFlatBox(scene, node, {1.0f, {}, {}, {1, 1, 1}, style.borderColor});
    }
    layOut();
}

RectArea3DObject::~RectArea3DObject() = default;

boost::shared_ptr<RectArea3DObject> RectArea3DObject::create(Object3DManager* manager, const RectAreaStyle& style,
                                                             bool forward)
{
    return boost::shared_ptr<RectArea3DObject>(new RectArea3DObject(manager, style, forward));
}

void RectArea3DObject::setHalfSizes(float halfSizeX, float halfSizeZ)
{
    // An exact comparison: repeated identical sizes cost no vertex upload.
    if (halfSizeX == style_.halfSizeX && halfSizeZ == style_.halfSizeZ)
        return;
    style_.halfSizeX = halfSizeX;
    style_.halfSizeZ = halfSizeZ;
    layOut();
}

void RectArea3DObject::layOut()
{
    const RectAreaStyle& s = style_;
    // A forward area starts at the origin instead of being centred on it: a half size of 2 covers
    // x from 0 to 4 rather than −2 to 2. Only the parts shift; the object's own position stays.
    const float ox = forward_ ? s.halfSizeX : 0;
    plane_->setPosition({ox, 0, 0});
    irr::scene::IMeshBuffer* buffer = plane_->getMesh()->getMeshBuffer(0);
    // Half sizes 2 and 0.5 turn the corner (1, −1) into (2, −0.5).
    for (irr::u32 i = 0; i < unitCorners_.size(); ++i)
        buffer->getPosition(i).set(unitCorners_[i].X * s.halfSizeX, 0, unitCorners_[i].Z * s.halfSizeZ);
    // The mesh does not follow its buffer's box by itself, so the new box is worked out first and
    // then copied up.
    buffer->recalculateBoundingBox();
    plane_->getMesh()->setBoundingBox(buffer->getBoundingBox());
    // A drawn plane sits in a hardware buffer that is refilled only when marked.
    buffer->setDirty(irr::scene::EBT_VERTEX);
    // The bars are made all together or not at all, so the first one answers for the rest.
    if (!bars_[0])
        return;
    // Bars centred on the edges: they overlap at the corners.
    const float w = 2 * s.halfSizeX;
    const float l = 2 * s.halfSizeZ;
    const float t = 2 * s.borderHalfThickness;
    const float h = 2 * s.borderHalfHeight;
    // Half sizes 2 and 1 with half thickness 0.05 give w = 4, l = 2, t = 0.1: two bars 4.1 long at
    // z = ±1 and two 2.1 long at ox ± 2. The extra t carries each bar to the outer edge, so the
    // corners are filled.
    const struct {
        irr::core::vector3df position;
        irr::core::vector3df scale;
    } bars[] = {
        {{ox, 0, s.halfSizeZ}, {w + t, h, t}},
        {{ox, 0, -s.halfSizeZ}, {w + t, h, t}},
        {{ox + s.halfSizeX, 0, 0}, {t, h, t + l}},
        {{ox - s.halfSizeX, 0, 0}, {t, h, t + l}},
    };
    for (size_t i = 0; i < bars_.size(); ++i) {
        bars_[i]->setPosition(bars[i].position);
        bars_[i]->setScale(bars[i].scale);
    }
}

} // namespace vemo::robot_platforms::kairon::gui::obj
