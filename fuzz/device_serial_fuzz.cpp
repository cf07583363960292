// The body of the robot's serial-number reply: any bytes give a serial number
// or none, and a serial number is never longer than the body it came from.
#include "robots/device_serial.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const boost::optional<std::string> serial = vemo::kairon::pilot_deck::deviceSerialFromBody(body);
    if (serial && serial->size() > body.size())
        __builtin_trap();
    return 0;
}
