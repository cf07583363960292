/*
 * Looks the manager up under its public interface type, then casts it down to the host's wider
 * interface.
 */
#include "layers/i_host_layer_manager.h"

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

IHostLayerManager::~IHostLayerManager() = default;

boost::shared_ptr<IHostLayerManager> findHostLayerManager(context::IContext& context)
{
    return boost::dynamic_pointer_cast<IHostLayerManager>(context.findServiceByType(typeid(ILayerManager)));
}

} // namespace vemo::kairon::pilot_deck
