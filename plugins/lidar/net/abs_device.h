// A device of the driver stack: its control endpoint (set by the derived
// device) and the ids of its other endpoints. The control requests are
// forwarded to the control endpoint; without one they answer ResultFailed.
#pragma once

#include "lidar/net/control_endpoint.h"

#include <cstdint>
#include <vector>

namespace kx::net {

class AbsDevice : public MessageEvents {
public:
    ControlEndpoint* controlEndpoint() const { return control_; }
    // Appends the stored ids to ids.
    void endpointIds(std::vector<uint32_t>& ids) const;
    virtual Result requestInfo(uint8_t* info);
    virtual Result reset();
    virtual Result requestWithByte(uint8_t byte);
    virtual Result queryByte(uint8_t& out);
    void addEndpointId(uint32_t id) { endpointIds_.push_back(id); }
    void clearEndpointIds() { endpointIds_.clear(); }

protected:
    void setControlEndpoint(ControlEndpoint* control) { control_ = control; }

private:
    ControlEndpoint* control_ = nullptr;
    std::vector<uint32_t> endpointIds_;
};

} // namespace kx::net
