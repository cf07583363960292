// A layer of the workspace as the layer manager hands it out; callers cast it
// to the concrete layer they expect. GUI thread.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck {

class ILayer {
public:
    virtual ~ILayer() = default;
    virtual std::string getId() const = 0;
};

} // namespace vemo::kairon::pilot_deck
