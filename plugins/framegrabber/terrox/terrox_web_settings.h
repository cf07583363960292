// The frame grabber's settings for the mapping lidar's web service. The
// password is a secret: it is never logged or shown.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck::terrox {

// The device's factory default for its web login.
constexpr const char* factoryWebPassword = "kestr907";
constexpr const char* webUser = "admin";

struct WebSettings {
    std::string password = factoryWebPassword;
    int port = 80;
    // The model designation prefix of the device's first generation; empty: none is first generation.
    std::string firstGenerationPrefix;
};

} // namespace vemo::kairon::pilot_deck::terrox
