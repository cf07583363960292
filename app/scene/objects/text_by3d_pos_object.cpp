/*
 * Creates an engine text node at the converted position and makes it the object's scene node,
 * using the built-in font when the options name none. The constructor does everything, so the
 * options need not outlive it.
 */
#include "scene/objects/text_by3d_pos_object.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/engine_axes.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/IGUIEnvironment.h>
#include <irrlicht/ITextSceneNode.h>

namespace vemo::robot_platforms::kairon::gui::obj {

TextBy3dPosObject::TextBy3dPosObject(Object3DManager* manager, const TextBy3dPosOptions& options)
    : Object3DBase(manager)
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    irr::gui::IGUIFont* font = options.font ? options.font : scene->getGUIEnvironment()->getBuiltInFont();
    // With a null parent the engine attaches the new node to the scene root; it passes through
    // detachedNode before the object takes it over.
    setSceneNode(detachedNode(scene->addTextSceneNode(font, options.text, irr::video::SColor(options.colour), nullptr,
                                                      toEnginePosition(options.position), -1)));
}

TextBy3dPosObject::~TextBy3dPosObject() = default;

boost::shared_ptr<TextBy3dPosObject> TextBy3dPosObject::create(Object3DManager* manager,
                                                               const TextBy3dPosOptions& options)
{
    return boost::shared_ptr<TextBy3dPosObject>(new TextBy3dPosObject(manager, options));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
