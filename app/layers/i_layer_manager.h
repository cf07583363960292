// The workspace's layer registry as the rest of the program finds it in the
// application context. GUI thread.
#pragma once

#include "layers/i_layer.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class ILayerManager {
public:
    virtual ~ILayerManager() = default;
    // Empty when no layer has that id.
    virtual boost::shared_ptr<ILayer> layerById(const std::string& id) = 0;
};

} // namespace vemo::kairon::pilot_deck
