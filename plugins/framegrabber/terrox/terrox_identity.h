// What the mapping lidar's web service tells about the device, read from its
// answers: the login token from the response headers, and the product, serial
// number and firmware texts from the JSON bodies. Outside input: every reader
// takes any text and only fills what it finds. Pure; any thread.
#pragma once

#include <boost/optional.hpp>

#include <string>

namespace vemo::kairon::pilot_deck::terrox {

// The text after "token=" up to the next ";", searched after the first
// "\nSet-Cookie:" (matched without regard to case); empty when any is missing.
std::string findToken(const std::string& headers);

struct ProductInfo {
    boost::optional<std::string> model;
    boost::optional<std::string> name;
};
struct SerialInfo {
    // The last six characters of the SSID, when "MODE : SSID : IP" has two parts or more.
    boost::optional<std::string> shortName;
    boost::optional<std::string> serialNumber;
};

// Each empty (none) when the body is not JSON; the fields only when the body is
// an object holding them as texts. error: why the body is not JSON.
boost::optional<ProductInfo> readProduct(const std::string& body, std::string& error);
boost::optional<SerialInfo> readSerialNumber(const std::string& body, std::string& error);
boost::optional<boost::optional<std::string>> readFirmwareVersion(const std::string& body, std::string& error);

// The device's first generation: 20 m and 138 us per sample; any other model 40 m and 108 us.
struct ScanTiming {
    float typicalRange;
    int sampleDuration;
};
ScanTiming scanTimingOf(const std::string& model, const std::string& firstGenerationPrefix);

} // namespace vemo::kairon::pilot_deck::terrox
