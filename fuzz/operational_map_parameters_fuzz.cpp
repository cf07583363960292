// Robot configuration text through the operational map parameter reader, then
// the bounds the filter relies on. A parse error of the SDK is fine; any other
// exception, a crash or a value out of bounds is not.
#include "robot_platforms/detail/operational_map_parameters.h"
#include "robot_platforms/sdk_exceptions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using vemo::robot_platforms::detail::OperationalMapParameters;

namespace {

void check(bool condition)
{
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    OperationalMapParameters parameters;
    try {
        parameters = OperationalMapParameters::fromRobotConfig(text);
    } catch (const vemo::robot_platforms::ParseInvalidException&) {
        return 0;
    }
    const float diagonal = 282.8f;
    const OperationalMapParameters bounded = parameters.bounded(diagonal);
    check(bounded.windowSize <= OperationalMapParameters::maxWindowSize);
    check(std::isfinite(bounded.expandRadius) && bounded.expandRadius <= diagonal);
    check(std::isfinite(bounded.forcePurgeRadius) && bounded.forcePurgeRadius <= diagonal);
    return 0;
}
