/*
 * Creates an engine billboard text node from the options and hands it to the base object as its
 * scene node. All the work happens in the constructor, and create only wraps the new object in a
 * shared pointer.
 */
#include "scene/objects/text_billboard3d_object.h"

#include "scene/objects/detached_node.h"
#include "scene/objects/engine_axes.h"
#include "scene/objects/object3d_manager.h"

#include <irrlicht/IBillboardTextSceneNode.h>
#include <irrlicht/IGUIEnvironment.h>

namespace vemo::robot_platforms::kairon::gui::obj {

TextBillboard3DObject::TextBillboard3DObject(Object3DManager* manager, const TextBillboardOptions& o)
    : Object3DBase(manager)
{
    irr::scene::ISceneManager* scene = manager->sceneManager();
    irr::gui::IGUIFont* font = o.font ? o.font : scene->getGUIEnvironment()->getBuiltInFont();
    // The null parent puts the node under the scene root at first, which is why it goes through
    // detachedNode below.
    irr::scene::IBillboardTextSceneNode* node =
        scene->addBillboardTextSceneNode(font, o.text, nullptr, o.size, toEnginePosition(o.position), -1,
                                         irr::video::SColor(o.topColour), irr::video::SColor(o.bottomColour));
    // The creation call takes only the top and bottom colours, so the text colour needs its own
    // call.
    node->setTextColor(irr::video::SColor(o.textColour));
    setSceneNode(detachedNode(node));
}

TextBillboard3DObject::~TextBillboard3DObject() = default;

boost::shared_ptr<TextBillboard3DObject> TextBillboard3DObject::create(Object3DManager* manager,
                                                                       const TextBillboardOptions& options)
{
    return boost::shared_ptr<TextBillboard3DObject>(new TextBillboard3DObject(manager, options));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
