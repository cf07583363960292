// The mapping lidar's web service over plain HTTP (the device offers no
// other): login, then product, serial number and firmware with the login's
// token. Every request blocks its caller for at most 3000 ms and follows
// redirects only to the same origin. One caller at a time (the probe, GUI thread).
#pragma once

#include "framegrabber/terrox/terrox_web_settings.h"

#include "system/util/logger.h"

#include <functional>

#include <string>

namespace vemo::kairon::pilot_deck::terrox {

struct DeviceIdentity {
    std::string model;
    std::string hardware;
    std::string shortName;
    std::string serialNumber;
    std::string firmwareVersion;
    bool hasTiming = false;
    float typicalRange = 0;
    int sampleDuration = 0;
};

class WebService {
public:
    static constexpr int requestTimeoutMs = 3000;

    WebService(std::string host, WebSettings settings);

    // Fills identity step by step, its model standing until the product names
    // one; false when the login, product or serial
    // number failed (what earlier steps filled stays).
    bool readIdentity(DeviceIdentity& identity);
    const std::string& token() const { return token_; }

private:
    struct Reply {
        bool ok = false;
        std::string headers;
        std::string body;
    };
    Reply request(const std::string& path, const std::string& postBody);
    bool readJsonStep(const char* path, const std::function<bool(const std::string&, std::string&)>& read);

    const std::string base_;
    const WebSettings settings_;
    const system::util::Logger log_;
    std::string token_;
};

} // namespace vemo::kairon::pilot_deck::terrox
