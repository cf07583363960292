/*
 * Finds the map-editor view under the type the plug-ins use and narrows it to the host's
 * interface, or returns null.
 */
#include "workspace/i_map_editor_layer_editors.h"

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

IMapEditorLayerEditors::~IMapEditorLayerEditors() = default;

boost::shared_ptr<IMapEditorLayerEditors> findMapEditorLayerEditors(context::IContext& context)
{
    return boost::dynamic_pointer_cast<IMapEditorLayerEditors>(
        context.findServiceByType(typeid(IMapEditorView)));
}

} // namespace vemo::kairon::pilot_deck
