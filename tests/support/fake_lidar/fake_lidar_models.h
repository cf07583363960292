// The lidar models the fake lidar executable plays, by the two characters the
// frame grabber keys its pictures and options on ("A1" … "C1"): each a profile
// of the one fake lidar, with modes whose scans follow the room exactly
// (standard nodes and express or dense capsules). Pure data.
#pragma once

#include "support/fake_lidar/fake_lidar_profile.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace pilotdeck::test {

// In the order a user is offered them.
const std::vector<std::string>& fakeLidarModelNames();
// None for a name not offered.
boost::optional<FakeLidarProfile> fakeLidarModel(const std::string& name);

extern const char* const defaultFakeLidarModel;

} // namespace pilotdeck::test
