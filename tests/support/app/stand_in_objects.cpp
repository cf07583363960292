/*
 * Builds a cube node outside the scene graph, colours its mesh, turns its lighting off and hands
 * it to the base class.
 */
#include "support/app/stand_in_objects.h"

#include "scene/objects/object3d_manager.h"

#include <boost/make_shared.hpp>

#include <irrlicht/irrlicht.h>

namespace pilotdeck::test {

BoxObject3D::BoxObject3D(Object3DManager* manager, float size, uint32_t argb) : Object3DBase(manager)
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    irr::scene::IMeshSceneNode* node = scene->addCubeSceneNode(size, nullptr, -1);
    // remove() drops the scene's reference to the node; the grab before it keeps the node alive
    // for the calls below.
    node->grab();
    node->remove();
    scene->getMeshManipulator()->setVertexColors(node->getMesh(), irr::video::SColor(argb));
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    setSceneNode(node);
}

boost::shared_ptr<Object3DBase> BoxObject3D::make(Object3DManager* manager, float size, uint32_t argb)
{
    return boost::shared_ptr<Object3DBase>(new BoxObject3D(manager, size, argb));
}

} // namespace pilotdeck::test
