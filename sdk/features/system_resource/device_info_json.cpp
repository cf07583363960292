/*
 * Converts the device identity to JSON and back through one member table.
 */
#include "features/system_resource/device_info_json.h"

#include "system/codec/json_record.h"

using vemo::features::system_resource::DeviceInfo;

// The fields are private; the table can name them because DeviceInfo befriends its JsonMembers
// specialisation. The class has no setters to use instead.
VEMO_JSON_RECORD(DeviceInfo,
                 member("deviceID", &DeviceInfo::deviceID_),
                 member("modelId", &DeviceInfo::modelId_),
                 member("modelName", &DeviceInfo::modelName_),
                 member("manufacturerId", &DeviceInfo::manufacturerId_),
                 member("manufacturerName", &DeviceInfo::manufacturerName_),
                 member("hardwareVersion", &DeviceInfo::hardwareVersion_),
                 member("softwareVersion", &DeviceInfo::softwareVersion_))
