// The robot's device identity: serial, model, manufacturer and versions.
// Plain value, any thread; its JSON form lives with the device values.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::core {
template <typename T>
struct JsonMembers;
}

namespace vemo::features::system_resource {

class DeviceInfo {
public:
    DeviceInfo() = default;

    std::string deviceID() const { return deviceID_; }
    int32_t modelId() const { return modelId_; }
    std::string modelName() const { return modelName_; }
    int32_t manufacturerId() const { return manufacturerId_; }
    std::string manufacturerName() const { return manufacturerName_; }
    std::string hardwareVersion() const { return hardwareVersion_; }
    std::string softwareVersion() const { return softwareVersion_; }

private:
    // The codec's member table reads and fills the fields.
    friend struct vemo::core::JsonMembers<DeviceInfo>;

    std::string deviceID_;
    int32_t modelId_ = 0;
    std::string modelName_;
    int32_t manufacturerId_ = 0;
    std::string manufacturerName_;
    std::string hardwareVersion_;
    std::string softwareVersion_;
};

} // namespace vemo::features::system_resource
