// Reads a robot's serial number from its HTTP service: GET
// "/service/system/admin/sn", JSON member "DeviceSN". Plain HTTP by design
// (the number is no secret), no redirects, 10 s per exchange, two more tries
// after a transport failure. Blocks its caller: not on the GUI thread.
#pragma once

#include <boost/optional.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

// address: the robot's host name or IP address, optionally with ":port"
// (default 80). Empty on any failure: no reply, a status other than 2xx, a
// body that is not JSON, or no string "DeviceSN".
boost::optional<std::string> readDeviceSerial(const std::string& address);
// The serial number in a reply body: the string member "DeviceSN" of a JSON
// object, else empty.
boost::optional<std::string> deviceSerialFromBody(const std::string& body);

} // namespace vemo::kairon::pilot_deck
