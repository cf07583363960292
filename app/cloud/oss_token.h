// Temporary object-storage credentials the cloud hands out for one
// map-optimisation job, taken by the object-storage service. Plain value.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck {

struct OssToken {
    std::string endpoint;         // the storage region's address, with its scheme
    std::string bucket;
    std::string accessKeyId;
    std::string accessKeySecret;  // never logged
    std::string expiration;       // as sent
    std::string filename;         // the object key in the bucket
    std::string securityToken;    // never logged
};

} // namespace vemo::kairon::pilot_deck
