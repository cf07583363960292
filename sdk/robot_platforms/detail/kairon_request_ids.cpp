/*
 * Seeds a local generator from the clock and moves the low 15 bits of its first draw up by 16: a
 * draw of 0x12345 gives 0x23450000.
 */
#include "robot_platforms/detail/kairon_request_ids.h"

#include "system/util/clocks.h"

#include <random>

namespace vemo::robot_platforms::detail {

uint32_t firstRequestId()
{
    std::minstd_rand generator(static_cast<uint32_t>(system::util::steadyClockNanoseconds()));
    return (static_cast<uint32_t>(generator()) & 0x7FFF) << 16;
}

} // namespace vemo::robot_platforms::detail
