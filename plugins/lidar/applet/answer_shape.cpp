/*
 * Checks the length before reading the key, so a keyed payload under four bytes is never read.
 */
#include "lidar/applet/answer_shape.h"

#include "lidar/applet/le_bytes.h"

namespace kx::applet::kxlidar::drv {

bool AnswerShape::accepts(uint8_t type, const uint8_t* payload, uint32_t length) const
{
    if (!expected_ || type != type_ || length < minLength_ || length > maxLength_) return false;
    return !keyed_ || readLong(payload) == key_;
}

} // namespace kx::applet::kxlidar::drv
