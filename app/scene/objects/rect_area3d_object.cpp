#include "scene/objects/rect_area3d_object.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/flat_box_node.h"
#include "scene/objects/nrvn_mesh_scene_node.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/IGeometryCreator.h>
#include <irrlicht/IMeshManipulator.h>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

void addPlane(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* parent, const RectAreaStyle& s, float ox)
{
    irr::scene::IMesh* mesh = scene->getGeometryCreator()->createHillPlaneMesh(
        {2 * s.halfSizeX, 2 * s.halfSizeZ}, {1, 1}, nullptr, 0, {0, 0}, {1, 1});
    irr::video::SMaterial& material = mesh->getMeshBuffer(0)->getMaterial();
    material.Lighting = false;
    material.BackfaceCulling = false;
    material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
    scene->getMeshManipulator()->setVertexColors(mesh, irr::video::SColor(s.fillColor));
    auto* plane = new irr::scene::NrvnMeshSceneNode(mesh, parent, scene, -1, {ox, 0, 0});
    plane->forcedRenderPass = irr::scene::ESNRP_TRANSPARENT_EFFECT;
    plane->drop();
    mesh->drop();
}

// Bars centred on the edges: they overlap at the corners.
void addFence(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* parent, const RectAreaStyle& s, float ox)
{
    const float w = 2 * s.halfSizeX;
    const float l = 2 * s.halfSizeZ;
    const float t = 2 * s.borderHalfThickness;
    const float h = 2 * s.borderHalfHeight;
    const struct {
        irr::core::vector3df position;
        irr::core::vector3df scale;
    } bars[] = {
        {{ox, 0, s.halfSizeZ}, {w + t, h, t}},
        {{ox, 0, -s.halfSizeZ}, {w + t, h, t}},
        {{ox + s.halfSizeX, 0, 0}, {t, h, t + l}},
        {{ox - s.halfSizeX, 0, 0}, {t, h, t + l}},
    };
    for (const auto& bar : bars)
        addFlatBox(scene, parent, {1.0f, bar.position, {0, 0, 0}, bar.scale, s.borderColor});
}

} // namespace

RectArea3DObject::RectArea3DObject(Object3DManager* manager, const RectAreaStyle& style)
    : RectArea3DObject(manager, style, false)
{
}

RectArea3DObject::RectArea3DObject(Object3DManager* manager, const RectAreaStyle& style, bool forward)
    : Object3DBase(manager)
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    irr::scene::ISceneNode* node = detachedNode(scene->addEmptySceneNode(nullptr, -1));
    setSceneNode(node);
    const float ox = forward ? style.halfSizeX : 0;
    addPlane(scene, node, style, ox);
    if (style.borderHalfThickness > 0 && style.borderHalfHeight > 0)
        addFence(scene, node, style, ox);
}

RectArea3DObject::~RectArea3DObject() = default;

boost::shared_ptr<RectArea3DObject> RectArea3DObject::create(Object3DManager* manager, const RectAreaStyle& style,
                                                             bool forward)
{
    return boost::shared_ptr<RectArea3DObject>(new RectArea3DObject(manager, style, forward));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
