// What the mapping lidar reads from its web service: the login token from any
// header text, and the product, serial-number and firmware answers from any
// body. Any bytes give an answer; a token is always a piece of its headers.
#include "framegrabber/terrox/terrox_identity.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck::terrox;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string token = findToken(text);
    if (!token.empty() && text.find(token) == std::string::npos) __builtin_trap();
    std::string error;
    if (const auto product = readProduct(text, error)) {
        if (product->model) scanTimingOf(*product->model, "TX");
    }
    if (const auto serial = readSerialNumber(text, error)) {
        if (serial->shortName && serial->shortName->size() > text.size()) __builtin_trap();
    }
    readFirmwareVersion(text, error);
    return 0;
}
