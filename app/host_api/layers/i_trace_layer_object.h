// Continuous traces drawn as joined boxes; colour and size apply to the next
// setTrace or setTraces.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/location.h"
#include "host_api/layers/i_layer_object.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ITraceLayerObject : public ILayerObject {
public:
    using Trace = boost::shared_ptr<std::vector<core::Location>>;

    ~ITraceLayerObject() override;

    virtual void setColor(const uint32_t& argb) = 0;
    virtual void setTraceSize(const float& width, const float& height) = 0;
    // Replaces every trace; fewer than two points draw nothing.
    virtual void setTrace(Trace trace) = 0;
    virtual void setTraces(std::vector<Trace> traces) = 0;
};

} // namespace vemo::kairon::pilot_deck
