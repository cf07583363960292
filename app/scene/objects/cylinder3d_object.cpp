/*
 * Shows a cylinder whose colour and size are part of its mesh. Each change therefore updates the
 * fields, builds a new mesh from them and swaps it into the same node, which keeps its place and
 * parent.
 */
#include "scene/objects/cylinder3d_object.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/IGeometryCreator.h>
#include <irrlicht/IMeshSceneNode.h>

namespace vemo::robot_platforms::kairon::gui::obj {

Cylinder3DObject::Cylinder3DObject(Object3DManager* manager, float diameter, float height, uint32_t argb)
    : Object3DBase(manager), colour_(argb), diameter_(diameter), height_(height)
{
    irr::scene::IMesh* mesh = buildMesh();
    // detachedNode takes a reference before removing the node from the root, which would otherwise
    // delete it.
    setSceneNode(detachedNode(manager->sceneManager()->addMeshSceneNode(mesh, nullptr, -1)));
    mesh->drop();
}

Cylinder3DObject::~Cylinder3DObject() = default;

boost::shared_ptr<Cylinder3DObject> Cylinder3DObject::create(Object3DManager* manager, float diameter, float height,
                                                             uint32_t argb)
{
    return boost::shared_ptr<Cylinder3DObject>(new Cylinder3DObject(manager, diameter, height, argb));
}

irr::scene::IMesh* Cylinder3DObject::buildMesh() const
{
    // The engine wants a radius: diameter 0.3 gives 0.15.
    return manager()->sceneManager()->getGeometryCreator()->createCylinderMesh(
        diameter_ * 0.5f, height_, 8, irr::video::SColor(colour_), true, 0.f);
}

void Cylinder3DObject::setColor(uint32_t argb)
{
    colour_ = argb;
    irr::scene::IMesh* mesh = buildMesh();
    static_cast<irr::scene::IMeshSceneNode*>(sceneNode())->setMesh(mesh);
    // The node holds its own reference to the mesh; this gives up the one from buildMesh.
    mesh->drop();
}

void Cylinder3DObject::setSize(float diameter, float height)
{
    diameter_ = diameter;
    height_ = height;
    // Called after both sizes are stored, since the rebuild reads them.
    setColor(colour_);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
