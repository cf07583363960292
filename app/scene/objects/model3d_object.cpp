/*
 * Wraps an animated mesh node that exists only once a model has loaded. loadModel swaps the node,
 * while the texture and animation setters act on the current node and store nothing. They
 * therefore have to be called after loadModel, and again after each model change.
 */
#include "scene/objects/model3d_object.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/IAnimatedMeshSceneNode.h>
#include <irrlicht/IVideoDriver.h>

#include <algorithm>
#include <cctype>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

// "robot.PNG" gives ".png" and is accepted; a path without a dot gives an empty extension and is
// refused.
bool isImageExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    // tolower is undefined for negative values, which a plain char can hold in UTF-8 paths, hence
    // the unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const accepted[] = {".jpg", ".pcx", ".png", ".ppm", ".pgm", ".pbm",
                                           ".psd", ".tga", ".bmp", ".wal", ".rgb", ".rgba"};
    return std::find(std::begin(accepted), std::end(accepted), extension) != std::end(accepted);
}

} // namespace

Model3DObject::Model3DObject(Object3DManager* manager) : Object3DBase(manager) {}

Model3DObject::~Model3DObject() = default;

boost::shared_ptr<Model3DObject> Model3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<Model3DObject>(new Model3DObject(manager));
}

irr::scene::IAnimatedMeshSceneNode* Model3DObject::animatedNode() const
{
    // The cast relies on loadModel being the place where this class sets its node, always an
    // animated mesh node.
    return static_cast<irr::scene::IAnimatedMeshSceneNode*>(sceneNode());
}

void Model3DObject::loadModel(const std::string& path)
{
    irr::scene::ISceneManager* scene = manager()->sceneManager();
    // Loaded before the old node is touched, so a failure leaves the current model in place.
    irr::scene::IAnimatedMesh* mesh = scene->getMesh(irr::io::path(path.c_str()));
    if (!mesh)
        return;
    irr::scene::ISceneNode* parent = nullptr;
    if (irr::scene::ISceneNode* old = sceneNode()) {
        // Read before remove(), which detaches the node and clears its parent.
        parent = old->getParent();
        old->remove();
        old->drop();
    }
    irr::scene::IAnimatedMeshSceneNode* node = detachedNode(scene->addAnimatedMeshSceneNode(mesh, nullptr, -1));
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    node->setMaterialFlag(irr::video::EMF_NORMALIZE_NORMALS, false);
    setSceneNode(node);
    if (parent)
        parent->addChild(node);
}

void Model3DObject::setTexture(const std::string& path)
{
    if (!sceneNode() || !isImageExtension(path))
        return;
    irr::video::IVideoDriver* driver = manager()->sceneManager()->getVideoDriver();
    const irr::io::path file(path.c_str());
    irr::video::ITexture* texture = driver->getTexture(file);
    if (!texture)
        return;
    // The driver caches textures by file name, so the first call may return an old image. Removing
    // it makes the second call read the file again.
    driver->removeTexture(texture);
    texture = driver->getTexture(file);
    if (texture)
        sceneNode()->setMaterialTexture(0, texture);
}

void Model3DObject::setFrameLoop(int first, int last)
{
    if (sceneNode())
        animatedNode()->setFrameLoop(first, last);
}

void Model3DObject::setAnimationSpeed(float framesPerSecond)
{
    if (sceneNode())
        animatedNode()->setAnimationSpeed(framesPerSecond);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
