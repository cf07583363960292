/*
 * Answers a device's control requests by delegation, looking at the endpoint pointer on each call,
 * so a request made before the derived device sets one fails instead of dereferencing null.
 */
#include "lidar/net/abs_device.h"

namespace kx::net {

void AbsDevice::endpointIds(std::vector<uint32_t>& ids) const
{
    ids.insert(ids.end(), endpointIds_.begin(), endpointIds_.end());
}

Result AbsDevice::requestInfo(uint8_t* info)
{
    return control_ ? control_->requestInfo(info) : ResultFailed;
}

Result AbsDevice::reset()
{
    return control_ ? control_->reset() : ResultFailed;
}

Result AbsDevice::requestWithByte(uint8_t byte)
{
    return control_ ? control_->requestWithByte(byte) : ResultFailed;
}

Result AbsDevice::queryByte(uint8_t& out)
{
    return control_ ? control_->queryByte(out) : ResultFailed;
}

} // namespace kx::net
